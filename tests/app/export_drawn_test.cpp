// `morvane --export-drawn`: the graph the scene shows, written as GraphML,
// read back by the host's importer with the tree's labels and positions.
#include <map>
#include <memory>
#include <set>

#include <QXmlStreamReader>

#include "AppTestSupport.h"
#include "core/Graph.h"
#include "core/PropertyInterface.h"
#include "io/GraphMLImport.h"

namespace mrv::apptest {
namespace {

std::unique_ptr<Graph> importFile(const QString& file) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphML(file.toStdString(), error));
  EXPECT_NE(graph, nullptr) << error.toString();
  return graph;
}

std::vector<std::string> nodeValues(const Graph& graph, const std::string& property) {
  std::vector<std::string> values;
  const PropertyInterface* p = graph.getProperty(property);
  if (p == nullptr) return values;
  for (node n : graph.nodes()) values.push_back(p->getNodeStringValue(n));
  return values;
}

std::map<std::string, int> countOf(const std::vector<std::string>& values) {
  std::map<std::string, int> counts;
  for (const std::string& v : values) ++counts[v];
  return counts;
}

// How many drawn nodes carry each label that starts with `prefix`.
std::map<std::string, int> labelsStartingWith(const Graph& drawn, const std::string& prefix) {
  std::map<std::string, int> counts;
  for (const std::string& label : nodeValues(drawn, "viewLabel"))
    if (label.rfind(prefix, 0) == 0) ++counts[label];
  return counts;
}

class ExportDrawnTest : public AppTest {
 protected:
  std::unique_ptr<Graph> exportDrawn(const QString& graph, const QStringList& options) {
    const QString out = path("drawn.graphml");
    const AppRun run = runMorvane(QStringList{graph} + options + QStringList{"--export-drawn", out});
    EXPECT_TRUE(run.finished && run.exitCode == 0) << run.describe();
    EXPECT_EQ(run.err, "");
    return importFile(out);
  }
};

TEST_F(ExportDrawnTest, GroupingOnAPropertyDrawsOneLabelledNodePerValue) {
  const std::unique_ptr<Graph> input = importFile(sampleGraph());
  ASSERT_TRUE(input);
  std::map<std::string, int> expected;
  for (const auto& [area, count] : countOf(nodeValues(*input, "area"))) expected["area: " + area] = 1;
  ASSERT_GE(expected.size(), 3u);

  const std::unique_ptr<Graph> drawn =
      exportDrawn(sampleGraph(), {"--hierarchy", "attributes", "--properties", "area", "--measure", "lines"});
  ASSERT_TRUE(drawn);
  EXPECT_EQ(labelsStartingWith(*drawn, "area: "), expected);
}

// The fixture's teams and roles, by hand: red {lead, dev}, blue {dev, ops},
// green {dev}; each (team, role) pair is one group of the second level.
TEST_F(ExportDrawnTest, EachLevelGroupsWithinThePreviousOne) {
  const QString graph = writeFixture("people.graphml", fixtureGraphML());
  const std::unique_ptr<Graph> drawn = exportDrawn(
      graph, {"--hierarchy", "attributes", "--properties", "team,role", "--layout", "Improved Walker"});
  ASSERT_TRUE(drawn);
  EXPECT_EQ(labelsStartingWith(*drawn, "team: "),
            (std::map<std::string, int>{{"team: blue", 1}, {"team: green", 1}, {"team: red", 1}}));
  EXPECT_EQ(labelsStartingWith(*drawn, "role: "),
            (std::map<std::string, int>{{"role: dev", 3}, {"role: lead", 1}, {"role: ops", 1}}));
}

TEST_F(ExportDrawnTest, TheLeavesKeepTheInputNodesLabels) {
  const QString graph = writeFixture("people.graphml", fixtureGraphML());
  const std::unique_ptr<Graph> input = importFile(graph);
  const std::unique_ptr<Graph> drawn =
      exportDrawn(graph, {"--hierarchy", "attributes", "--properties", "team"});
  ASSERT_TRUE(input && drawn);
  const std::map<std::string, int> drawnLabels = countOf(nodeValues(*drawn, "viewLabel"));
  for (const std::string& label : nodeValues(*input, "viewLabel")) {
    auto found = drawnLabels.find(label);
    EXPECT_TRUE(found != drawnLabels.end() && found->second >= 1) << label;
  }
}

