// DOT as people write it for Graphviz: clusters, labels with escapes and
// HTML, attribute defaults, edge chains and subgraph operands, colours.
#include "io/DotImport.h"

#include <memory>

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

using test::labelOf;
using test::nodeLabelled;
using test::valueText;

std::unique_ptr<Graph> importText(const std::string& text) {
  ImportError error;
  // The graph has no file behind it; the name given here is what the importer has to work with in
  // its messages.
  std::unique_ptr<Graph> graph(importDotFromBytes(text, "graph.dot", error));
  EXPECT_TRUE(graph) << error.toString();
  return graph;
}

// gtest builds a new fixture for each test, so each one imports the file afresh and cannot see
// changes made by another.
class ClustersFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ImportError error;
    graph_.reset(importDot(test::ioDataPath("formats/clusters.dot"), error));
    // A fatal failure in SetUp keeps the test body from running, so the tests below use graph_
    // without checking it.
    ASSERT_TRUE(graph_) << error.toString();
  }
  // Looks nodes up by the label shown and not by the DOT id: the id main is found as
  // "main.c\nentry point".
  node named(const char* label) const { return nodeLabelled(*graph_, label); }
  std::unique_ptr<Graph> graph_;
};

// Nodes named in several statements must still be made once: main.o is the head of one edge and
// the tail of another, yet is listed a single time.
TEST_F(ClustersFile, ReadsEveryNodeAndEdgeOnce) {
  EXPECT_EQ(graph_->getName(), "build steps");
  EXPECT_EQ(graph_->numberOfNodes(), 6u);
  // main->main.o, util->util.o->app (2), main.o->app, util.h->{main util} (2)
  EXPECT_EQ(graph_->numberOfEdges(), 6u);
  EXPECT_EQ(test::labelsOf(*graph_), (std::vector<std::string>{"main.c\nentry point", "util.c & helpers",
                                                               "util.h", "main.o", "util.o", "app"}));
}

// Clusters nest as they do in the text. Headers is missing from the root's list because only
// direct children are named there, while its node util.h also belongs to the enclosing Sources.
// The node app lies in no cluster.
TEST_F(ClustersFile, ClustersBecomeSubgraphsNamedByTheirLabels) {
  EXPECT_EQ(test::subGraphNames(*graph_), (std::vector<std::string>{"Sources", "Objects"}));
  const Graph* sources = graph_->subGraphs()[0];
  EXPECT_EQ(test::labelsOf(*sources),
            (std::vector<std::string>{"main.c\nentry point", "util.c & helpers", "util.h"}));
  EXPECT_EQ(test::subGraphNames(*sources), std::vector<std::string>{"Headers"});
  EXPECT_EQ(test::labelsOf(*sources->subGraphs()[0]), std::vector<std::string>{"util.h"});
  EXPECT_EQ(test::labelsOf(*graph_->subGraphs()[1]), (std::vector<std::string>{"main.o", "util.o"}));
  std::string color;
  EXPECT_TRUE(sources->getAttribute("color", color));
  EXPECT_EQ(color, "blue");
}

TEST_F(ClustersFile, AttributesAreTextPropertiesWithDefaultsApplied) {
  EXPECT_EQ(test::typeOf(*graph_, "shape"), "string");
  EXPECT_EQ(valueText(*graph_, "shape", named("main.o")), "box");
  EXPECT_EQ(valueText(*graph_, "shape", named("app")), "ellipse");
  // A default set inside a cluster holds there only.
  EXPECT_EQ(valueText(*graph_, "fillcolor", named("main.o")), "palegreen");
  EXPECT_EQ(valueText(*graph_, "fillcolor", named("app")), "lightgrey");
  // A graph-level setting is kept as an attribute of the graph, not as a property with a value for
  // each node.
  std::string rankdir;
  EXPECT_TRUE(graph_->getAttribute("rankdir", rankdir));
  EXPECT_EQ(rankdir, "LR");
}

