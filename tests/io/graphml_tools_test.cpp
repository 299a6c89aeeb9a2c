// GraphML as other tools write it: networkx (names in "name"), Gephi
// ("label" and r, g, b), yEd (resources and port keys, node graphics, group
// nodes); and nested graphs held by their nodes.
#include "io/GraphMLImport.h"

#include <memory>

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

using test::nodeLabelled;
using test::valueText;

// Reads a file from the formats folder of the test data through the path importer. As the check
// does not stop the test, a failed import is returned as null and callers assert on it.
std::unique_ptr<Graph> importFixture(const char* name) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphML(test::ioDataPath(std::string("formats/") + name), error));
  EXPECT_TRUE(graph) << error.toString();
  return graph;
}

// The expected labels mix both sources: "Paris" and "Lyon" are names, while "lille" is the id of
// the node that has no name.
TEST(GraphMLFromNetworkx, NamesBecomeLabelsAndANamelessNodeShowsItsId) {
  auto graph = importFixture("networkx.graphml");
  ASSERT_TRUE(graph);
  EXPECT_EQ(test::labelsOf(*graph), (std::vector<std::string>{"Paris", "Lyon", "lille"}));
  EXPECT_EQ(test::typeOf(*graph, "population"), "int");
  EXPECT_EQ(graph->numberOfEdges(), 2u);
}

// The separate r, g and b numbers are joined into one color with a full alpha of 255. The "size"
// attribute also stays available as an ordinary double property.
TEST(GraphMLFromGephi, LabelsAndColoursComeFromItsAttributes) {
  auto graph = importFixture("gephi.graphml");
  ASSERT_TRUE(graph);
  EXPECT_EQ(test::labelsOf(*graph), (std::vector<std::string>{"Myriel", "Napoleon", "Valjean"}));
  EXPECT_EQ(valueText(*graph, "viewColor", nodeLabelled(*graph, "Myriel")), "(235,81,72,255)");
  EXPECT_EQ(valueText(*graph, "viewColor", nodeLabelled(*graph, "Valjean")), "(81,120,235,255)");
  EXPECT_EQ(test::typeOf(*graph, "size"), "double");
}

// Imports the yEd file afresh for each test, so no test sees changes made by another.
class YEdFile : public ::testing::Test {
 protected:
  void SetUp() override {
    graph_ = importFixture("yed.graphml");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests below can use the
    // graph without checking it again.
    ASSERT_TRUE(graph_);
  }
  // Finds nodes by their label, so the tests that call this also depend on the labels having been
  // read from the node graphics.
  node named(const char* label) const { return nodeLabelled(*graph_, label); }
  std::unique_ptr<Graph> graph_;
};

TEST_F(YEdFile, OpensWithItsResourceAndPortKeys) {
  EXPECT_EQ(graph_->numberOfNodes(), 5u);
  EXPECT_EQ(graph_->numberOfEdges(), 3u);
  // Graphics keys are no properties; named keys are.
  EXPECT_FALSE(graph_->existProperty("d6"));
  EXPECT_FALSE(graph_->existProperty("d7"));
  EXPECT_EQ(valueText(*graph_, "description", named("Start")), "the first step");
  EXPECT_EQ(valueText(*graph_, "url", named("Tests")), "https://example.org/tests");
}

TEST_F(YEdFile, NodeGraphicsGiveLabelFillAndGeometry) {
  // The node without a label text keeps an empty one: yEd shows none either.
  EXPECT_EQ(test::labelsOf(*graph_), (std::vector<std::string>{"Start", "Checks", "Lint", "Tests", ""}));
  EXPECT_EQ(valueText(*graph_, "viewColor", named("Start")), "(255,204,0,255)");
  EXPECT_EQ(valueText(*graph_, "viewBorderColor", named("Start")), "(0,0,0,255)");
  EXPECT_EQ(valueText(*graph_, "viewSize", named("Start")), "(80,30,1)");
  EXPECT_EQ(valueText(*graph_, "viewLayout", named("Start")), "(140,-215,0)");
  // Of a group's realizers only the active one counts.
  EXPECT_EQ(valueText(*graph_, "viewColor", named("Checks")), "(245,245,245,255)");
  EXPECT_EQ(valueText(*graph_, "viewSize", named("Checks")), "(220,150,1)");
}

