// GraphML files that import: key types, visual properties, defaults,
// attributes, subgraphs and names.
#include "io/GraphMLImport.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "core/Properties.h"

namespace mrv {
namespace {

// Runs the text through the byte importer and takes ownership of the raw pointer it returns. The
// check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value. A
// failed import therefore comes back as null with its error already reported, and each caller
// asserts on the graph before using it.
std::unique_ptr<Graph> importText(const std::string& text) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphMLFromBytes(text, "test.graphml", error));
  EXPECT_TRUE(graph) << error.toString();
  return graph;
}

// Builds the smallest document with one key, one node and one value, under the property name "p".
// Both arguments are pasted in as they are, so a caller has to write XML escapes itself, as the
// vector&lt;int&gt; case does.
std::string oneNodeWithKey(const std::string& keyAttributes, const std::string& value) {
  return "<graphml><key id=\"k\" for=\"node\" attr.name=\"p\" " + keyAttributes +
         "/><graph id=\"G\"><node id=\"a\"><data key=\"k\">" + value + "</data></node></graph></graphml>";
}

// One row of the table below. The value goes in as file text and comes back through the property's
// own text form, so the two may differ: "1" for a boolean key comes back as "true".
struct KeyTypeCase {
  const char* name;
  const char* keyAttributes;
  const char* value;
  const char* expectedType;
  const char* expectedText;  // the node's value text afterwards
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const KeyTypeCase& c, std::ostream* os) { *os << c.name; }

class GraphMLKeyType : public ::testing::TestWithParam<KeyTypeCase> {};

TEST_P(GraphMLKeyType, MakesThePropertyTypeAndReadsTheValue) {
  const KeyTypeCase& c = GetParam();
  auto graph = importText(oneNodeWithKey(c.keyAttributes, c.value));
  ASSERT_TRUE(graph);
  PropertyInterface* p = graph->getProperty("p");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getTypename(), c.expectedType);
  // The document has a single node, so index 0 is the one that carries the value. Comparing text
  // rather than typed values lets one test body cover every property type.
  EXPECT_EQ(p->getNodeStringValue(graph->nodes()[0]), c.expectedText);
}

