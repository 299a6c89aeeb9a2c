// Files that must not import: each gives an error naming the file, the line
// and column, and the reason, and returns no graph (LeakSanitizer runs check
// that nothing half-built is left).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "io/CsvImport.h"
#include "io/DataSetJson.h"
#include "io/GraphMLImport.h"
#include "io/NodeLinkJsonImport.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

// Imports broken GraphML, CSV and node-link JSON files from the "bad" test data folder and checks
// the file, line, column and reason of the error. One parameterised test serves a table per
// format, with importBad choosing the importer. Separate tests build deeply nested texts in memory
// to reach the depth limits, and one asks for a file that does not exist. Data set files have
// their own table, because readDataSetFile reports its error as a single string. The expected
// places depend on the exact bytes of the data files, so an edit there needs one here.
enum class Format { GraphML, Csv, NodeLink };

struct BadFile {
  Format format;
  const char* file;
  const char* edges;  // CSV edge table, or null
  int line, column;
  const char* reason;  // part of the message
};

// GoogleTest prints the parameter of a failing case with this, so the report shows the file name.
std::ostream& operator<<(std::ostream& out, const BadFile& c) { return out << c.file; }

// Cuts at the first dot, "truncated.graphml" to "truncated", since GoogleTest allows no dots in
// test names. Without a dot, find gives npos and the whole name stays.
std::string stemOf(const char* file) {
  const std::string name = file;
  return name.substr(0, name.find('.'));
}

// Two CSV cases share a node table, so the edge table names them apart.
std::string badFileName(const ::testing::TestParamInfo<BadFile>& info) {
  std::string name = stemOf(info.param.file);
  // nodes_ab.csv with edges_no_target.csv becomes "nodes_ab_edges_no_target".
  if (info.param.edges) name += "_" + stemOf(info.param.edges);
  return name;
}

// NodeLink takes the default branch, so each path returns a graph or null, owned by the caller.
// Both file names are looked up under "bad/".
Graph* importBad(const BadFile& c, ImportError& error) {
  const std::string path = test::ioDataPath(std::string("bad/") + c.file);
  switch (c.format) {
    case Format::GraphML:
      return importGraphML(path, error);
    case Format::Csv:
      return importCsv(path, c.edges ? test::ioDataPath(std::string("bad/") + c.edges) : "", error);
    default:
      return importNodeLinkJson(path, error);
  }
}

class BadFileImport : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileImport, FailsWithFileLineColumnAndReason) {
  const BadFile& c = GetParam();
  ImportError error;
  std::unique_ptr<Graph> graph(importBad(c, error));
  EXPECT_FALSE(graph);
  const std::string expectedFile = test::ioDataPath(std::string("bad/") + (c.edges ? c.edges : c.file));
  // Decides which table the error has to name. An edge file whose name starts with "edges" is
  // expected to be the faulty one; a case with a good edge table and a bad node table needs
  // another name for its edge file.
  const bool errorInEdges = c.edges && std::string(c.edges).find("edges") == 0;
  EXPECT_EQ(error.file, errorInEdges ? expectedFile : test::ioDataPath(std::string("bad/") + c.file));
  EXPECT_EQ(error.line, c.line) << error.toString();
  EXPECT_EQ(error.column, c.column) << error.toString();
  EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.toString();
}

