// GEXF as Gephi writes it: typed attributes, labels, viz data, and both ways
// of nesting nodes (pid parents and nested <nodes>) as subgraphs with their
// holders.
#include "io/GexfImport.h"

#include <memory>

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

using test::labelOf;
using test::nodeLabelled;
using test::valueText;

// An ASSERT macro returns without a value and so cannot be used in a function that returns a
// pointer. The failure is recorded here with the importer's message, and each caller has to stop
// by itself when it gets null.
std::unique_ptr<Graph> importFixture(const char* name) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGexf(test::ioDataPath(std::string("formats/") + name), error));
  EXPECT_TRUE(graph) << error.toString();
  return graph;
}

// Nothing is checked here; the caller passes the error in so that it can print it with its own
// assertion.
std::unique_ptr<Graph> importText(const std::string& text, ImportError& error) {
  return std::unique_ptr<Graph>(importGexfFromBytes(text, "graph.gexf", error));
}

TEST(GexfImport, ReadsNodesEdgesAndLabels) {
  auto graph = importFixture("gephi.gexf");
  ASSERT_TRUE(graph);
  // The two teams are nodes too, so the count is the two teams and their four members.
  EXPECT_EQ(graph->numberOfNodes(), 6u);
  EXPECT_EQ(graph->numberOfEdges(), 3u);
  // A node without a label shows its id.
  EXPECT_EQ(test::labelsOf(*graph),
            (std::vector<std::string>{"Team Red", "Team Blue", "Ada", "Brook", "Cyd", "d"}));
  EXPECT_EQ(graph->getName(), "gephi");
  std::string creator;
  EXPECT_TRUE(graph->getAttribute("creator", creator));
  EXPECT_EQ(creator, "Gephi 0.10.1");
}

// `node` is the label by which the node is found, and `text` is its value as the property prints
// it, so one table can cover properties of different types.
struct TypedCase {
  const char* property;
  const char* type;
  const char* node;
  const char* text;
};

// The label is part of the output because a property such as "score" occurs with more than one
// node.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.property << "_" << c.node; }

class GexfAttribute : public ::testing::TestWithParam<TypedCase> {};

TEST_P(GexfAttribute, HasItsDeclaredTypeAndValue) {
  auto graph = importFixture("gephi.gexf");
  ASSERT_TRUE(graph);
  const TypedCase& c = GetParam();
  // The type is checked apart from the value, since a number kept as a string could print the same
  // text as the right type.
  EXPECT_EQ(test::typeOf(*graph, c.property), c.type);
  const node n = nodeLabelled(*graph, c.node);
  // A label that finds no node would otherwise lead to reading a value for an invalid node.
  ASSERT_TRUE(n.isValid());
  EXPECT_EQ(valueText(*graph, c.property, n), c.text);
}