TEST_F(ExportDrawnTest, FollowingTheSubgraphsDrawsANodeNamedForEachSubgraph) {
  const std::unique_ptr<Graph> input = importFile(sampleGraph());
  ASSERT_TRUE(input);
  std::vector<std::string> names;
  std::vector<const Graph*> pending(input->subGraphs().begin(), input->subGraphs().end());
  while (!pending.empty()) {
    const Graph* g = pending.back();
    pending.pop_back();
    names.push_back(g->getName());
    pending.insert(pending.end(), g->subGraphs().begin(), g->subGraphs().end());
  }
  ASSERT_FALSE(names.empty());

  const std::unique_ptr<Graph> drawn = exportDrawn(sampleGraph(), {"--hierarchy", "graph-hierarchy"});
  ASSERT_TRUE(drawn);
  const std::map<std::string, int> drawnLabels = countOf(nodeValues(*drawn, "viewLabel"));
  for (const std::string& name : names) EXPECT_TRUE(drawnLabels.count(name) > 0) << name;
}

TEST_F(ExportDrawnTest, TheDrawnGraphCarriesTheLayoutsPositions) {
  for (const char* layout : {"Squarified Tree Map", "Tree Radial"}) {
    SCOPED_TRACE(layout);
    const std::unique_ptr<Graph> drawn = exportDrawn(
        sampleGraph(), {"--hierarchy", "attributes", "--properties", "area,folder", "--layout", layout});
    ASSERT_TRUE(drawn);
    const std::vector<std::string> positions = nodeValues(*drawn, "viewLayout");
    ASSERT_EQ(positions.size(), drawn->numberOfNodes());
    // Every node of a drawn tree has a place of its own.
    EXPECT_EQ(countOf(positions).size(), positions.size());
  }
}

// What the file declares, at any depth: each <node> and <edge> id with how
// often, as any GraphML reader sees them.
std::pair<std::map<std::string, int>, std::map<std::string, int>> declaredElements(const QString& file) {
  std::map<std::string, int> nodes, edges;
  const QByteArray bytes = readBytes(file);
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement) {
      const std::string id = xml.attributes().value("id").toString().toStdString();
      if (xml.name() == QLatin1String("node")) ++nodes[id];
      if (xml.name() == QLatin1String("edge")) ++edges[id];
    }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return {nodes, edges};
}

// Another reader sees exactly the drawn graph: its nodes (the input's and
// one per group of the hierarchy) and edges, each declared once, and no node
// standing for the working graph's subgraphs, which our importer rebuilds.
TEST_F(ExportDrawnTest, TheFileDeclaresExactlyTheDrawnNodesAndEdges) {
  const std::unique_ptr<Graph> input = importFile(sampleGraph());
  ASSERT_TRUE(input);
  const size_t areas = countOf(nodeValues(*input, "area")).size();
  for (const char* layout : {"Geo Treemap", "SunBurst", "Improved Walker"}) {
    SCOPED_TRACE(layout);
    const std::unique_ptr<Graph> drawn =
        exportDrawn(sampleGraph(), {"--hierarchy", "attributes", "--properties", "area", "--layout", layout});
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->numberOfNodes(), input->numberOfNodes() + areas);
    EXPECT_EQ(drawn->numberOfEdges(), input->numberOfEdges());
    const auto [nodes, edges] = declaredElements(path("drawn.graphml"));
    EXPECT_EQ(nodes.size(), drawn->numberOfNodes());
    EXPECT_EQ(edges.size(), drawn->numberOfEdges());
    for (const auto& [id, count] : nodes) EXPECT_EQ(count, 1) << id;
    for (const auto& [id, count] : edges) EXPECT_EQ(count, 1) << id;
    EXPECT_EQ(drawn->numberOfSubGraphs(), 2u) << "the working graph's copy of the input and its tree";
  }
}

}  // namespace
}  // namespace mrv::apptest
