// The importer is chosen by the file's content, else by its extension.
#include "io/GraphFileImport.h"

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

// `name` is both the name of the file to write and, with its dot replaced, the name of the test.
struct ExtensionCase {
  const char* name;
  const char* content;
  unsigned int expectedNodes;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.name; }

class GraphFileExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(GraphFileExtension, PicksTheFormat) {
  // Each test writes into a scratch directory of its own, so cases that use the same file name do
  // not meet.
  test::ScratchDir dir;
  test::writeText(dir.file(GetParam().name), GetParam().content);
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphFile(dir.file(GetParam().name), error));
  // A wrong choice of importer can show as a failure here or as a wrong count below, which is why
  // the cases differ in their number of nodes.
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_EQ(graph->numberOfNodes(), GetParam().expectedNodes);
}

// "g.XML" and "g.Json" show that the case of the extension does not matter. The CSV text gives 3
// nodes because its first line, "id", is the header and not a row. The JSON nodes are empty
// objects, so four nodes come without any id or label.
INSTANTIATE_TEST_SUITE_P(
    Extensions, GraphFileExtension,
    ::testing::Values(ExtensionCase{"g.graphml", "<graphml><graph><node id=\"a\"/></graph></graphml>", 1},
                      ExtensionCase{"g.XML", "<graphml><graph><node id=\"a\"/><node id=\"b\"/></graph></graphml>", 2},
                      ExtensionCase{"g.csv", "id\na\nb\nc\n", 3},
                      ExtensionCase{"g.Json", "{\"nodes\": [{}, {}, {}, {}]}", 4}),
    [](const ::testing::TestParamInfo<ExtensionCase>& info) {
      std::string name = info.param.name;
      // gtest accepts letters, digits and underscores in a test name, so "g.csv" becomes "g_csv".
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

// The content decides where it can: a file named for one format that holds
// another is read as what it holds.
TEST_P(GraphFileExtension, ContentBeatsAMisleadingName) {
  const std::string content = GetParam().content;
  // Searching backwards from position 0 can match just at the start, so this is a test for a
  // prefix. The CSV case is skipped because neither its content nor the name "graph.txt" used
  // below would tell its format.
  if (content.rfind("id\n", 0) == 0) GTEST_SKIP() << "a CSV table has no signature of its own";
  test::ScratchDir dir;
  test::writeText(dir.file("graph.txt"), content);
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphFile(dir.file("graph.txt"), error));
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_EQ(graph->numberOfNodes(), GetParam().expectedNodes);
}

// A second instantiation of the same suite needs a prefix of its own. Both TEST_P bodies run for
// both tables, wherever they stand in the file, as gtest combines them when it starts. So these
// four formats are also read from "graph.txt", where "graph {" and "graph [" must be told apart by
// the bracket.
INSTANTIATE_TEST_SUITE_P(
    NewFormats, GraphFileExtension,
    ::testing::Values(ExtensionCase{"g.gexf", "<gexf><graph><nodes><node id=\"a\"/></nodes></graph></gexf>", 1},
                      ExtensionCase{"g.gv", "digraph { a -> b }", 2}, ExtensionCase{"g.dot", "graph { a b c }", 3},
                      ExtensionCase{"g.gml", "graph [ node [ id 1 ] node [ id 2 ] ]", 2}),
    [](const ::testing::TestParamInfo<ExtensionCase>& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

TEST(GraphFileImport, AFileOfNoKnownFormatSaysWhatWasExpected) {
  test::ScratchDir dir;
  // The words match no format's opening and ".txt" names none, so both ways of choosing an
  // importer fail.
  test::writeText(dir.file("notes.txt"), "just some words\n");
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphFile(dir.file("notes.txt"), error));
  EXPECT_FALSE(graph);
  EXPECT_EQ(error.file, dir.file("notes.txt"));
  // The message has to list all six formats, so a user learns what could have been given.
  for (const char* expected : {"GraphML", "GEXF", "DOT", "GML", "JSON", "CSV"})
    EXPECT_NE(error.message.find(expected), std::string::npos) << error.message;
  // The error has to fit on one line, with no line break in the path, the place or the message.
  EXPECT_EQ(error.toString().find('\n'), std::string::npos);
}

TEST(GraphFileImport, AMissingFileSaysSo) {
  ImportError error;
  // The extension names a known format, yet the error has to be about reading the file and not
  // about its format or its syntax.
  std::unique_ptr<Graph> graph(importGraphFile("no/such/graph.gml", error));
  EXPECT_FALSE(graph);
  EXPECT_EQ(error.file, "no/such/graph.gml");
  EXPECT_NE(error.message.find("cannot read"), std::string::npos) << error.message;
}

}  // namespace
}  // namespace mrv
