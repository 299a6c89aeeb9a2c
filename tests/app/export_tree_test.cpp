// `morvane --export-tree`: the drawn tree as nested JSON (read back here with
// nlohmann, as d3-hierarchy reads it) and as a CSV table of its nodes.
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"

namespace mrv::apptest {
namespace {

using Json = nlohmann::ordered_json;

// Packages holding packages and classes, as nested GraphML; every graph holds
// either subgraphs (through their holder nodes) or classes, never both.
std::string nestedPackages() {
  // The leaves lie at different depths: Graph is at 3 under lib, engine and core, while Cli is at
  // 2 under lib and tools. Breadth-first order therefore puts Cli and Shell before Graph, unlike
  // the order of the document. Shell's negative size is deliberate, to exercise the weight given
  // to a leaf without a positive measure.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
  <key id="name" for="node" attr.name="name" attr.type="string"/>
  <key id="size" for="node" attr.name="size" attr.type="double"/>
  <graph id="lib" edgedefault="directed">
    <node id="p1"><data key="name">engine</data><graph id="g1">
      <node id="p11"><data key="name">core</data><graph id="g11">
        <node id="c1"><data key="name">Graph</data><data key="size">30</data></node>
        <node id="c2"><data key="name">Node</data><data key="size">5</data></node>
      </graph></node>
      <node id="p12"><data key="name">io</data><graph id="g12">
        <node id="c3"><data key="name">Reader</data><data key="size">12</data></node>
      </graph></node>
    </graph></node>
    <node id="p2"><data key="name">tools</data><graph id="g2">
      <node id="c4"><data key="name">Cli</data><data key="size">7</data></node>
      <node id="c5"><data key="name">Shell</data><data key="size">-1</data></node>
    </graph></node>
  </graph>
</graphml>
)";
}

// One line of the CSV, with the fields in another order than its columns. A parent of -1 marks the
// root, and x and y are the centre of the node's box, as the containment check below takes them.
struct TreeRow {
  int id = -1, parent = -1, depth = -1;
  std::string label;
  double measure = 0, x = 0, y = 0, width = 0, height = 0;
};

// The CSV's rows; labels in these fixtures hold no comma or quote.
std::vector<TreeRow> readRows(const QString& file, std::string& header) {
  std::istringstream in(readBytes(file).toStdString());
  // The header has to come off first, or the loop would try to convert column names to numbers.
  std::getline(in, header);
  std::vector<TreeRow> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    // getline yields no cell after a final comma, so a line whose last column is empty comes out
    // one short and fails the count below.
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    EXPECT_EQ(cells.size(), 9u) << line;
    // The expectation only records the failure; skipping the line keeps the indexing below within
    // bounds.
    if (cells.size() != 9) continue;
    TreeRow row;
    row.id = std::stoi(cells[0]);
    // The root's parent cell is empty, and stoi would throw on it.
    row.parent = cells[1].empty() ? -1 : std::stoi(cells[1]);
    row.depth = std::stoi(cells[2]);
    row.label = cells[3];
    row.measure = std::stod(cells[4]);
    row.x = std::stod(cells[5]), row.y = std::stod(cells[6]);
    row.width = std::stod(cells[7]), row.height = std::stod(cells[8]);
    rows.push_back(row);
  }
  return rows;
}

// What d3's hierarchy(data).sum(d => d.value) gives, breadth-first as its
// each() walks: every node's name, depth and summed value.
struct Summed {
  std::string name;
  int depth;
  // The node's own value, if it has one, plus those of all its descendants.
  double value;
};

// Works in three passes: list the nodes breadth-first, find each one's parent index, then add
// values from the end towards the root. For the nested packages, Cli's 7 and Shell's 1 make 8 for
// tools, which joins engine's 47 to give 55 for lib. The list holds pointers into `root`, so the
// document must stay unchanged meanwhile.
std::vector<Summed> sumBreadthFirst(const Json& root) {
  std::vector<std::pair<const Json*, int>> order{{&root, 0}};
  // Walks by index because the list grows inside the loop, and a push_back may move its storage.
  for (size_t head = 0; head < order.size(); ++head)
    if (order[head].first->contains("children"))
      for (const Json& child : (*order[head].first)["children"])
        order.push_back({&child, order[head].second + 1});
  std::vector<double> value(order.size(), 0);
  std::vector<size_t> parent(order.size(), 0);
  // Visits children in the order the first pass appended them, so `next` is always the index of
  // the child at hand. It starts at 1 because the root has no parent: lib's two children take 1
  // and 2, engine's take 3 and 4, and tools' take 5 and 6.
  for (size_t i = 0, next = 1; i < order.size(); ++i)
    if (order[i].first->contains("children"))
      for (size_t k = 0; k < (*order[i].first)["children"].size(); ++k) parent[next++] = i;
  // Children come after their parent in the list, so going backwards makes each sum complete
  // before it is passed up. The decrement within the test lets the unsigned index reach 0 without
  // wrapping.
  for (size_t i = order.size(); i-- > 0;) {
    if (order[i].first->contains("value")) value[i] += (*order[i].first)["value"].get<double>();
    // The root's parent entry is 0 as well, so without this test it would add its sum to itself.
    if (i > 0) value[parent[i]] += value[i];
  }
  std::vector<Summed> result;
  for (size_t i = 0; i < order.size(); ++i)
    result.push_back({(*order[i].first)["name"].get<std::string>(), order[i].second, value[i]});
  return result;
}