// The values after the file are the CSV edge table, null here, then the line, the column and a
// part of the message. The file stem becomes the test name, so a file can stand only once in a
// table.
INSTANTIATE_TEST_SUITE_P(
    GraphML, BadFileImport,
    ::testing::Values(BadFile{Format::GraphML, "truncated.graphml", nullptr, 5, 1, "Premature end of document"},
                      BadFile{Format::GraphML, "wrong_type.graphml", nullptr, 4, 32, "'abc' is not a double value"},
                      BadFile{Format::GraphML, "unknown_node.graphml", nullptr, 4, 5, "unknown node 'nowhere'"},
                      BadFile{Format::GraphML, "duplicate_node.graphml", nullptr, 4, 5, "duplicate node id 'a'"},
                      BadFile{Format::GraphML, "not_utf8.graphml", nullptr, 3, 18, "invalid UTF-8"},
                      BadFile{Format::GraphML, "unknown_key.graphml", nullptr, 4, 18, "unknown key 'nokey'"},
                      BadFile{Format::GraphML, "not_graphml.graphml", nullptr, 1, 1, "not a GraphML file"},
                      BadFile{Format::GraphML, "bad_default.graphml", nullptr, 2, 57, "default 'red'"},
                      BadFile{Format::GraphML, "unknown_attr_type.graphml", nullptr, 2, 3,
                              "unknown attr.type 'complex'"},
                      BadFile{Format::GraphML, "two_graphs.graphml", nullptr, 3, 3, "more than one top-level"},
                      // The edge waits for node b; its value is still checked where it stands.
                      BadFile{Format::GraphML, "late_edge_wrong_type.graphml", nullptr, 5, 47,
                              "'1.5' is not a int value"}),
    badFileName);

// The edge cases share a good node table and expect the place within the edge table: 3:3 is the
// third line of edges_unknown_node.csv.
INSTANTIATE_TEST_SUITE_P(
    Csv, BadFileImport,
    ::testing::Values(BadFile{Format::Csv, "broken_quote.csv", nullptr, 2, 8, "malformed quoting"},
                      BadFile{Format::Csv, "unclosed_quote.csv", nullptr, 3, 3, "quoted field not closed"},
                      BadFile{Format::Csv, "extra_cells.csv", nullptr, 3, 5, "row has 3 cells"},
                      BadFile{Format::Csv, "duplicate_id.csv", nullptr, 4, 1, "duplicate node id 'a'"},
                      BadFile{Format::Csv, "duplicate_after_multiline.csv", nullptr, 4, 1, "duplicate node id '1'"},
                      BadFile{Format::Csv, "empty_id.csv", nullptr, 3, 1, "empty node id"},
                      BadFile{Format::Csv, "not_utf8.csv", nullptr, 2, 6, "invalid UTF-8"},
                      BadFile{Format::Csv, "nul_in_field.csv", nullptr, 2, 4, "NUL character"},
                      BadFile{Format::Csv, "empty.csv", nullptr, 1, 1, "empty table"},
                      BadFile{Format::Csv, "nodes_ab.csv", "edges_unknown_node.csv", 3, 3, "unknown node 'zzz'"},
                      BadFile{Format::Csv, "nodes_ab.csv", "edges_no_target.csv", 1, 1, "no 'target' column"}),
    badFileName);

// Stems such as duplicate_id and not_utf8 also occur in the CSV table; the instantiation prefix
// keeps the test names apart.
INSTANTIATE_TEST_SUITE_P(
    NodeLink, BadFileImport,
    ::testing::Values(BadFile{Format::NodeLink, "truncated.json", nullptr, 1, 21, "unexpected end of input"},
                      BadFile{Format::NodeLink, "node_not_object.json", nullptr, 3, 3, "node 1 is not an object"},
                      BadFile{Format::NodeLink, "duplicate_id.json", nullptr, 2, 12, "duplicate node id \"a\""},
                      BadFile{Format::NodeLink, "unknown_link_node.json", nullptr, 3, 12,
                              "names the unknown node \"1\" as target"},
                      BadFile{Format::NodeLink, "not_utf8.json", nullptr, 1, 23, "invalid UTF-8"},
                      BadFile{Format::NodeLink, "missing_nodes.json", nullptr, 1, 1, "no \"nodes\" array"},
                      BadFile{Format::NodeLink, "link_without_target.json", nullptr, 1, 34, "has no \"target\""},
                      BadFile{Format::NodeLink, "link_not_object.json", nullptr, 2, 40, "link 1 is not an object"}),
    badFileName);

