// Node-link JSON that imports: ids, indexes, attribute typing, graph data.
#include "io/NodeLinkJsonImport.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "core/Properties.h"
#include "FormatTestSupport.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

// Node-link JSON, mostly given as text in memory, is imported and the graph is then checked
// through its properties and attributes. importText records a failure with the importer's message
// but still returns the null pointer, so a test has to assert the graph before using it. The name
// "graph.json" passed along with the text matters too: it gives the graph its name when the text
// has none. The parameterised suites put small fragments into a fixed JSON frame, so one test body
// covers many value types or label sources.
std::unique_ptr<Graph> importText(const std::string& text) {
  ImportError error;
  std::unique_ptr<Graph> graph(importNodeLinkJsonFromBytes(text, "graph.json", error));
  EXPECT_TRUE(graph) << error.toString();
  return graph;
}

// The two values are separated by '|' and split at the first one, so the first value must not
// contain that character.
struct AttributeCase {
  const char* name;
  const char* values;  // two JSON values for attribute "a" of two nodes
  const char* expectedType;
  const char* expectedSecondText;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.name; }

class NodeLinkAttribute : public ::testing::TestWithParam<AttributeCase> {};

// Both nodes share one property, so its type has to suit both values. "1|2.5" becomes nodes with
// "a": 1 and "a": 2.5, and the property must be a double. The second node's text shows what the
// chosen type made of its value.
TEST_P(NodeLinkAttribute, IsTypedByAllItsValues) {
  const AttributeCase& c = GetParam();
  std::string values = c.values;
  size_t comma = values.find('|');
  auto graph = importText("{\"nodes\": [{\"id\": 0, \"a\": " + values.substr(0, comma) + "}, {\"id\": 1, \"a\": " +
                          values.substr(comma + 1) + "}], \"links\": []}");
  ASSERT_TRUE(graph);
  PropertyInterface* p = graph->getProperty("a");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getTypename(), c.expectedType);
  EXPECT_EQ(p->getNodeStringValue(graph->nodes()[1]), c.expectedSecondText);
}

// 5000000000 lies past 2147483647, the largest 32-bit int, so the whole attribute becomes double
// and prints as 5e+09. An empty array takes its element type from the other node's array. A null
// does not change the type and reads as the int default 0. A string beside anything else makes the
// attribute text, with an object kept as compact JSON.
INSTANTIATE_TEST_SUITE_P(
    Types, NodeLinkAttribute,
    ::testing::Values(AttributeCase{"Integers", "1|2", "int", "2"},
                      AttributeCase{"IntegerAndFraction", "1|2.5", "double", "2.5"},
                      AttributeCase{"IntegerPastInt", "1|5000000000", "double", "5e+09"},
                      AttributeCase{"Booleans", "true|false", "bool", "false"},
                      AttributeCase{"Strings", "\"x\"|\"y\"", "string", "y"},
                      AttributeCase{"NumberArrays", "[1, 2]|[0.5]", "vector<double>", "(0.5)"},
                      AttributeCase{"EmptyAndStringArray", "[]|[\"p\"]", "vector<string>", "(\"p\")"},
                      AttributeCase{"StringAndNumber", "\"x\"|3", "string", "3"},
                      AttributeCase{"StringAndObject", "\"x\"|{\"k\": [1]}", "string", "{\"k\":[1]}"},
                      AttributeCase{"IntegerAndNull", "1|null", "int", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The ids "a", 7 and "7" name three different nodes, although the last two look the same as text.
// The second link runs from the number to the string, so a lookup that compared ids by text alone
// could not tell its ends apart.
TEST(NodeLinkJsonImport, ReadsNetworkxOutput) {
  auto graph = importText(R"({"directed": true, "multigraph": false,
      "graph": {"name": "karate", "year": 1977, "club": "Mr Hi"},
      "nodes": [{"id": "a"}, {"id": 7}, {"id": "7"}],
      "links": [{"source": "a", "target": 7, "weight": 2}, {"source": 7, "target": "7", "weight": 0.5}]})");
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->getName(), "karate");
  ASSERT_EQ(graph->numberOfNodes(), 3u);
  ASSERT_EQ(graph->numberOfEdges(), 2u);
  const edge second = graph->edges()[1];
  EXPECT_EQ(graph->source(second), graph->nodes()[1]);  // the number 7
  EXPECT_EQ(graph->target(second), graph->nodes()[2]);  // the string "7"
  auto* weight = graph->getProperty<DoubleProperty>("weight");
  ASSERT_NE(weight, nullptr);
  // The weights 2 and 0.5 share one double property, so the integer reads back as 2.0.
  EXPECT_EQ(weight->getEdgeValue(graph->edges()[0]), 2.0);
  auto* id = graph->getProperty<StringProperty>("id");  // strings and numbers: text
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->getNodeValue(graph->nodes()[1]), "7");
  // The top-level key "directed" and the entries inside "graph" end up side by side as graph
  // attributes, with their JSON types kept: bool, int and string.
  bool directed = false;
  int year = 0;
  std::string club;
  EXPECT_TRUE(graph->getAttribute("directed", directed));
  EXPECT_TRUE(directed);
  EXPECT_TRUE(graph->getAttribute("year", year));
  EXPECT_EQ(year, 1977);
  EXPECT_TRUE(graph->getAttribute("club", club));
  EXPECT_EQ(club, "Mr Hi");
}