class ExportTreeTest : public AppTest {
 protected:
  Json exportJson(const QString& graph, const QStringList& options) {
    const QString out = path("tree.json");
    const AppRun run = runMorvane(QStringList{graph} + options + QStringList{"--export-tree", out});
    EXPECT_TRUE(run.finished && run.exitCode == 0) << run.describe();
    // With exceptions off, malformed text gives a discarded value instead of a throw, which
    // callers can check with is_discarded().
    return Json::parse(readBytes(out).toStdString(), nullptr, false);
  }
  std::vector<TreeRow> exportCsv(const QString& graph, const QStringList& options) {
    // Only the file's extension differs from the call in exportJson; it is what selects the
    // format.
    const QString out = path("tree.csv");
    const AppRun run = runMorvane(QStringList{graph} + options + QStringList{"--export-tree", out});
    EXPECT_TRUE(run.finished && run.exitCode == 0) << run.describe();
    std::string header;
    std::vector<TreeRow> rows = readRows(out, header);
    // Checked here for every CSV export, because readRows picks its cells by position.
    EXPECT_EQ(header, "id,parent,depth,label,measure,x,y,width,height");
    return rows;
  }
};

TEST_F(ExportTreeTest, GroupingOnPropertiesGivesTheNestedGroupsWithLeafValues) {
  const QString graph = writeFixture("people.graphml", fixtureGraphML());
  const Json root = exportJson(graph, {"--properties", "team,role", "--measure", "effort"});
  ASSERT_FALSE(root.is_discarded());
  EXPECT_EQ(root["name"], "team");  // the made root is named by the first property
  std::vector<std::string> teams;
  for (const Json& team : root["children"]) teams.push_back(team["name"]);
  EXPECT_EQ(teams, (std::vector<std::string>{"team: blue", "team: green", "team: red"}));
  // Index 2 is "team: red", the last team in sorted order, and index 1 is its "role: lead".
  const Json& lead = root["children"][2]["children"][1]["children"][0];  // "role: dev" sorts first
  EXPECT_EQ(lead["name"], "Ann");
  EXPECT_EQ(lead["value"], 5.0);
  EXPECT_EQ(lead["team"], "red");
  EXPECT_EQ(lead["role"], "lead");
  EXPECT_FALSE(lead.contains("viewLabel"));  // the drawing's own properties stay out
  const std::vector<Summed> summed = sumBreadthFirst(root);
  // One root, three teams, five team and role pairs, and five people.
  EXPECT_EQ(summed.size(), 14u);
  // The sum of the three teams checked below: 10 + 4 + 8.
  EXPECT_EQ(summed[0].value, 22);
  std::map<std::string, double> byTeam;
  for (const Summed& s : summed)
    if (s.depth == 1) byTeam[s.name] = s.value;
  EXPECT_EQ(byTeam,
            (std::map<std::string, double>{{"team: blue", 10}, {"team: green", 4}, {"team: red", 8}}));
}

