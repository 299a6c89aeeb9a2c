// Deep input that must work or be refused cleanly, never overflow the stack:
// a path of a million nodes under each of the layouts that the view tests do
// not already run on it, and a GraphML file whose subgraphs nest a hundred
// thousand deep, read from disk as the application reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "ReliabilitySupport.h"
#include "io/GraphFileImport.h"
#include "io/GraphMLImport.h"
#include "io/ImportError.h"

namespace mrv::test {
namespace {

class DeepInput : public PluginFolderTest {};

Graph* path(unsigned int count) {
  Graph* g = newGraph();
  g->addNodes(count);
  const std::vector<node> n = g->nodes();
  g->reserveEdges(count - 1);
  for (unsigned int i = 0; i + 1 < count; ++i) g->addEdge(n[i], n[i + 1]);
  return g;
}

bool isFinite(const Coord& c) { return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z); }

// "Improved Walker" and "Squarified Tree Map" run on this path in the view
// tests; these are the other four. The space-filling ones nest a cell per
// level, so every node gets an outline; the others place the two ends apart.
struct PathCase {
  const char* layout;
  bool outlines;
};

// Names the case in the test's name, in place of the struct's bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.layout; }

class MillionNodePath : public DeepInput, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MillionNodePath, IsLaidOutWhole) {
  const unsigned int count = 1000000;
  std::unique_ptr<Graph> g(path(count));
  View* view = openView(g.get(), {2, GetParam().layout});
  ASSERT_NE(view, nullptr);
  Graph* working = shown(view);
  ASSERT_NE(working, nullptr);
  Graph* tree = treeOf(view);
  ASSERT_EQ(tree->numberOfNodes(), count);
  ASSERT_EQ(tree->numberOfEdges(), count - 1);

  LayoutProperty* layout = working->getProperty<LayoutProperty>("viewLayout");
  size_t notFinite = 0;
  for (node n : working->nodes()) notFinite += !isFinite(layout->getNodeValue(n));
  EXPECT_EQ(notFinite, 0u);
  const node first = tree->getSource();
  const node last = working->nodes().back();
  if (GetParam().outlines) {
    CoordVectorProperty* outline = working->getProperty<CoordVectorProperty>("viewPolygonCoords");
    size_t without = 0;
    for (node n : working->nodes()) without += outline->getNodeValue(n).size() < 3;
    EXPECT_EQ(without, 0u);
  } else {
    // Nested glyphs (a bubble around its only child) may share a centre,
    // never a centre and a size.
    SizeProperty* size = working->getProperty<SizeProperty>("viewSize");
    EXPECT_TRUE(layout->getNodeValue(first) != layout->getNodeValue(last) ||
                size->getNodeValue(first) != size->getNodeValue(last));
  }
  closeView(view);
}

INSTANTIATE_TEST_SUITE_P(OtherLayouts, MillionNodePath,
                         ::testing::Values(PathCase{"Geo Treemap", true}, PathCase{"SunBurst", true},
                                           PathCase{"Bubble Tree", false}, PathCase{"Tree Radial", false}),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                           std::string name = info.param.layout;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name;
                         });

// Well-formed: every <graph> is closed again, so only the depth is wrong.
std::string subgraphsNested(int depth) {
  std::string text = "<?xml version=\"1.0\"?>\n<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n";
  text += "<graph id=\"G\" edgedefault=\"directed\">\n";
  for (int i = 0; i < depth; ++i) text += "<node id=\"s" + std::to_string(i) + "\"><graph id=\"g" + std::to_string(i) + "\">\n";
  text += "<node id=\"leaf\"/>\n";
  for (int i = 0; i < depth; ++i) text += "</graph></node>\n";
  text += "</graph>\n</graphml>\n";
  return text;
}

TEST_F(DeepInput, AGraphMLFileNestedAHundredThousandDeepIsRefused) {
  const std::string file = ::testing::TempDir() + "deep_subgraphs.graphml";
  {
    std::ofstream out(file, std::ios::binary);
    out << subgraphsNested(100000);
  }
  for (const char* how : {"as GraphML", "by its extension"}) {
    SCOPED_TRACE(how);
    ImportError error;
    std::unique_ptr<Graph> graph(std::string(how) == "as GraphML" ? importGraphML(file, error)
                                                                   : importGraphFile(file, error));
    EXPECT_EQ(graph, nullptr);
    EXPECT_EQ(error.file, file);
    EXPECT_GT(error.line, 3);  // past the opening lines, where the depth runs out
    EXPECT_NE(error.message.find("nested deeper than"), std::string::npos) << error.toString();
  }
  std::remove(file.c_str());
}

}  // namespace
}  // namespace mrv::test
