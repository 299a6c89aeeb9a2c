// CSV node and edge tables that import: ids, column types, quoting, CRLF,
// byte order marks.
#include "io/CsvImport.h"

#include <zlib.h>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "core/Properties.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

// An importer failure is recorded with its message by EXPECT, since gtest's ASSERT macros return
// without a value and so cannot be used in a function with a result. The caller then gets an empty
// pointer, which is why tests assert the graph before using it. A null edges pointer means there
// is no edge table.
std::unique_ptr<Graph> importTables(const std::string& nodes, const std::string* edges = nullptr) {
  ImportError error;
  std::unique_ptr<Graph> graph(importCsvFromBytes(nodes, "nodes.csv", edges, "edges.csv", error));
  EXPECT_TRUE(graph) << error.toString();
  return graph;
}

struct ColumnCase {
  const char* name;
  const char* table;
  const char* column;
  const char* expectedType;
  // Compared as text, so one field serves number and string columns alike. In several cases the
  // second row holds the cell that decides the type, such as "abc" below 1.
  const char* expectedSecondValue;  // value text of the second node
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class CsvColumn : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(CsvColumn, IsTypedByItsCells) {
  const ColumnCase& c = GetParam();
  auto graph = importTables(c.table);
  ASSERT_TRUE(graph);
  PropertyInterface* p = graph->getProperty(c.column);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getTypename(), c.expectedType);
  // Guards the index below: a table that gave fewer than two rows would otherwise be read past its
  // end.
  ASSERT_GE(graph->numberOfNodes(), 2u);
  EXPECT_EQ(p->getNodeStringValue(graph->nodes()[1]), c.expectedSecondValue);
}

// A column is a number only if its filled cells all read as plain decimals: empty and 7 give
// double, while 1 and "abc" give string. "+4" comes back as "4", so the text is made from the
// number and not kept from the cell. In BlankLine the second node would not be 3 if the empty line
// made a row. The \xBF escape ends at x because x is no hexadecimal digit; a header starting with
// a to f would be swallowed by it.
INSTANTIATE_TEST_SUITE_P(
    Columns, CsvColumn,
    ::testing::Values(ColumnCase{"Decimal", "x\n1\n2.5\n", "x", "double", "2.5"},
                      ColumnCase{"SignAndExponent", "x\n-1e3\n+4\n", "x", "double", "4"},
                      ColumnCase{"BlankLine", "x\n1\n\n3\n", "x", "double", "3"},  // a blank line is no row
                      ColumnCase{"EmptyCellsAndANumber", "x,y\n1,\n,7\n", "y", "double", "7"},
                      ColumnCase{"OnlyEmptyCells", "x,y\n1,\n2,\n", "y", "string", ""},  // no number at all
                      ColumnCase{"Word", "x\n1\nabc\n", "x", "string", "abc"},
                      ColumnCase{"Infinity", "x\n1\ninf\n", "x", "string", "inf"},
                      ColumnCase{"Hexadecimal", "x\n1\n0x1A\n", "x", "string", "0x1A"},
                      ColumnCase{"IdColumn", "id\n007\n8\n", "id", "string", "8"},  // ids are names
                      ColumnCase{"QuotedCommaAndQuotes", "x\n\"a,b\"\n\"say \"\"hi\"\"\"\n", "x", "string",
                                 "say \"hi\""},
                      ColumnCase{"QuotedLineBreaks", "x\n\"two\nlines\"\n\"three\r\nlines\"\n", "x", "string",
                                 "three\r\nlines"},
                      ColumnCase{"CrLfLineEnds", "x,y\r\n1,a\r\n2,b\r\n", "y", "string", "b"},
                      ColumnCase{"ByteOrderMark", "\xEF\xBB\xBFx,y\n1,a\n2,b\n", "x", "double", "2"},
                      ColumnCase{"ShortRow", "x,y\n1,a\n2\n", "y", "string", ""}),  // a short row keeps defaults
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvImport, NodesWithoutIdColumnAreNumberedFromZero) {
  // The numbers are row positions: 0,2 joins the first row to the third, so the first edge runs
  // from "a" to "c".
  const std::string edges = "source,target\n0,2\n2,1\n";
  auto graph = importTables("name\na\nb\nc\n", &edges);
  ASSERT_TRUE(graph);
  ASSERT_EQ(graph->numberOfNodes(), 3u);
  ASSERT_EQ(graph->numberOfEdges(), 2u);
  auto* name = graph->getProperty<StringProperty>("name");
  const edge first = graph->edges()[0];
  EXPECT_EQ(name->getNodeValue(graph->source(first)), "a");
  EXPECT_EQ(name->getNodeValue(graph->target(first)), "c");
  // The generated numbers serve to resolve edge ends and are not stored as a property.
  EXPECT_FALSE(graph->existProperty("id"));
}