TEST_F(ClustersFile, ColoursAreReadInEveryNotation) {
  // Colours given without an alpha part come out opaque, with 255 as the last number; the border
  // of app below carries its own, 128.
  EXPECT_EQ(valueText(*graph_, "viewColor", named("main.c\nentry point")), "(255,204,0,255)");
  EXPECT_EQ(valueText(*graph_, "viewColor", named("main.o")), "(152,251,152,255)");  // palegreen
  // The hue 0.6 lies 0.6 into the fourth sixth of the circle. Blue is 0.9 * 255, about 230; red is
  // 0.9 * 0.5 * 255, about 115; green is 0.9 * (1 - 0.5 * 0.6) * 255, about 161.
  EXPECT_EQ(valueText(*graph_, "viewColor", named("util.h")), "(115,161,230,255)");  // H,S,V 0.6 0.5 0.9
  EXPECT_EQ(valueText(*graph_, "viewBorderColor", named("app")), "(0,0,0,128)");
  const edge dashed = test::edgeBetween(*graph_, "util.h", "main.c\nentry point");
  // Without this edge the next lookup would have nothing to read a value from, so the test stops
  // here.
  ASSERT_TRUE(dashed.isValid());
  EXPECT_EQ(test::edgeValueText(*graph_, "viewColor", dashed), "(255,0,0,255)");
  const edge plain = test::edgeBetween(*graph_, "main.o", "app");
  EXPECT_EQ(test::edgeValueText(*graph_, "viewColor", plain), "(102,102,102,255)");  // gray40
}

TEST_F(ClustersFile, EdgeLabelsExpandTheirEscapes) {
  EXPECT_EQ(
      test::edgeValueText(*graph_, "viewLabel", test::edgeBetween(*graph_, "main.c\nentry point", "main.o")),
      "cc");
  // This label is made from the two ends of the edge that carries it, so it has to be expanded for
  // each edge separately.
  EXPECT_EQ(test::edgeValueText(*graph_, "viewLabel", test::edgeBetween(*graph_, "util.o", "app")),
            "util.o->app");
}

// The middle group is head of the first arrow and tail of the second: two tails by two heads give
// four edges, then c and d each reach e. Tails vary slowest, so "ad" comes before "bc". Nodes
// without a label show their id, which keeps the joined pairs readable.
TEST(DotImport, ChainsAndSubgraphOperandsJoinEveryTailToEveryHead) {
  auto graph = importText("digraph { {a b} -> {c d} -> e; f -> g -> f }");
  ASSERT_TRUE(graph);
  std::vector<std::string> edges;
  for (edge e : graph->edges())
    edges.push_back(labelOf(*graph, graph->source(e)) + labelOf(*graph, graph->target(e)));
  EXPECT_EQ(edges, (std::vector<std::string>{"ac", "ad", "bc", "bd", "ce", "de", "fg", "gf"}));
}

// In an undirected graph b -- a repeats a -- b, so three statements make one edge and the loop on
// a is the second. A repeated statement overwrites the attributes it names: w goes from 1 to 2,
// and the third statement, which names none, leaves it at 2.
TEST(DotImport, StrictGraphsMergeRepeatedEdges) {
  auto strict = importText("strict graph { a -- b [w=1]; b -- a [w=2]; a -- b; a -- a }");
  auto plain = importText("graph { a -- b; b -- a; a -- b }");
  ASSERT_TRUE(strict);
  ASSERT_TRUE(plain);
  EXPECT_EQ(strict->numberOfEdges(), 2u);
  EXPECT_EQ(test::edgeValueText(*strict, "w", strict->edges()[0]), "2");
  EXPECT_EQ(plain->numberOfEdges(), 3u);
}

struct IdCase {
  const char* name;
  const char* text;  // a graph with one node
  const char* label;
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }

class DotId : public ::testing::TestWithParam<IdCase> {};

TEST_P(DotId, ReadsAsItsText) {
  auto graph = importText(GetParam().text);
  ASSERT_TRUE(graph);
  ASSERT_EQ(graph->numberOfNodes(), 1u);
  EXPECT_EQ(labelOf(*graph, graph->nodes()[0]), GetParam().label);
}

