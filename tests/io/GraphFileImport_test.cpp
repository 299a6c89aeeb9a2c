// The importer is chosen by the file's extension.
#include "io/GraphFileImport.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

// Imports small graphs through importGraphFile under several file names and checks that the
// extension picks the reader. Each parameter case is written to a scratch folder under its own
// name and imported from there; the expected node counts, 1 to 4, differ from case to case. An
// unknown extension is tested apart, and its error must name both the file and the extension.
struct ExtensionCase {
  const char* name;
  const char* content;
  unsigned int expectedNodes;
};

class GraphFileExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(GraphFileExtension, PicksTheFormat) {
  test::ScratchDir dir;
  test::writeText(dir.file(GetParam().name), GetParam().content);
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphFile(dir.file(GetParam().name), error));
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_EQ(graph->numberOfNodes(), GetParam().expectedNodes);
}

// "g.XML" and "g.Json" carry capitals, so the match on the extension has to ignore case.
INSTANTIATE_TEST_SUITE_P(
    Extensions, GraphFileExtension,
    ::testing::Values(ExtensionCase{"g.graphml", "<graphml><graph><node id=\"a\"/></graph></graphml>", 1},
                      ExtensionCase{"g.XML", "<graphml><graph><node id=\"a\"/><node id=\"b\"/></graph></graphml>", 2},
                      ExtensionCase{"g.csv", "id\na\nb\nc\n", 3},
                      ExtensionCase{"g.Json", "{\"nodes\": [{}, {}, {}, {}]}", 4}));

TEST(GraphFileImport, AnUnknownExtensionIsAnError) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphFile("graph.gml", error));
  EXPECT_FALSE(graph);
  EXPECT_EQ(error.file, "graph.gml");
  EXPECT_NE(error.message.find("'.gml'"), std::string::npos) << error.message;
}

}  // namespace
}  // namespace mrv
