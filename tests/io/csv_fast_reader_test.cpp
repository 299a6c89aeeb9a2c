// The fast CSV reader (CsvColumns, several threads over the text in place)
// against the plain one (CsvTable, libcsv) on the same inputs: the same
// cells, the same graph, the same error at the same place. Large generated
// tables put quoted line breaks and quotes across the places where the fast
// reader splits the text between its threads.
#include "io/CsvColumns.h"

#include <memory>
#include <random>
#include <tuple>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "core/Properties.h"
#include "io/CsvGraphBuilder.h"
#include "io/CsvImport.h"
#include "io/CsvTable.h"

namespace mrv {
namespace {

// Every cell of both readers, row by row, or the plain reader's error.
std::string cellsOf(const CsvCellTable& table) {
  // One scratch string is lent to all the cell() calls, so each result is copied into `out` before
  // the next call.
  std::string out, scratch;
  if (!table.hasNames()) return "(no rows)";
  for (const std::string& name : table.names()) out += "[" + name + "]";
  for (size_t r = 0; r < table.dataRows(); ++r) {
    out += "\n";
    // Runs over the named columns only. Cells beyond them show up just through the overlong suffix
    // below.
    for (size_t c = 0; c < table.names().size(); ++c) out += "[" + std::string(table.cell(r, c, scratch)) + "]";
  }
  // Both are left unset here and read only when firstOverlongRow returns true.
  size_t row, cells;
  if (table.firstOverlongRow(row, cells)) out += "\noverlong " + std::to_string(row) + ":" + std::to_string(cells);
  return out;
}

// A graph as text: its properties in order with their types and every
// node's and edge's value texts, and the edges' ends.
std::string describe(const Graph* graph, const ImportError& error) {
  // A failure becomes text as well, so one string comparison covers equal graphs and equal errors.
  if (graph == nullptr) return "error: " + error.toString();
  std::string out = graph->getName() + "\n";
  // Ends are written as node ids, "0->1 ", so two graphs match only when nodes are numbered alike
  // and edges come in the same order.
  for (edge e : graph->edges())
    out += std::to_string(graph->source(e).id) + "->" + std::to_string(graph->target(e).id) + " ";
  for (PropertyInterface* p : iterate(graph->getObjectProperties())) {
    out += "\n" + p->getName() + ":" + p->getTypename() + ":";
    for (node n : graph->nodes()) out += "|" + p->getNodeStringValue(n);
    out += " /";
    for (edge e : graph->edges()) out += "|" + p->getEdgeStringValue(e);
  }
  return out;
}

// Reads both tables with the plain reader and builds the graph. Nodes come first, so if both texts
// are bad the error of the node table is the one reported.
std::string viaPlain(const std::string& nodes, const std::string* edges) {
  CsvTable nodeTable, edgeTable;
  ImportError error;
  for (auto [text, table, name] : {std::tuple{&nodes, &nodeTable, "nodes.csv"}, {edges, &edgeTable, "edges.csv"}}) {
    // Passes over an absent edge table and a table that was read; what follows handles a failure.
    if (text == nullptr || readCsvTable(*text, *table, error)) continue;
    // readCsvTable gets no file name, so it is filled in here to match the name the importer is
    // given in the tests.
    error.file = name;
    return describe(nullptr, error);
  }
  std::unique_ptr<Graph> graph(buildCsvGraph(nodeTable, "nodes.csv", edges ? &edgeTable : nullptr, "edges.csv", error));
  return describe(graph.get(), error);
}

// The same steps with the fast reader, which says only whether it took the text, not what was
// wrong. "declined" has no line break and no "error: " before it, so it equals no result of
// describe and a needless refusal fails the comparison. Both ways share buildCsvGraph, so a
// difference points to the tables.
std::string viaFast(const std::string& nodes, const std::string* edges) {
  CsvColumns nodeTable, edgeTable;
  ImportError error;
  if (!nodeTable.read(nodes) || (edges && !edgeTable.read(*edges))) return "declined";
  std::unique_ptr<Graph> graph(buildCsvGraph(nodeTable, "nodes.csv", edges ? &edgeTable : nullptr, "edges.csv", error));
  return describe(graph.get(), error);
}

// One pair of inputs for both readers. The expected cells are not written down, since the plain
// reader supplies them; only `declined` is stated.
struct Table {
  const char* name;
  std::string nodes;  // may hold a NUL
  const char* edges;  // null: no edge table
  bool declined;      // the fast reader leaves it to the plain one
};

// Prints the name, as the texts may hold control characters and invalid UTF-8.
void PrintTo(const Table& c, std::ostream* os) { *os << c.name; }

class FastAgainstPlain : public ::testing::TestWithParam<Table> {};

// Reads the node table and, if there is one, the edge table with both readers. They must agree on
// taking or refusing a text, and on the cells of a text they take.
TEST_P(FastAgainstPlain, ReadsTheSameCells) {
  const Table& c = GetParam();
  bool declined = false;
  const std::string edges = c.edges ? c.edges : "";
  for (const std::string* text : {&c.nodes, c.edges ? &edges : nullptr}) {
    if (text == nullptr) continue;
    CsvTable plain;
    CsvColumns fast;
    ImportError error;
    const bool plainRead = readCsvTable(*text, plain, error);
    EXPECT_EQ(fast.read(*text), plainRead) << error.toString();
    if (plainRead) {
      EXPECT_EQ(cellsOf(fast), cellsOf(plain));
    }
    // One refused table is enough: in BadEdgeTable the nodes read well and the edges do not.
    declined = declined || !plainRead;
  }
  // Holds the case to its flag, so that both readers changing their minds together does not pass
  // unnoticed.
  EXPECT_EQ(declined, c.declined);
}

// The plain reader's result is the measure. viaFast is compared only where the fast reader takes
// the text, but importCsvFromBytes in every case, so declined texts must still give the plain
// reader's error and place.
TEST_P(FastAgainstPlain, BuildsTheSameGraphOrNamesTheSameError) {
  const Table& c = GetParam();
  const std::string nodes = c.nodes;
  const std::string edges = c.edges ? c.edges : "";
  const std::string* edgeTable = c.edges ? &edges : nullptr;
  const std::string plain = viaPlain(nodes, edgeTable);
  if (!c.declined) {
    EXPECT_EQ(viaFast(nodes, edgeTable), plain);
  }
  ImportError error;
  std::unique_ptr<Graph> imported(importCsvFromBytes(nodes, "nodes.csv", edgeTable, "edges.csv", error));
  EXPECT_EQ(describe(imported.get(), error), plain);
}

// `declined` is about reading the text only. DuplicateId and UnknownTarget have it false: their
// cells read well, and an error can come only from building the graph. Nul passes its length, 11,
// because a string made from the bare literal would stop at the NUL. Surrogate holds ED A0 80, the
// encoding of U+D800, which UTF-8 forbids.
INSTANTIATE_TEST_SUITE_P(
    Tables, FastAgainstPlain,
    ::testing::Values(
        Table{"Plain", "id,a,m\n0,x,1.5\n1,y,2\n", "source,target\n0,1\n1,0\n", false},
        Table{"QuotedCommasAndQuotes", "id,a\n\"p,q\",\"say \"\"hi\"\"\"\nr,\"\"\n", "source,target\n\"p,q\",r\n",
              false},
        Table{"QuotedLineBreaks", "id,a\n1,\"two\nlines\"\n2,\"three\r\nlines\"\n", nullptr, false},
        Table{"CrLf", "id,a\r\n1,x\r\n2,y\r\n", "source,target\r\n1,2\r\n", false},
        Table{"CrOnly", "id,a\r1,x\r2,y", nullptr, false},
        Table{"NoFinalLineEnd", "id,a\n1,x\n2,\"y\"", nullptr, false},
        Table{"BlankLinesAndSpaces", "\n\n  id , a \n\n 1 ,\t x y \t\n   \n2,  \"  z \"  \n", nullptr, false},
        Table{"ByteOrderMark", "\xEF\xBB\xBFid,a\n1,x\n", nullptr, false},
        Table{"ShortAndEmptyRows", "id,a,b\n1\n2,,\n3,x\n,\n", nullptr, false},
        Table{"OverlongRow", "id,a\n1,x\n2,y,z\n", nullptr, false},
        Table{"QuotedNamesWithLineBreak", "\"i\nd\",a\n1,x\n", nullptr, false},
        Table{"EmptyAndDuplicateNames", "id,,a,a\n1,2,3,4\n", nullptr, false},
        Table{"DuplicateId", "id\na\nb\na\n", nullptr, false},
        Table{"DuplicatePlainNumberId", "id\n0\n1\n0\n", nullptr, false},
        Table{"EmptyIdBeforeDuplicate", "id\n5\n\n5\n\"\"\n5\n", nullptr, false},
        Table{"PlainNumbersOutOfOrder", "id,v\n7\n3\n0\n", "source,target\n3,7\n0,3\n7,7\n", false},
        Table{"NumbersWrittenOtherwise", "id\n007\n7\n+7\n", "source,target\n007,+7\n7,007\n", false},
        Table{"NumberNotAnId", "id\n1\n2\n", "source,target\n1,01\n", false},
        Table{"UnknownTarget", "id\na\nb\n", "source,target\na,b\nb,c\n", false},
        Table{"UnknownSourceAndTarget", "id\na\n", "source,target\nx,y\n", false},
        Table{"RowNumbersWithoutIdColumn", "name\na\nb\nc\n", "source,target\n2,0\n1,3\n", false},
        Table{"SharedColumnTypes", "id,w\na,1\nb,2\n", "w,source,target\nx,a,b\n", false},
        Table{"EdgeColumnsNamedLikeNodeOnes", "id,source\na,s\nb,t\n", "source,target,id\na,b,e1\n", false},
        Table{"NoSourceColumn", "id\na\n", "from,target\na,a\n", false},
        Table{"LabelColumn", "id,label\na,Alpha\nb,\n", nullptr, false},
        Table{"EmptyText", "", nullptr, false},
        Table{"OnlyBlankLines", "\n\r\n  \n", nullptr, false},
        Table{"QuoteInsideUnquoted", "id,a\n1,x\"y\n", nullptr, true},
        Table{"TextAfterClosingQuote", "id,a\n1,\"x\"y\n", nullptr, true},
        Table{"QuoteAfterClosingQuoteAndSpace", "id,a\n1,\"x\" \"\n", nullptr, true},
        Table{"UnclosedQuote", "id,a\n1,\"x\n2,y\n", nullptr, true},
        Table{"UnclosedAfterDoubledQuote", "id,a\n1,\"x\"\"", nullptr, true},
        Table{"BadUtf8", "id,a\n1,\xC3\x28\n", nullptr, true},
        Table{"Surrogate", "id,a\n1,\xED\xA0\x80\n", nullptr, true},
        Table{"Nul", std::string("id,a\n1,x\0y\n", 11), nullptr, true},
        Table{"BadEdgeTable", "id\na\n", "source,target\na,\"a\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Tables of a few megabytes: several runs of rows, read on several threads.
std::string generatedTable(size_t rows, unsigned seed, bool awkward) {
  // A fixed seed repeats the same table on each run, so a failure can be reproduced.
  std::mt19937 random(seed);
  std::string text = "id,name,value,note\n";
  for (size_t r = 0; r < rows; ++r) {
    // The row number is the id, so the ids run from 0 to rows - 1 without duplicates.
    text += std::to_string(r) + ",";
    // Picks the oddity of the row. With `awkward`, 0 quotes a cell with line breaks and doubled
    // quotes, 1 puts blanks around an empty quoted cell, 3 ends the row with CR LF and 4 adds
    // blank lines after it. Kind 2 leaves out the last cell in both modes.
    const unsigned kind = random() % 8;
    if (awkward && kind == 0)
      text += "\"line\nbreak, \"\"quoted\"\"\r\n" + std::to_string(random() % 100) + "\"";
    else if (awkward && kind == 1)
      text += "  \"\"  ";
    else
      text += "n" + std::to_string(random() % 1000);
    text += "," + std::to_string(random() % 100000) + "." + std::to_string(random() % 100);
    if (kind != 2) text += ",note " + std::to_string(random() % 7);
    text += awkward && kind == 3 ? "\r\n" : "\n";
    if (awkward && kind == 4) text += "\n \n";
  }
  return text;
}

// Ends are drawn from 0 to nodes - 1, the ids generatedTable writes for that many rows, so no edge
// names an unknown node. `nodes` must not be 0, as it is a divisor.
std::string generatedEdges(size_t rows, size_t nodes, unsigned seed) {
  std::mt19937 random(seed);
  std::string text = "source,target,weight\n";
  for (size_t r = 0; r < rows; ++r)
    text += std::to_string(random() % nodes) + "," + std::to_string(random() % nodes) + "," +
            std::to_string(random() % 10) + "\n";
  return text;
}

TEST(FastCsvReader, ReadsLargeTablesWithQuotedLineBreaksAsThePlainReaderDoes) {
  for (bool awkward : {false, true}) {
    const std::string nodes = generatedTable(150000, 7, awkward);
    // Demands more than 3 MiB, so that a smaller generator cannot quietly leave the text too short
    // to be split between threads.
    ASSERT_GT(nodes.size(), size_t(3) << 20);
    CsvTable plain;
    CsvColumns fast;
    ImportError error;
    ASSERT_TRUE(readCsvTable(nodes, plain, error)) << error.toString();
    ASSERT_TRUE(fast.read(nodes));
    EXPECT_EQ(cellsOf(fast), cellsOf(plain)) << "awkward " << awkward;
    // The 150000 matches the number of node rows above.
    const std::string edges = generatedEdges(200000, 150000, 9);
    EXPECT_EQ(viaFast(nodes, &edges), viaPlain(nodes, &edges));
  }
}

// A quote out of place early on makes every later split land inside what
// the fast reader takes for a quoted cell; it must still find the error.
TEST(FastCsvReader, DeclinesAQuoteOutOfPlaceFarFromTheError) {
  // substr(19) drops the generated header "id,name,value,note\n", 18 characters and the line
  // break, because this text has its own. The stray quote is the fourth character of the second
  // line, hence the 2 and 4 expected below.
  std::string nodes = "id,a\n0,x\"y\n" + generatedTable(150000, 3, false).substr(19);
  CsvColumns fast;
  EXPECT_FALSE(fast.read(nodes));
  ImportError error;
  // The fast reader only declines; the full import is what has to give the place of the error.
  std::unique_ptr<Graph> graph(importCsvFromBytes(nodes, "nodes.csv", nullptr, "", error));
  EXPECT_FALSE(graph);
  EXPECT_EQ(error.line, 2);
  EXPECT_EQ(error.column, 4);
}

TEST(FastCsvReader, NamesALateErrorWhereThePlainReaderDoes) {
  std::string nodes = generatedTable(150000, 5, true);
  // The generated ids end at 149999. The quoted line breaks and blank lines before this row make
  // its line number differ from its row number, and both readers have to count them alike.
  nodes += "149999,late\n";  // a duplicate id on the last line
  EXPECT_EQ(viaFast(nodes, nullptr), viaPlain(nodes, nullptr));
  // Equal texts alone would also pass if both ways failed for some other reason, so the reason is
  // checked too.
  EXPECT_NE(viaFast(nodes, nullptr).find("duplicate node id '149999'"), std::string::npos);
}

}  // namespace
}  // namespace mrv