// A numeral stays text, so -.5 is not rewritten as -0.5. A backslash before a line break joins the
// lines. In HTML labels <br/> becomes a line break and entities become their characters. \N gives
// the node and \G the graph, while the closing \l leaves no trace. Ports and the Node default
// statement must not add nodes, as each case expects exactly one.
INSTANTIATE_TEST_SUITE_P(
    Ids, DotId,
    ::testing::Values(IdCase{"Word", "graph { node_1 }", "node_1"}, IdCase{"Numeral", "graph { -.5 }", "-.5"},
                      IdCase{"EscapedQuote", "graph { \"say \\\"hi\\\"\" }", "say \"hi\""},
                      IdCase{"Continuation", "graph { \"long\\\nname\" }", "longname"},
                      IdCase{"Joined", "graph { \"ab\" + \"cd\" }", "abcd"},
                      IdCase{"Utf8", "graph { \xC3\xA9t\xC3\xA9 }", "\xC3\xA9t\xC3\xA9"},
                      IdCase{"HtmlLabel", "graph { a [label=<x<br/>y &lt;z&gt;>] }", "x\ny <z>"},
                      IdCase{"NameEscape", "graph G { a [label=\"\\N in \\G\\l\"] }", "a in G"},
                      IdCase{"Port", "digraph { a:p1:n }", "a"},
                      IdCase{"Comments", "// c\n/* d */ graph {\n  # a preprocessor line\n a }", "a"},
                      IdCase{"KeywordsInAnyCase", "DiGraph { Node [shape=box] a }", "a"}),
    [](const ::testing::TestParamInfo<IdCase>& info) { return std::string(info.param.name); });

// A default works from its place onwards: a comes before it and stays empty, while c, first named
// in an edge, still gets red. The blue set in the braces ends with them, so e is red again.
TEST(DotImport, NodeDefaultsApplyToNodesMadeAfterThem) {
  auto graph = importText("digraph { a; node [color=red]; b; a -> c; subgraph { node [color=blue]; d } e }");
  ASSERT_TRUE(graph);
  EXPECT_EQ(valueText(*graph, "color", nodeLabelled(*graph, "a")), "");
  EXPECT_EQ(valueText(*graph, "color", nodeLabelled(*graph, "b")), "red");
  EXPECT_EQ(valueText(*graph, "color", nodeLabelled(*graph, "c")), "red");
  EXPECT_EQ(valueText(*graph, "color", nodeLabelled(*graph, "d")), "blue");
  EXPECT_EQ(valueText(*graph, "color", nodeLabelled(*graph, "e")), "red");
  // A plain subgraph only groups statements.
  EXPECT_EQ(graph->numberOfSubGraphs(), 0u);
}

// Positions are taken as they stand, without the "!" mark and with z at 0. Width and height are in
// inches, at 72 points each: 1 gives 72 and 0.5 gives 36.
TEST(DotImport, PositionsAndSizesAreReadInPoints) {
  auto graph = importText("graph { a [pos=\"10,20!\", width=1, height=0.5] }");
  ASSERT_TRUE(graph);
  EXPECT_EQ(valueText(*graph, "viewLayout", graph->nodes()[0]), "(10,20,0)");
  EXPECT_EQ(valueText(*graph, "viewSize", graph->nodes()[0]), "(72,36,1)");
}

// A bad colour does not fail the import or disturb the node after it. For a the test only rules
// out red, so it does not depend on the default colour.
TEST(DotImport, AnUnknownColourIsLeftOut) {
  auto graph = importText("graph { a [color=notacolour]; b [color=red] }");
  ASSERT_TRUE(graph);
  EXPECT_EQ(valueText(*graph, "viewColor", nodeLabelled(*graph, "b")), "(255,0,0,255)");
  EXPECT_NE(valueText(*graph, "viewColor", nodeLabelled(*graph, "a")), "(255,0,0,255)");
}

}  // namespace
}  // namespace mrv