TEST(BadInput, GraphMLNestedDeeperThanTheLimitIsRefused) {
  std::string text = "<graphml>";
  // The elements are never closed, so the text is also truncated. The depth error has to come
  // first, when an element opens, and not after the reader has gone through the rest.
  for (int i = 0; i < 100000; ++i) text += "<x>";
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphMLFromBytes(text, "deep.graphml", error));
  EXPECT_FALSE(graph);
  // <graphml> and 999 <x> are open; the 1000th <x> starts after 9 + 999 * 3 characters.
  EXPECT_EQ(error.toString(), "deep.graphml:1:3007: elements nested deeper than 1000 levels");
}

TEST(BadInput, GraphMLSubgraphsNestedDeeperThanTheLimitAreRefused) {
  std::string text = "<graphml><graph>";
  // Each round opens two elements, a node and the graph inside it, 100002 with the outer pair. The
  // ids n0, n1 and so on differ, so that a duplicate id cannot be the reason for the refusal.
  for (int i = 0; i < 50000; ++i) text += "<node id=\"n" + std::to_string(i) + "\"><graph>";
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphMLFromBytes(text, "deep.graphml", error));
  EXPECT_FALSE(graph);
  EXPECT_NE(error.message.find("nested deeper than 1000"), std::string::npos) << error.toString();
}

TEST(BadInput, NodeLinkNestedDeeperThanTheLimitIsRefused) {
  ImportError error;
  std::unique_ptr<Graph> graph(importNodeLinkJsonFromBytes(std::string(100000, '['), "deep.json", error));
  EXPECT_FALSE(graph);
  // 512 arrays may be open at once; the 513th '[' stands at column 513 and is refused there,
  // before the end of the input can matter.
  EXPECT_EQ(error.toString(), "deep.json:1:513: arrays and objects nested deeper than 512 levels");
}

// With no file to read there is no place to check, only the file name and the reason.
TEST(BadInput, AMissingFileNamesItself) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphML(test::ioDataPath("bad/no_such_file.graphml"), error));
  EXPECT_FALSE(graph);
  EXPECT_EQ(error.file, test::ioDataPath("bad/no_such_file.graphml"));
  EXPECT_NE(error.message.find("cannot read the file"), std::string::npos);
}

// A data set case gives the text that must follow the path directly. A syntax error continues with
// line and column, as in ":2:11:", while an error about a value gives the keys that lead to it, as
// in ": at a.b:".
struct BadDataSetFile {
  const char* file;
  const char* place;  // what follows "FILE" in the message
};

// Failing cases are shown by file name here too.
std::ostream& operator<<(std::ostream& out, const BadDataSetFile& c) { return out << c.file; }

class BadDataSetFileRead : public ::testing::TestWithParam<BadDataSetFile> {};

TEST_P(BadDataSetFileRead, FailsNamingTheFileAndThePlace) {
  const std::string path = test::ioDataPath(std::string("bad/") + GetParam().file);
  DataSet data;
  std::string error;
  EXPECT_FALSE(readDataSetFile(path, data, error));
  // rfind with position 0 can match only at the very start, so this asks whether the error begins
  // with the path and the place.
  EXPECT_EQ(error.rfind(path + GetParam().place, 0), 0u) << error;
  // A failed read must leave nothing in `data`, not even members that came before the bad one.
  EXPECT_TRUE(data.empty());
}

// These stems already make valid, distinct test names, so stemOf is enough.
INSTANTIATE_TEST_SUITE_P(
    DataSet, BadDataSetFileRead,
    ::testing::Values(BadDataSetFile{"dataset_unknown_type.json", ": at a.b: unknown \"@type\" 'matrix'"},
                      BadDataSetFile{"dataset_untyped_array.json", ": at list: an array"},
                      BadDataSetFile{"dataset_bad_color.json", ": at view.c: [300,0,0] is not a value of type"},
                      BadDataSetFile{"dataset_not_object.json", ": the document must be a JSON object"},
                      BadDataSetFile{"dataset_syntax.json", ":2:11: syntax error"},
                      BadDataSetFile{"dataset_extra_member.json", ": at a: a typed value"},
                      BadDataSetFile{"dataset_null.json", ": at n: null"}),
    [](const ::testing::TestParamInfo<BadDataSetFile>& info) { return stemOf(info.param.file); });

}  // namespace
}  // namespace mrv