TEST(CsvImport, EdgeColumnsBecomeEdgePropertiesSharingNamesWithNodeColumns) {
  // The end columns stand between two others and the first row runs from b to a, so they have to
  // be found by header and not by position.
  const std::string edges = "weight,source,target,kind\n0.5,b,a,friend\n2,a,b,\n";
  auto graph = importTables("id,weight\na,1\nb,x\n", &edges);
  ASSERT_TRUE(graph);
  auto* weight = graph->getProperty<StringProperty>("weight");  // "x" makes the shared column text
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->getEdgeValue(graph->edges()[0]), "0.5");
  auto* kind = graph->getProperty<StringProperty>("kind");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->getEdgeValue(graph->edges()[0]), "friend");
  // The end columns are used up in making the edge and leave no property behind.
  EXPECT_FALSE(graph->existProperty("source"));
  auto* id = graph->getProperty<StringProperty>("id");
  EXPECT_EQ(id->getNodeValue(graph->source(graph->edges()[0])), "b");
}

TEST(CsvImport, ReadsFilesAndNamesTheGraphAfterTheNodeTable) {
  test::ScratchDir dir;
  test::writeText(dir.file("people.csv"), "id,age\np,30\nq,40\n");
  test::writeText(dir.file("links.csv"), "source,target\np,q\n");
  ImportError error;
  std::unique_ptr<Graph> graph(importCsv(dir.file("people.csv"), dir.file("links.csv"), error));
  ASSERT_TRUE(graph) << error.toString();
  // The extension is dropped and the edge table's name plays no part.
  EXPECT_EQ(graph->getName(), "people");
  EXPECT_EQ(graph->numberOfEdges(), 1u);
  auto* age = graph->getProperty<DoubleProperty>("age");
  ASSERT_NE(age, nullptr);
  EXPECT_EQ(age->getNodeValue(graph->nodes()[1]), 40.0);
}

// The files are mapped, unless they are compressed: then they are inflated.
TEST(CsvImport, ReadsGzipCompressedTables) {
  test::ScratchDir dir;
  // Only the first element spells out its pair type; the list type is deduced from it and the
  // second pair of braces converts to it.
  for (auto [name, text] : {std::pair<const char*, const char*>{"nodes.csv.gz", "id,a\nx,1\ny,2\n"},
                            {"edges.csv.gz", "source,target\nx,y\n"}}) {
    gzFile out = gzopen(dir.file(name).c_str(), "wb");
    ASSERT_NE(out, nullptr);
    gzwrite(out, text, unsigned(std::strlen(text)));
    // Closing writes out what zlib still buffers and the gzip trailer, so it has to happen before
    // the import opens the file.
    gzclose(out);
  }
  ImportError error;
  std::unique_ptr<Graph> graph(importCsv(dir.file("nodes.csv.gz"), dir.file("edges.csv.gz"), error));
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_EQ(graph->numberOfNodes(), 2u);
  EXPECT_EQ(graph->numberOfEdges(), 1u);
  auto* a = graph->getProperty<DoubleProperty>("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getNodeValue(graph->nodes()[1]), 2.0);
}

// A table without rows is a success with zero nodes, not an error, so the pointer must be set.
TEST(CsvImport, AHeaderOnlyTableIsAnEmptyGraph) {
  auto graph = importTables("id,name\n");
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->numberOfNodes(), 0u);
}

}  // namespace
}  // namespace mrv