// Without ids, a link's ends are positions in the "nodes" array, counted from 0: source 2 is "c"
// and target 0 is "a". The links stand under "edges" here, a key that is accepted as well as
// "links".
TEST(NodeLinkJsonImport, NodesWithoutIdsAreNamedByTheirIndex) {
  auto graph = importText(R"({"nodes": [{"name": "a"}, {"name": "b"}, {"name": "c"}],
                              "edges": [{"source": 2, "target": 0}]})");
  ASSERT_TRUE(graph);
  ASSERT_EQ(graph->numberOfEdges(), 1u);
  auto* name = graph->getProperty<StringProperty>("name");
  EXPECT_EQ(name->getNodeValue(graph->source(graph->edges()[0])), "c");
  EXPECT_EQ(name->getNodeValue(graph->target(graph->edges()[0])), "a");
  // Positions serve to resolve the links but are not stored as an "id" property.
  EXPECT_FALSE(graph->existProperty("id"));
  EXPECT_EQ(graph->getName(), "graph");  // the file name
}

// The nodes text goes into the frame unchanged, so it must be a complete JSON array. The frame has
// no list of links, which the importer has to accept.
struct LabelCase {
  const char* name;
  const char* nodes;  // the "nodes" array
  std::vector<std::string> labels;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class NodeLinkLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(NodeLinkLabels, ComeFromWhereTheFileKeepsThem) {
  auto graph = importText(std::string("{\"nodes\": ") + GetParam().nodes + "}");
  ASSERT_TRUE(graph);
  EXPECT_EQ(test::labelsOf(*graph), GetParam().labels);
}

// The rank of the source decides, not the order of keys: "name" is written before "label", yet "l"
// wins. A source that covers only some nodes is filled up from the ids, so "T" stands beside "y".
// With neither ids nor names, the labels are the positions "0" and "1".
INSTANTIATE_TEST_SUITE_P(
    Sources, NodeLinkLabels,
    ::testing::Values(LabelCase{"Name", R"([{"id": 1, "name": "a"}, {"id": 2, "name": "b"}])", {"a", "b"}},
                      LabelCase{"LabelBeforeName", R"([{"name": "n", "label": "l"}])", {"l"}},
                      // ids as the file writes them: a string without its quotes
                      LabelCase{"Ids", R"([{"id": "Myriel"}, {"id": 7}])", {"Myriel", "7"}},
                      LabelCase{"Indexes", R"([{}, {}])", {"0", "1"}},
                      LabelCase{"TitleWhereGiven", R"([{"id": "x", "title": "T"}, {"id": "y"}])", {"T", "y"}},
                      LabelCase{"OwnLabels", R"([{"viewLabel": "v", "name": "n"}])", {"v"}}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(NodeLinkJsonImport, AD3FileShowsNamesAndIds) {
  ImportError error;
  std::unique_ptr<Graph> graph(importNodeLinkJson(test::ioDataPath("formats/d3.json"), error));
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_EQ(test::labelsOf(*graph), (std::vector<std::string>{"Myriel", "Napoleon", "Count"}));
  EXPECT_EQ(graph->numberOfEdges(), 2u);
}

// The three channels are joined into one viewColor value. The blue channel written as 30.0 counts
// as 30, and the alpha that the node does not give becomes 255.
TEST(NodeLinkJsonImport, GephiChannelsGiveColours) {
  auto graph = importText(R"({"nodes": [{"id": "a", "r": 10, "g": 20, "b": 30.0}]})");
  ASSERT_TRUE(graph);
  EXPECT_EQ(test::valueText(*graph, "viewColor", graph->nodes()[0]), "(10,20,30,255)");
}

}  // namespace
}  // namespace mrv