TEST_F(ExportTreeTest, TheCsvHoldsTheSameTreeAsTheJson) {
  const QString graph = writeFixture("people.graphml", fixtureGraphML());
  const QStringList options{"--properties", "team,role", "--measure",
                            "effort",       "--layout",  "Squarified Tree Map"};
  const std::vector<Summed> summed = sumBreadthFirst(exportJson(graph, options));
  const std::vector<TreeRow> rows = exportCsv(graph, options);
  ASSERT_EQ(rows.size(), summed.size());
  // Rows and sums are paired by position, so this also proves that the CSV is written
  // breadth-first.
  for (size_t i = 0; i < rows.size(); ++i) {
    // An id equal to its row number is what allows a parent's id to be used as an index below.
    EXPECT_EQ(rows[i].id, static_cast<int>(i));
    EXPECT_EQ(rows[i].label, summed[i].name);
    EXPECT_EQ(rows[i].depth, summed[i].depth);
    // Groups are compared too, so their measure in the CSV has to be the total of their leaves.
    EXPECT_DOUBLE_EQ(rows[i].measure, summed[i].value) << rows[i].label;
    if (i > 0) EXPECT_EQ(rows[i].depth, rows[rows[i].parent].depth + 1);
    // Every cell of the tree map lies inside the root's.
    EXPECT_GT(rows[i].width, 0);
    // The distance between centres plus half the cell's width may not exceed half the root's
    // width. With a root 100 wide, a cell 20 wide may sit up to 40 from the centre. The small
    // margin absorbs rounding.
    EXPECT_LE(std::abs(rows[i].x - rows[0].x) + rows[i].width / 2, rows[0].width / 2 + 1e-3) << rows[i].label;
    EXPECT_LE(std::abs(rows[i].y - rows[0].y) + rows[i].height / 2, rows[0].height / 2 + 1e-3)
        << rows[i].label;
  }
  EXPECT_EQ(rows[0].parent, -1);
}

TEST_F(ExportTreeTest, ASubgraphTreeIsNamedByTheGraphAndItsHolders) {
  const QString graph = writeFixture("lib.graphml", nestedPackages());
  const Json root = exportJson(graph, {"--hierarchy", "graph-hierarchy", "--measure", "size"});
  ASSERT_FALSE(root.is_discarded());
  const std::vector<Summed> summed = sumBreadthFirst(root);
  std::vector<std::string> names;
  for (const Summed& s : summed) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"lib", "engine", "tools", "core", "io", "Cli", "Shell", "Graph",
                                             "Node", "Reader"}));
  // A leaf without a positive measure weighs one, as the layouts take it.
  EXPECT_EQ(summed[0].value, 30 + 5 + 12 + 7 + 1);
  // Index 2 is tools: 7 from Cli and 1 from Shell, whose size is -1.
  EXPECT_EQ(summed[2].value, 8);
}

TEST_F(ExportTreeTest, AGraphRelationTreeKeepsItsRootsLabel) {
  // A chain is already a tree, so the graph relation can use it as it stands, with top as the
  // root.
  const QString graph = writeFixture("chain.json", R"({"nodes": [{"id": "top"}, {"id": "mid"}, {"id": "low"}],
      "links": [{"source": "top", "target": "mid", "weight": 2}, {"source": "mid", "target": "low", "weight": 3}]})");
  const Json root = exportJson(graph, {"--hierarchy", "graph-relation"});
  ASSERT_FALSE(root.is_discarded());
  EXPECT_EQ(root["name"], "top");
  EXPECT_EQ(root["id"], "top");           // a node the input has carries its properties
  EXPECT_FALSE(root.contains("weight"));  // but not those only its edges give values
  EXPECT_EQ(root["children"][0]["children"][0]["name"], "low");
  // No measure is asked for, so the leaf weighs one and the links' weights of 2 and 3 play no
  // part.
  EXPECT_EQ(root["children"][0]["children"][0]["value"], 1);
}

TEST_F(ExportTreeTest, AReloadThatFailsWritesNoTree) {
  const QString graph = writeFixture("people.graphml", fixtureGraphML());  // its edges make a cycle
  const AppRun run = runMorvane({graph, "--hierarchy", "graph-relation", "--export-tree", path("tree.json")});
  EXPECT_EQ(run.exitCode, 2) << run.describe();
  // The fixture is all that may remain in the folder.
  EXPECT_EQ(entries(), QStringList{"people.graphml"});
}

TEST_F(ExportTreeTest, AnotherExtensionIsBadUsageAndWritesNothing) {
  const QString graph = writeFixture("people.graphml", fixtureGraphML());
  // The graph itself is one that other tests export, which leaves the extension as the reason for
  // refusal.
  const AppRun run = runMorvane({graph, "--export-tree", path("tree.xml")});
  EXPECT_EQ(run.exitCode, 2) << run.describe();
  EXPECT_NE(run.err.find("--export-tree"), std::string::npos) << run.err;
  // The message has to offer the accepted extensions as well as name the option.
  EXPECT_NE(run.err.find(".json or .csv"), std::string::npos) << run.err;
  EXPECT_EQ(entries(), QStringList{"people.graphml"});
}

}  // namespace
}  // namespace mrv::apptest