TEST_F(YEdFile, EdgeGraphicsGiveColourAndLabel) {
  const edge e = test::edgeBetween(*graph_, "Start", "Lint");
  ASSERT_TRUE(e.isValid());
  EXPECT_EQ(test::edgeValueText(*graph_, "viewColor", e), "(255,0,0,255)");
  EXPECT_EQ(test::edgeValueText(*graph_, "viewLabel", e), "lint first");
  // The empty string here is the label of the fifth node, which has no label text, so this is the
  // edge from "Tests" to that node.
  EXPECT_EQ(test::edgeValueText(*graph_, "description", test::edgeBetween(*graph_, "Tests", "")), "ships it");
}

// The group stays a node of the root and also gives rise to a subgraph. The node is recorded as
// the subgraph's holder but is not one of its members, so the group contains just "Lint" and
// "Tests", and only one of the file's three edges lies inside it.
TEST_F(YEdFile, AGroupNodeBecomesASubgraphNamedByItsLabel) {
  ASSERT_EQ(test::subGraphNames(*graph_), std::vector<std::string>{"Checks"});
  const Graph* group = graph_->subGraphs()[0];
  EXPECT_EQ(test::labelsOf(*group), (std::vector<std::string>{"Lint", "Tests"}));
  EXPECT_EQ(group->numberOfEdges(), 1u);
  EXPECT_EQ(subGraphHolder(group), named("Checks"));
  EXPECT_FALSE(group->isElement(named("Checks")));
}

// The graph g1 has no name of its own and takes the label of the node it lies in, "analytics",
// ahead of its id. The graph g2 lies in the node labelled "data" but has its own name value, so
// "kept" wins. The holder is the enclosing node in both cases.
TEST(GraphMLImport, ANestedGraphIsHeldByItsNodeAndNamedByItsLabel) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphMLFromBytes(
      "<graphml><key id=\"n\" for=\"node\" attr.name=\"name\"/><key id=\"gn\" for=\"graph\" "
      "attr.name=\"name\"/>"
      "<graph id=\"top\"><node id=\"p\"><data key=\"n\">analytics</data><graph id=\"g1\"><node id=\"c\">"
      "<data key=\"n\">Cluster</data></node></graph></node>"
      "<node id=\"q\"><data key=\"n\">data</data><graph id=\"g2\"><data key=\"gn\">kept</data></graph></node>"
      "</graph></graphml>",
      "nested.graphml", error));
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_EQ(test::subGraphNames(*graph), (std::vector<std::string>{"analytics", "kept"}));
  EXPECT_EQ(subGraphHolder(graph->subGraphs()[0]), nodeLabelled(*graph, "analytics"));
  EXPECT_EQ(subGraphHolder(graph->subGraphs()[1]), nodeLabelled(*graph, "data"));
}

// The keys for the document and for ports have names, so only their "for" value tells the importer
// to leave them out. The hyperedge and endpoint keys have no name at all and must not be taken as
// errors.
TEST(GraphMLImport, KeysForTheDocumentPortsAndHyperedgesAreSkipped) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphMLFromBytes(
      "<graphml><key id=\"doc\" for=\"graphml\" attr.name=\"author\"/><key id=\"p\" for=\"port\" "
      "attr.name=\"side\"/>"
      "<key id=\"h\" for=\"hyperedge\"/><key id=\"e\" for=\"endpoint\"/><data key=\"doc\">me</data>"
      "<graph><node id=\"a\"><port name=\"x\"><data key=\"p\">left</data></port></node></graph></graphml>",
      "other.graphml", error));
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_EQ(graph->numberOfNodes(), 1u);
  EXPECT_FALSE(graph->existProperty("side"));
  EXPECT_FALSE(graph->existProperty("author"));
}

// In a Gephi file a "label" key fills the node labels. Here the key also carries
// attr.morvane.type, which marks the file as this program's own, so "label" is an ordinary
// property and no viewLabel may be made from it.
TEST(GraphMLImport, AFileThisProgramWroteKeepsItsOwnLabels) {
  ImportError error;
  std::unique_ptr<Graph> graph(
      importGraphMLFromBytes("<graphml><key id=\"k\" for=\"node\" attr.name=\"label\" attr.type=\"string\" "
                             "attr.morvane.type=\"string\"/>"
                             "<graph><node id=\"a\"><data key=\"k\">x</data></node></graph></graphml>",
                             "ours.graphml", error));
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_FALSE(graph->existProperty("viewLabel"));
}

}  // namespace
}  // namespace mrv
