// How exported GraphML keeps subgraphs: each node and edge declared once, no
// node standing for a subgraph unless the graph records it as its holder
// (then the subgraph's <graph> lies inside that node), membership lists and
// records for the rest; and what the importer says of records that are wrong.
#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "core/Properties.h"
#include "core/SubGraphHolder.h"
#include "io/GraphMLExport.h"
#include "io/GraphMLImport.h"
#include "io/GraphMLNesting.h"

namespace mrv {
namespace {

// What the file declares: each <node> and <edge> id with how often, and for
// each <graph> the id of the <node> it lies in ("" for the top one).
struct Declarations {
  std::map<std::string, int> nodes, edges;
  std::map<std::string, std::string> graphIn;
  std::set<std::string> attributes;  // of <node> and <edge> elements
};

Declarations declarationsOf(const std::string& document) {
  Declarations d;
  QXmlStreamReader xml(QByteArray::fromStdString(document));
  std::vector<std::string> openNodes;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    const std::string name = xml.name().toString().toStdString();
    if (token == QXmlStreamReader::StartElement) {
      const std::string id = xml.attributes().value("id").toString().toStdString();
      if (name == "node" || name == "edge")
        for (const QXmlStreamAttribute& a : xml.attributes()) d.attributes.insert(a.name().toString().toStdString());
      if (name == "node") {
        ++d.nodes[id];
        openNodes.push_back(id);
      } else if (name == "edge") {
        ++d.edges[id];
      } else if (name == "graph") {
        d.graphIn[id] = openNodes.empty() ? "" : openNodes.back();
      }
    } else if (token == QXmlStreamReader::EndElement && name == "node") {
      openNodes.pop_back();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return d;
}

std::string id(const Graph* g) { return "G" + std::to_string(g->getId()); }
std::string id(node n) { return "n" + std::to_string(n.id); }

std::unique_ptr<Graph> roundTrip(const Graph* graph) {
  ImportError error;
  std::unique_ptr<Graph> back(importGraphMLFromBytes(exportGraphMLToString(graph), "exported.graphml", error));
  EXPECT_TRUE(back) << error.toString();
  return back;
}

// Each subgraph, by its name, with the positions in the root's order of its
// nodes and edges (a subgraph reads back in the root's order, see below),
// its local properties' values and its attributes.
std::map<std::string, std::string> describe(const Graph* root) {
  std::map<std::string, std::string> result;
  std::map<uint32_t, size_t> nodeAt, edgeAt;
  for (size_t i = 0; i < root->nodes().size(); ++i) nodeAt[root->nodes()[i].id] = i;
  for (size_t i = 0; i < root->edges().size(); ++i) edgeAt[root->edges()[i].id] = i;
  std::vector<const Graph*> pending{root};
  while (!pending.empty()) {
    const Graph* g = pending.back();
    pending.pop_back();
    std::string text = "parent " + (g == root ? std::string("-") : g->getSuperGraph()->getName()) + "; nodes";
    std::map<size_t, node> nodes;
    for (node n : g->nodes()) nodes[nodeAt[n.id]] = n;
    std::set<size_t> edges;
    for (edge e : g->edges()) edges.insert(edgeAt[e.id]);
    for (const auto& [at, n] : nodes) text += " " + std::to_string(at);
    text += "; edges";
    for (size_t at : edges) text += " " + std::to_string(at);
    for (PropertyInterface* p : iterate(g->getLocalObjectProperties())) {
      text += "; " + p->getName() + ":";
      for (const auto& [at, n] : nodes) text += " " + p->getNodeStringValue(n);
    }
    int count = 0;
    g->getAttribute("count", count);
    text += "; count " + std::to_string(count);
    result[g->getName()] = text;
    for (const Graph* child : g->subGraphs()) pending.push_back(child);
  }
  return result;
}

// A package tree as nested files have it: node "lib" holds subgraph "lib"
// of its classes, node "util" (a class of lib) holds "util" of its own;
// beside them, a flat subgraph "selection" across both, with a local
// property and an attribute, and a flat one inside the nested "lib".
struct Packages {
  std::unique_ptr<Graph> g{newGraph()};
  std::vector<node> n;
  Graph *lib, *util, *selection, *hot;
  Packages() {
    g->addNodes(6, &n);  // 0 lib, 1 a, 2 util, 3 b, 4 c, 5 loose
    g->addEdge(n[1], n[2]);
    g->addEdge(n[3], n[4]);
    g->addEdge(n[5], n[1]);
    lib = g->addSubGraph("lib");
    for (int i : {1, 2, 3, 4}) lib->addNode(n[i]);
    lib->addEdge(g->edges()[0]);
    setSubGraphHolder(lib, n[0]);
    util = lib->addSubGraph("util");
    util->addNode(n[3]);
    util->addNode(n[4]);
    util->addEdge(g->edges()[1]);
    setSubGraphHolder(util, n[2]);
    hot = lib->addSubGraph("hot");
    hot->addNode(n[1]);
    selection = g->addSubGraph("selection");
    selection->addNode(n[5]);
    selection->addNode(n[1]);
    selection->addNode(n[4]);
    selection->getLocalProperty<DoubleProperty>("score")->setNodeValue(n[4], 2.5);
    selection->setAttribute("count", 3);
  }
};

TEST(GraphMLSubGraphs, EveryElementIsDeclaredOnceAndOnlyHoldersHoldGraphs) {
  Packages p;
  const Declarations d = declarationsOf(exportGraphMLToString(p.g.get()));
  EXPECT_EQ(d.nodes.size(), p.g->numberOfNodes());
  EXPECT_EQ(d.edges.size(), p.g->numberOfEdges());
  for (const auto& [name, count] : d.nodes) EXPECT_EQ(count, 1) << name;
  for (const auto& [name, count] : d.edges) EXPECT_EQ(count, 1) << name;
  EXPECT_EQ(d.graphIn, (std::map<std::string, std::string>{
                           {id(p.g.get()), ""}, {id(p.lib), id(p.n[0])}, {id(p.util), id(p.n[2])}}));
  EXPECT_EQ(d.attributes, (std::set<std::string>{"id", "source", "target", "yfiles.foldertype"}));
}

TEST(GraphMLSubGraphs, NestedAndRecordedSubgraphsReadBackTheSame) {
  Packages p;
  const std::unique_ptr<Graph> back = roundTrip(p.g.get());
  ASSERT_TRUE(back);
  EXPECT_EQ(describe(back.get()), describe(p.g.get()));
}

// A subgraph filled in another order than its root's reads back in the
// root's order: membership is said element by element, in the root's order.
TEST(GraphMLSubGraphs, ASubgraphReadsBackInItsRootsOrder) {
  Packages p;
  const std::unique_ptr<Graph> back = roundTrip(p.g.get());
  ASSERT_TRUE(back);
  const Graph* selection = back->subGraphs().at(1);
  ASSERT_EQ(selection->getName(), "selection");
  const std::vector<node>& all = back->nodes();
  EXPECT_EQ(selection->nodes(), (std::vector<node>{all[1], all[4], all[5]}));
}

// Nesting would say something else than the model in each of these; the
// subgraph is then kept by a record, and still reads back the same.
TEST(GraphMLSubGraphs, ASubgraphThatCannotNestIsRecordedInstead) {
  struct Case {
    const char* name;
    void (*change)(Packages&);
  };
  const Case cases[] = {
      {"HolderInsideItsSubgraph", [](Packages& p) { setSubGraphHolder(p.util, p.n[3]); }},
      {"OneHolderForTwo", [](Packages& p) { setSubGraphHolder(p.hot, p.n[2]); }},
      {"OverlappingNestedSiblings",
       [](Packages& p) {
         p.hot->addNode(p.n[3]);
         setSubGraphHolder(p.hot, p.n[1]);
       }},
      {"HolderInANestedSibling",
       [](Packages& p) {
         Graph* other = p.g->addSubGraph("other");
         other->addNode(p.n[0]);
         setSubGraphHolder(other, p.n[5]);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Packages p;
    c.change(p);
    const Declarations d = declarationsOf(exportGraphMLToString(p.g.get()));
    EXPECT_EQ(d.nodes.size(), p.g->numberOfNodes());
    for (const auto& [name, count] : d.nodes) EXPECT_EQ(count, 1) << name;
    const std::unique_ptr<Graph> back = roundTrip(p.g.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(describe(back.get()), describe(p.g.get()));
  }
}

// A chain of holders far deeper than XML readers take: nesting stops at a
// depth the importer reads, the rest is recorded, and nothing recurses.
TEST(GraphMLSubGraphs, AVeryDeepChainOfHoldersExportsAndReadsBack) {
  const int depth = 3000;
  std::unique_ptr<Graph> g(newGraph());
  std::vector<node> n;
  g->addNodes(depth + 1, &n);
  Graph* parent = g.get();
  for (int i = 1; i <= depth; ++i) {
    Graph* sub = parent->addSubGraph("level " + std::to_string(i));
    for (int j = i; j <= depth; ++j) sub->addNode(n[j]);
    setSubGraphHolder(sub, n[i - 1]);
    parent = sub;
  }
  const std::string exported = exportGraphMLToString(g.get());
  const Declarations d = declarationsOf(exported);
  EXPECT_EQ(d.graphIn.size(), GraphMLNesting::MaxNestedDepth + 1);
  ImportError error;
  std::unique_ptr<Graph> back(importGraphMLFromBytes(exported, "deep.graphml", error));
  ASSERT_TRUE(back) << error.toString();
  const Graph* deepest = back.get();
  for (int i = 1; i <= depth; ++i) {
    ASSERT_EQ(deepest->numberOfSubGraphs(), 1u) << i;
    deepest = deepest->subGraphs()[0];
  }
  EXPECT_EQ(deepest->getName(), "level " + std::to_string(depth));
  EXPECT_EQ(deepest->numberOfNodes(), 1u);
}

struct BadRecordCase {
  const char* name;
  std::string records, membership;
  const char* message;
};

void PrintTo(const BadRecordCase& c, std::ostream* out) { *out << c.name; }

std::string fileWith(const BadRecordCase& c) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
  <key id="m0" for="node" attr.name="morvane.subgraphs" attr.type="string"/>
  <key id="m2" for="graph" attr.name="morvane.subgraphs" attr.type="string"/>
  <key id="g0" for="graph" attr.name="name" attr.type="string"/>
  <graph id="G0" edgedefault="directed">
    <data key="m2">)" + c.records + R"(</data>
    <node id="n0"><data key="m0">)" + c.membership + R"(</data></node>
  </graph>
</graphml>
)";
}

const BadRecordCase BadRecords[] = {
    {"NotJson", "[{", "G1", "morvane.subgraphs is not a JSON array of subgraph records"},
    {"NoId", R"([{"parent": "G0"}])", "", "morvane.subgraphs: a record without id and parent texts"},
    {"UnknownParent", R"([{"id": "G1", "parent": "G7"}])", "G1", "subgraph 'G1' names the unknown parent graph 'G7'"},
    {"UnknownKey", R"([{"id": "G1", "parent": "G0", "data": {"g9": "x"}}])", "G1",
     "subgraph 'G1' names the unknown graph key 'g9'"},
    {"DuplicateId", R"([{"id": "G0", "parent": "G0"}])", "", "duplicate graph id 'G0'"},
    {"UnknownMember", R"([{"id": "G1", "parent": "G0"}])", "G1 G2", "morvane.subgraphs names the unknown graph 'G2'"},
    {"HolderNowhere", R"([{"id": "G1", "parent": "G0", "holder": "n5"}])", "G1",
     "the holder 'n5' of subgraph 'G1' is no node of its parent graph"},
};

class BadRecord : public ::testing::TestWithParam<BadRecordCase> {};

TEST_P(BadRecord, IsAnErrorWithItsPlace) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphMLFromBytes(fileWith(GetParam()), "records.graphml", error));
  EXPECT_FALSE(graph);
  EXPECT_EQ(error.message, GetParam().message);
  EXPECT_GT(error.line, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, BadRecord, ::testing::ValuesIn(BadRecords),
                         [](const ::testing::TestParamInfo<BadRecordCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mrv
