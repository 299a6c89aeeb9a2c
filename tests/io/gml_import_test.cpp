// GML as yEd, networkx and igraph write it: typed keys, graphics, label
// graphics, yEd's groups.
#include "io/GmlImport.h"

#include <memory>

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

using test::nodeLabelled;
using test::valueText;

// The error stays local, so its text is reported here; a caller still has to check for null, since
// the failure recorded here does not stop its test.
std::unique_ptr<Graph> importText(const std::string& text) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGmlFromBytes(text, "graph.gml", error));
  EXPECT_TRUE(graph) << error.toString();
  return graph;
}

class GraphicsFile : public ::testing::Test {
 protected:
  // gtest skips the test body after a fatal failure in SetUp, which is why the tests of this
  // fixture use `graph_` without checking it. Each test gets a new fixture object and so its own
  // import of the file.
  void SetUp() override {
    ImportError error;
    graph_.reset(importGml(test::ioDataPath("formats/graphics.gml"), error));
    ASSERT_TRUE(graph_) << error.toString();
  }
  node named(const char* label) const { return nodeLabelled(*graph_, label); }
  std::unique_ptr<Graph> graph_;
};

TEST_F(GraphicsFile, ReadsNodesEdgesAndLabels) {
  EXPECT_EQ(graph_->numberOfNodes(), 4u);
  // The four nodes include "Treatment", which is the group node as well.
  EXPECT_EQ(graph_->numberOfEdges(), 2u);
  // A node without "label" shows its LabelGraphics text; &quot; is a quote.
  EXPECT_EQ(test::labelsOf(*graph_),
            (std::vector<std::string>{"Intake", "Filter \"A\"", "Drain", "Treatment"}));
  EXPECT_EQ(graph_->getName(), "Pipes");
  bool directed = false;
  // `directed` starts as false, so the check after this one passes just when the attribute was
  // really read as true.
  EXPECT_TRUE(graph_->getAttribute("directed", directed));
  EXPECT_TRUE(directed);
  std::string creator;
  EXPECT_TRUE(graph_->getAttribute("Creator", creator));
  EXPECT_EQ(creator, "yFiles");
}

TEST_F(GraphicsFile, KeysAreTypedByAllTheirValues) {
  // The one value 7.5 makes the whole key a double, so the 3 of Drain is stored as a double too.
  // It still prints as "3", so the type has to be checked by itself.
  EXPECT_EQ(test::typeOf(*graph_, "flow"), "double");  // 12, 7.5, 3
  EXPECT_EQ(valueText(*graph_, "flow", named("Drain")), "3");
  EXPECT_EQ(test::typeOf(*graph_, "isGroup"), "int");
  EXPECT_EQ(test::typeOf(*graph_, "note"), "string");
  EXPECT_EQ(valueText(*graph_, "note", named("Drain")), "ok");
  EXPECT_EQ(test::edgeValueText(*graph_, "weight", test::edgeBetween(*graph_, "Filter \"A\"", "Drain")),
            "0.25");
}

TEST_F(GraphicsFile, GraphicsGiveColoursSizesAndPositions) {
  EXPECT_EQ(valueText(*graph_, "viewColor", named("Intake")), "(255,153,0,255)");
  EXPECT_EQ(valueText(*graph_, "viewBorderColor", named("Intake")), "(0,0,0,255)");
  EXPECT_EQ(valueText(*graph_, "viewSize", named("Intake")), "(60,30,1)");
  // The writers count y downwards; the host counts it upwards.
  EXPECT_EQ(valueText(*graph_, "viewLayout", named("Intake")), "(100,-50,0)");
  EXPECT_EQ(valueText(*graph_, "viewLayout", named("Drain")), "(260,-80,0)");
  EXPECT_EQ(test::edgeValueText(*graph_, "viewColor", test::edgeBetween(*graph_, "Intake", "Filter \"A\"")),
            "(255,0,0,255)");
}

TEST_F(GraphicsFile, AGroupNodeHoldsTheNodesNamingItsGid) {
  // The group is reached by index below, so its absence has to end the test here.
  ASSERT_EQ(test::subGraphNames(*graph_), std::vector<std::string>{"Treatment"});
  const Graph* group = graph_->subGraphs()[0];
  EXPECT_EQ(test::labelsOf(*group), (std::vector<std::string>{"Filter \"A\"", "Drain"}));
  // The group node stands for the subgraph from outside: it is the holder and is not among the
  // labels of the members.
  EXPECT_EQ(subGraphHolder(group), named("Treatment"));
}

TEST(GmlImport, NetworkxOutputLabelsByTheLabelKey) {
  // The edge names its ends by the `id` values 0 and 1. The `club` of each node equals its label,
  // so the list of labels alone cannot tell which key they came from.
  auto graph = importText(
      "graph [\n  directed 0\n  name \"karate\"\n  node [\n    id 0\n    label \"Mr. Hi\"\n    club \"Mr. "
      "Hi\"\n  ]\n"
      "  node [\n    id 1\n    label \"Officer\"\n    club \"Officer\"\n    data [ age 41 tags \"x\" ]\n  ]\n"
      "  edge [\n    source 0\n    target 1\n    weight 4\n  ]\n]\n");
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->getName(), "karate");
  EXPECT_EQ(test::labelsOf(*graph), (std::vector<std::string>{"Mr. Hi", "Officer"}));
  // The single weight 4 is whole and small, so the key stays an int; a value such as 4.5 would
  // make it a double.
  EXPECT_EQ(test::typeOf(*graph, "weight"), "int");
  // A nested list's keys come dotted.
  EXPECT_EQ(valueText(*graph, "data.age", graph->nodes()[1]), "41");
  EXPECT_EQ(valueText(*graph, "data.tags", graph->nodes()[1]), "x");
}

TEST(GmlImport, WithoutLabelsNodesShowTheirIds) {
  // The text also has what may surround a graph: a comment line, pairs before the `graph` key, and
  // the bracket on a line of its own. One id is a number and the other a string, and the edge has
  // to match both kinds.
  auto graph = importText(
      "# igraph\nCreator \"igraph version 0.10\"\nVersion 1\ngraph\n[\n  node [ id 10 ]\n"
      "  node [ id \"b\" ]\n  edge [ source 10 target \"b\" ]\n]\n");
  ASSERT_TRUE(graph);
  EXPECT_EQ(test::labelsOf(*graph), (std::vector<std::string>{"10", "b"}));
  EXPECT_EQ(graph->numberOfEdges(), 1u);
}

TEST(GmlImport, LargeIntegersAndTextMixesWiden) {
  // 5000000000 is above 2147483647, the largest 32-bit integer, so `big` becomes a double, though
  // the 1 of the second node would fit. `mixed` is a number first and text later, so a type chosen
  // from the first value alone would be wrong; as a string the first value is kept as "1".
  auto graph = importText("graph [ node [ id 1 big 5000000000 mixed 1 ] node [ id 2 big 1 mixed \"one\" ] ]");
  ASSERT_TRUE(graph);
  EXPECT_EQ(test::typeOf(*graph, "big"), "double");
  EXPECT_EQ(valueText(*graph, "big", graph->nodes()[0]), "5e+09");
  EXPECT_EQ(test::typeOf(*graph, "mixed"), "string");
  EXPECT_EQ(valueText(*graph, "mixed", graph->nodes()[0]), "1");
}

}  // namespace
}  // namespace mrv
