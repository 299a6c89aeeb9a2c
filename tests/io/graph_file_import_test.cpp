// The importer is chosen by the file's extension.
#include "io/GraphFileImport.h"

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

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
  test::ScratchDir dir;
  test::writeText(dir.file(GetParam().name), GetParam().content);
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphFile(dir.file(GetParam().name), error));
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_EQ(graph->numberOfNodes(), GetParam().expectedNodes);
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, GraphFileExtension,
    ::testing::Values(ExtensionCase{"g.graphml", "<graphml><graph><node id=\"a\"/></graph></graphml>", 1},
                      ExtensionCase{"g.XML", "<graphml><graph><node id=\"a\"/><node id=\"b\"/></graph></graphml>", 2},
                      ExtensionCase{"g.csv", "id\na\nb\nc\n", 3},
                      ExtensionCase{"g.Json", "{\"nodes\": [{}, {}, {}, {}]}", 4}),
    [](const ::testing::TestParamInfo<ExtensionCase>& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

TEST(GraphFileImport, AnUnknownExtensionIsAnError) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphFile("graph.gml", error));
  EXPECT_FALSE(graph);
  EXPECT_EQ(error.file, "graph.gml");
  EXPECT_NE(error.message.find("'.gml'"), std::string::npos) << error.message;
}

}  // namespace
}  // namespace mrv