// The rows fix three rules. Several file types share one property type: float is read as double,
// and long as int. Space around a number is dropped, so " 2.5\n" gives "2.5", while a string keeps
// its spaces. Where attr.morvane.type is present it decides over attr.type, so a key declared as
// string becomes a size or a vector<int>.
INSTANTIATE_TEST_SUITE_P(
    Types, GraphMLKeyType,
    ::testing::Values(KeyTypeCase{"Double", "attr.type=\"double\"", " 2.5\n", "double", "2.5"},
                      KeyTypeCase{"Float", "attr.type=\"float\"", "0.25", "double", "0.25"},
                      KeyTypeCase{"Int", "attr.type=\"int\"", "-7", "int", "-7"},
                      KeyTypeCase{"Long", "attr.type=\"long\"", "42", "int", "42"},
                      KeyTypeCase{"BooleanTrue", "attr.type=\"boolean\"", "true", "bool", "true"},
                      KeyTypeCase{"BooleanOne", "attr.type=\"boolean\"", "1", "bool", "true"},
                      KeyTypeCase{"BooleanCapitalFalse", "attr.type=\"boolean\"", "False", "bool", "false"},
                      KeyTypeCase{"String", "attr.type=\"string\"", " keeps spaces ", "string", " keeps spaces "},
                      KeyTypeCase{"NoType", "", "no type means text", "string", "no type means text"},
                      KeyTypeCase{"MorvaneSize", "attr.type=\"string\" attr.morvane.type=\"size\"", "(1,2,3)", "size",
                                  "(1,2,3)"},
                      KeyTypeCase{"MorvaneIntVector", "attr.type=\"string\" attr.morvane.type=\"vector&lt;int&gt;\"",
                                  "(1,2)", "vector<int>", "(1,2)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The name is used twice, as the attr.name in the document and as the gtest case name, so it has
// to stay within letters, digits and underscores.
struct VisualCase {
  const char* name;
  const char* value;
  const char* expectedType;
};

void PrintTo(const VisualCase& c, std::ostream* os) { *os << c.name; }

class GraphMLVisualKey : public ::testing::TestWithParam<VisualCase> {};

// Each key here is declared as a plain string, yet the property must get the type that belongs to
// its name: "viewColor" makes a color property although the key carries no attr.morvane.type.
TEST_P(GraphMLVisualKey, ReadsTheValueTextOfTheVisualProperty) {
  const VisualCase& c = GetParam();
  const std::string text = "<graphml><key id=\"k\" for=\"node\" attr.name=\"" + std::string(c.name) +
                           "\" attr.type=\"string\"/><graph><node id=\"a\"><data key=\"k\">" + c.value +
                           "</data></node></graph></graphml>";
  auto graph = importText(text);
  ASSERT_TRUE(graph);
  PropertyInterface* p = graph->getProperty(c.name);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getTypename(), c.expectedType);
  // The input text itself is the expected output, so a new row must spell its value just as the
  // property prints it, for example "(1.5,-2,0)" without spaces or trailing zeros.
  EXPECT_EQ(p->getNodeStringValue(graph->nodes()[0]), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Visual, GraphMLVisualKey,
    ::testing::Values(VisualCase{"viewColor", "(255,0,0,128)", "color"},
                      VisualCase{"viewBorderColor", "(1,2,3,4)", "color"},
                      VisualCase{"viewLabelColor", "(0,0,0,255)", "color"},
                      VisualCase{"viewLayout", "(1.5,-2,0)", "layout"},
                      VisualCase{"viewSize", "(10,20,0)", "size"},
                      VisualCase{"viewShape", "14", "int"}, VisualCase{"viewFontSize", "18", "int"},
                      VisualCase{"viewLabel", "a label", "string"},
                      VisualCase{"viewTexture", "cylinderTexture.png", "string"},
                      VisualCase{"viewBorderWidth", "0.5", "double"},
                      VisualCase{"viewPolygonCoords", "((0,0,0),(1,0,0),(1,1,0))", "vector<coord>"},
                      VisualCase{"viewLabelPaths", "((0,0,0),(2,2,0))", "vector<coord>"},
                      VisualCase{"viewLabelPathsSize", "(1.5,2)", "vector<double>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two keys share the name "weight" but serve different elements, and each brings its own default.
// Node a has a value and keeps 1, node b has none and gets the node key's 3.5, and the edge gets
// the edge key's -1. One default overwriting the other would show in the last two checks.
TEST(GraphMLImport, DefaultsApplyToElementsWithoutValues) {
  auto graph = importText(
      "<graphml>"
      "<key id=\"w\" for=\"node\" attr.name=\"weight\" attr.type=\"double\"><default>3.5</default></key>"
      "<key id=\"l\" for=\"edge\" attr.name=\"weight\" attr.type=\"double\"><default>-1</default></key>"
      "<graph><node id=\"a\"><data key=\"w\">1</data></node><node id=\"b\"/>"
      "<edge source=\"a\" target=\"b\"/></graph></graphml>");
  ASSERT_TRUE(graph);
  auto* weight = graph->getProperty<DoubleProperty>("weight");
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->getNodeValue(graph->nodes()[0]), 1.0);
  EXPECT_EQ(weight->getNodeValue(graph->nodes()[1]), 3.5);
  EXPECT_EQ(weight->getEdgeValue(graph->edges()[0]), -1.0);
}

// The int key comes first, so taking the type of the first key would make an integer property that
// cannot hold the edge's 0.5. The wider type has to win for both keys, and the node's "2" then
// reads as 2.0.
TEST(GraphMLImport, IntAndDoubleKeysOfOneNameShareADoubleProperty) {
  auto graph = importText(
      "<graphml><key id=\"n\" for=\"node\" attr.name=\"w\" attr.type=\"int\"/>"
      "<key id=\"e\" for=\"edge\" attr.name=\"w\" attr.type=\"double\"/>"
      "<graph><node id=\"a\"><data key=\"n\">2</data></node>"
      "<edge source=\"a\" target=\"a\"><data key=\"e\">0.5</data></edge></graph></graphml>");
  ASSERT_TRUE(graph);
  auto* w = graph->getProperty<DoubleProperty>("w");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->getNodeValue(graph->nodes()[0]), 2.0);
  EXPECT_EQ(w->getEdgeValue(graph->edges()[0]), 0.5);
}

// One key feeds two kinds of storage. The values of the node and the edge land in the same integer
// property, while the value lying directly in the graph element becomes a graph attribute of that
// name.
TEST(GraphMLImport, KeyForAllServesNodesEdgesAndGraphs) {
  auto graph = importText(
      "<graphml><key id=\"x\" for=\"all\" attr.name=\"x\" attr.type=\"int\"/>"
      "<graph><data key=\"x\">9</data><node id=\"a\"><data key=\"x\">1</data></node>"
      "<edge source=\"a\" target=\"a\"><data key=\"x\">2</data></edge></graph></graphml>");
  ASSERT_TRUE(graph);
  auto* x = graph->getProperty<IntegerProperty>("x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->getNodeValue(graph->nodes()[0]), 1);
  EXPECT_EQ(x->getEdgeValue(graph->edges()[0]), 2);
  // Starts at a value other than the expected 9, so a lookup that leaves the variable untouched
  // cannot pass the comparison.
  int attribute = 0;
  EXPECT_TRUE(graph->getAttribute("x", attribute));
  EXPECT_EQ(attribute, 9);
}

// The first edge comes before both of its nodes, so its ends can only be resolved once the nodes
// are known. The nodes still have to be numbered by their declarations, a then b, although the
// edge mentions b first.
TEST(GraphMLImport, EdgesMayNameNodesDeclaredLater) {
  auto graph = importText(
      "<graphml><graph><edge source=\"b\" target=\"a\"/><node id=\"a\"/><node id=\"b\"/>"
      "<edge source=\"a\" target=\"b\"/></graph></graphml>");
  ASSERT_TRUE(graph);
  // Both counts are asserted because the indexing below needs two nodes. A node made once for the
  // edge and again for its declaration would raise the count above 2.
  ASSERT_EQ(graph->numberOfNodes(), 2u);
  ASSERT_EQ(graph->numberOfEdges(), 2u);
  const node a = graph->nodes()[0], b = graph->nodes()[1];
  // Edges are counted by their ends instead of being looked up by position, so the test does not
  // depend on the order in which the importer adds them.
  unsigned int fromB = 0, fromA = 0;
  for (edge e : graph->edges()) {
    if (graph->source(e) == b && graph->target(e) == a) ++fromB;
    if (graph->source(e) == a && graph->target(e) == b) ++fromA;
  }
  EXPECT_EQ(fromB, 1u);
  EXPECT_EQ(fromA, 1u);
}

// The type of each variable passed to getAttribute is the type the attribute is expected to have.
// The key for "tint" has only attr.morvane.type and no attr.type, so that alone must be enough to
// make a color.
TEST(GraphMLImport, GraphAttributesKeepTheirTypes) {
  auto graph = importText(
      "<graphml><key id=\"a\" for=\"graph\" attr.name=\"year\" attr.type=\"int\"/>"
      "<key id=\"b\" for=\"graph\" attr.name=\"ratio\" attr.type=\"double\"/>"
      "<key id=\"c\" for=\"graph\" attr.name=\"ok\" attr.type=\"boolean\"/>"
      "<key id=\"d\" for=\"graph\" attr.name=\"big\" attr.type=\"long\"/>"
      "<key id=\"e\" for=\"graph\" attr.name=\"tint\" attr.morvane.type=\"color\"/>"
      "<graph id=\"G\"><data key=\"a\">2024</data><data key=\"b\">0.5</data><data key=\"c\">true</data>"
      "<data key=\"d\">5000000000</data><data key=\"e\">(1,2,3,4)</data></graph></graphml>");
  ASSERT_TRUE(graph);
  int year = 0;
  double ratio = 0;
  bool ok = false;
  // The file's value 5000000000 is above 4294967295, the largest unsigned 32-bit number, so a
  // graph attribute of type long must not pass through an int on its way here.
  long big = 0;
  Color tint;
  EXPECT_TRUE(graph->getAttribute("year", year));
  EXPECT_TRUE(graph->getAttribute("ratio", ratio));
  EXPECT_TRUE(graph->getAttribute("ok", ok));
  EXPECT_TRUE(graph->getAttribute("big", big));
  EXPECT_TRUE(graph->getAttribute("tint", tint));
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(ratio, 0.5);
  EXPECT_TRUE(ok);
  EXPECT_EQ(big, 5000000000L);
  EXPECT_EQ(tint, Color(1, 2, 3, 4));
}

struct NameCase {
  const char* name;
  const char* graphml;
  const char* expectedName;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class GraphMLName : public ::testing::TestWithParam<NameCase> {};

// In the second case the graph has both an id, "G", and a value for the key named "name", and the
// value wins. That key has no attr.type, which reads as text.
TEST_P(GraphMLName, ComesFromTheNameValueElseTheId) {
  auto graph = importText(GetParam().graphml);
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->getName(), GetParam().expectedName);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GraphMLName,
    ::testing::Values(NameCase{"FromId", "<graphml><graph id=\"fromId\"/></graphml>", "fromId"},
                      NameCase{"FromNameValue",
                               "<graphml><key id=\"n\" for=\"graph\" attr.name=\"name\"/>"
                               "<graph id=\"G\"><data key=\"n\">Named</data></graph></graphml>",
                               "Named"}),
    [](const auto& info) { return std::string(info.param.name); });

// A
// ├── B  (holds b1, b2 and the nested C)
// │   └── C  (holds c1)
// └── D  (holds d1)
const char* const nestedDocument =
    "<graphml><graph id=\"A\"><node id=\"a1\"/>"
    "<node id=\"holder\"><graph id=\"B\"><node id=\"b1\"/><node id=\"b2\"/>"
    "<node id=\"inner\"><graph id=\"C\"><node id=\"c1\"/><edge source=\"c1\" target=\"b1\"/></graph></node>"
    "</graph></node>"
    "<node id=\"holderD\" morvane.subgraph=\"true\"><graph id=\"D\"><node id=\"d1\"/></graph></node>"
    "</graph></graphml>";

// Looks only at the direct subgraphs of the parent and returns the first match, or null if there
// is none. A deeper graph has to be reached step by step, as the next test finds C through B.
Graph* subGraphNamed(const Graph* parent, const std::string& name) {
  for (Graph* g : parent->subGraphs())
    if (g->getName() == name) return g;
  return nullptr;
}

TEST(GraphMLImport, NestedGraphsBecomeSubgraphsWithTheirMembers) {
  auto graph = importText(nestedDocument);
  ASSERT_TRUE(graph);
  Graph* b = subGraphNamed(graph.get(), "B");
  Graph* d = subGraphNamed(graph.get(), "D");
  // These have to be fatal checks, since the search for C goes through b and the counts read both
  // pointers.
  ASSERT_NE(b, nullptr);
  ASSERT_NE(d, nullptr);
  Graph* c = subGraphNamed(b, "C");
  ASSERT_NE(c, nullptr);
  // a1, holder, b1, b2, inner, c1, d1: the container marked morvane.subgraph is no node.
  EXPECT_EQ(graph->numberOfNodes(), 7u);
  EXPECT_EQ(b->numberOfNodes(), 4u);  // b1, b2, inner, c1
  EXPECT_EQ(c->numberOfNodes(), 2u);  // c1 and b1, brought along by the edge
  EXPECT_EQ(d->numberOfNodes(), 1u);
  // The only edge, from c1 to b1, is declared inside C. A subgraph's elements also belong to the
  // graphs above it, so the same edge is counted once in C, once in B and once in the root.
  EXPECT_EQ(c->numberOfEdges(), 1u);
  EXPECT_EQ(b->numberOfEdges(), 1u);
  EXPECT_EQ(graph->numberOfEdges(), 1u);
  // The counts alone would not show that these are the same nodes, so each member of C is looked
  // up in both graphs above it.
  for (node n : c->nodes()) {
    EXPECT_TRUE(b->isElement(n));
    EXPECT_TRUE(graph->isElement(n));
  }
}

TEST(GraphMLImport, MembersJoinSeveralSubgraphsAndCarryLocalValues) {
  auto graph = importText(
      "<graphml><key id=\"k\" for=\"node\" attr.name=\"local\" attr.type=\"int\" attr.morvane.graph=\"S\"/>"
      "<graph id=\"G\"><node id=\"x\" morvane.subgraph=\"true\"><graph id=\"S\">"
      "<node id=\"late\" morvane.member=\"true\"><data key=\"k\">5</data></node></graph></node>"
      "<node id=\"y\" morvane.subgraph=\"true\"><graph id=\"T\"><node id=\"late\" morvane.member=\"true\"/>"
      "</graph></node><node id=\"late\"/></graph></graphml>");
  ASSERT_TRUE(graph);
  ASSERT_EQ(graph->numberOfNodes(), 1u);
  Graph* s = subGraphNamed(graph.get(), "S");
  Graph* t = subGraphNamed(graph.get(), "T");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(t, nullptr);
  const node late = graph->nodes()[0];
  EXPECT_TRUE(s->isElement(late));
  EXPECT_TRUE(t->isElement(late));
  EXPECT_FALSE(graph->existLocalProperty("local"));
  // Checked before the read because getLocalProperty can create a property that is not there yet,
  // which would hide that the importer made none.
  ASSERT_TRUE(s->existLocalProperty("local"));
  EXPECT_EQ(s->getLocalProperty<IntegerProperty>("local")->getNodeValue(late), 5);
}

// The key has no attr.name and its data holds nested elements instead of text, so there is neither
// a name nor a value for a property. The descriptions and the port must not stop the import or add
// nodes.
TEST(GraphMLImport, IgnoresContentItCannotUse) {
  auto graph = importText(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\" xmlns:y=\"http://www.yworks.com/xml/graphml\">"
      "<key id=\"g\" for=\"node\" yfiles.type=\"nodegraphics\"/><desc>a file</desc>"
      "<graph id=\"G\"><desc>x</desc><node id=\"a\"><data key=\"g\"><y:ShapeNode><y:Fill color=\"#FF0000\"/>"
      "</y:ShapeNode></data><port name=\"p\"/></node></graph></graphml>");
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->numberOfNodes(), 1u);
  // The key's id must not serve as a property name when attr.name is absent.
  EXPECT_FALSE(graph->existProperty("g"));
}

}  // namespace
}  // namespace mrv