// The two "score" rows differ in where the value comes from: the one for Ada is her own, the one
// for Brook is the declared default. The two colours cover an opaque node and one with an alpha of
// 128.
INSTANTIATE_TEST_SUITE_P(Gephi, GexfAttribute,
                         ::testing::Values(TypedCase{"role", "string", "Ada", "captain"},
                                           TypedCase{"score", "double", "Ada", "2.75"},
                                           // the <default> of the declaration
                                           TypedCase{"score", "double", "Brook", "0.5"},
                                           TypedCase{"games", "int", "Brook", "7"},
                                           TypedCase{"active", "bool", "Ada", "true"},
                                           TypedCase{"active", "bool", "Brook", "false"},
                                           TypedCase{"viewColor", "color", "Ada", "(255,128,0,255)"},
                                           TypedCase{"viewColor", "color", "Team Blue", "(40,40,230,128)"},
                                           TypedCase{"viewSize", "size", "Ada", "(8.5,8.5,8.5)"},
                                           TypedCase{"viewLayout", "layout", "Ada", "(-120.5,30.25,0)"}),
                         [](const ::testing::TestParamInfo<TypedCase>& info) {
                           // The property alone would not be unique, so the label is added:
                           // "viewColor" and "Team Blue" give "viewColor_Team_Blue". Two rows that
                           // differ just in punctuation would clash after the replacement.
                           std::string name = std::string(info.param.property) + "_" + info.param.node;
                           // The loop variable is a reference, so the name is changed in place.
                           // The cast is needed because std::isalnum is undefined for negative
                           // values, which a plain char can have.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(GexfImport, EdgesKeepWeightLabelColourAndValues) {
  auto graph = importFixture("gephi.gexf");
  ASSERT_TRUE(graph);
  const edge passes = test::edgeBetween(*graph, "Ada", "Brook");
  // An edge that is not found must end the test here, before its values are read.
  ASSERT_TRUE(passes.isValid());
  EXPECT_EQ(test::edgeValueText(*graph, "weight", passes), "2.5");
  EXPECT_EQ(test::edgeValueText(*graph, "viewLabel", passes), "passes to");
  EXPECT_EQ(test::edgeValueText(*graph, "viewColor", passes), "(10,200,10,255)");
  EXPECT_EQ(test::edgeValueText(*graph, "since", passes), "2019");
  // This edge is looked up from Cyd to Ada, the other way round from their order among the nodes.
  EXPECT_TRUE(test::edgeBetween(*graph, "Cyd", "Ada").isValid());
}

TEST(GexfImport, PidParentsBecomeSubgraphsHeldByTheirNodes) {
  auto graph = importFixture("gephi.gexf");
  ASSERT_TRUE(graph);
  // The names are compared in order, and the indices below depend on that order: Team Red is at 0
  // and Team Blue at 1.
  EXPECT_EQ(test::subGraphNames(*graph), (std::vector<std::string>{"Team Red", "Team Blue"}));
  const Graph* red = graph->subGraphs()[0];
  const Graph* blue = graph->subGraphs()[1];
  EXPECT_EQ(test::labelsOf(*red), (std::vector<std::string>{"Ada", "Brook"}));
  EXPECT_EQ(test::labelsOf(*blue), (std::vector<std::string>{"Cyd", "d"}));
  // The holder stays a node of the graph around the subgraph, not of it.
  EXPECT_EQ(subGraphHolder(red), nodeLabelled(*graph, "Team Red"));
  EXPECT_EQ(subGraphHolder(blue), nodeLabelled(*graph, "Team Blue"));
  // Membership is tested as well as the holder, because a node could be the holder and wrongly be
  // put inside its own subgraph.
  EXPECT_FALSE(red->isElement(nodeLabelled(*graph, "Team Red")));
}

TEST(GexfImport, NestedNodesBecomeNestedSubgraphs) {
  auto graph = importFixture("nested.gexf");
  ASSERT_TRUE(graph);
  // The seven nodes are Library and the six that lie inside it at either depth.
  EXPECT_EQ(graph->numberOfNodes(), 7u);
  EXPECT_EQ(graph->numberOfEdges(), 2u);
  // This is fatal because the next line takes the first subgraph. A list with one element has no
  // comma; the longer lists need parentheses round them, or the macro would split them into
  // several arguments.
  ASSERT_EQ(test::subGraphNames(*graph), std::vector<std::string>{"Library"});
  const Graph* library = graph->subGraphs()[0];
  EXPECT_EQ(test::subGraphNames(*library), (std::vector<std::string>{"io", "core"}));
  // A subgraph holds the nodes of all levels below it: Reader and Writer belong to "io" and also
  // to "Library". That keeps each subgraph a subset of the graph around it.
  EXPECT_EQ(test::labelsOf(*library),
            (std::vector<std::string>{"io", "Reader", "Writer", "core", "Graph", "README"}));
  const Graph* io = library->subGraphs()[0];
  EXPECT_EQ(test::labelsOf(*io), (std::vector<std::string>{"Reader", "Writer"}));
  EXPECT_EQ(subGraphHolder(io), nodeLabelled(*graph, "io"));
  // The holder of "io" lies one level up, in "Library", though not in "io" itself, whose labels
  // are just Reader and Writer.
  EXPECT_TRUE(library->isElement(subGraphHolder(io)));
}

TEST(GexfImport, ParentsDeclaredLaterAndParentElementsAreFollowed) {
  ImportError error;
  // The parent "late" comes after both of its children, so it is not yet known when they are read.
  // X names it by the `pid` attribute and Y by a <parent> element, and both must end in the same
  // subgraph, not in one each.
  auto graph = importText(
      "<gexf><graph><nodes><node id=\"x\" label=\"X\" pid=\"late\"/>"
      "<node id=\"y\" label=\"Y\"><parents><parent for=\"late\"/></parents></node>"
      "<node id=\"late\" label=\"Late\"/></nodes></graph></gexf>",
      error);
  ASSERT_TRUE(graph) << error.toString();
  ASSERT_EQ(test::subGraphNames(*graph), std::vector<std::string>{"Late"});
  EXPECT_EQ(test::labelsOf(*graph->subGraphs()[0]), (std::vector<std::string>{"X", "Y"}));
}

TEST(GexfImport, WithoutLabelsANameAttributeLabelsTheNodes) {
  ImportError error;
  // The attribute is recognised by its title "name", while its id "n" just ties the value to the
  // declaration. The second node has no value for it and falls back to its id, so the list is
  // "one", "2".
  auto graph = importText(
      "<gexf><graph><attributes class=\"node\"><attribute id=\"n\" title=\"name\" type=\"string\"/>"
      "</attributes><nodes><node id=\"1\"><attvalues><attvalue for=\"n\" value=\"one\"/></attvalues></node>"
      "<node id=\"2\"/></nodes></graph></gexf>",
      error);
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_EQ(test::labelsOf(*graph), (std::vector<std::string>{"one", "2"}));
}

TEST(GexfImport, OfADynamicAttributeTheFirstValueCounts) {
  ImportError error;
  // The attribute has the value 1.5 from 2000 to 2001 and 9 from 2001 on. A property holds one
  // value for a node, so the later one must not overwrite the first.
  auto graph = importText(
      "<gexf><graph mode=\"dynamic\"><attributes class=\"node\" mode=\"dynamic\">"
      "<attribute id=\"0\" title=\"w\" type=\"double\"/></attributes><nodes><node id=\"a\"><attvalues>"
      "<attvalue for=\"0\" value=\"1.5\" start=\"2000\" end=\"2001\"/><attvalue for=\"0\" value=\"9\" "
      "start=\"2001\"/>"
      "</attvalues></node></nodes></graph></gexf>",
      error);
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_EQ(valueText(*graph, "w", graph->nodes()[0]), "1.5");
}

}  // namespace
}  // namespace mrv
