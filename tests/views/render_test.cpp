// End to end: the view's library and the host's layouts loaded through the
// registry, a view opened on a small graph for every way of deriving the tree
// and every layout, and a picture rendered offscreen that shows the tree.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ViewTestSupport.h"

namespace mrv::test {
namespace {

// Fifteen nodes: a binary tree (for "use graph relation"), two attributes,
// two subgraphs with one nested in each, and a measure.
Graph* smallWorld() {
  Graph* g = labelledGraph(15);
  g->setName("world");
  const std::vector<node> n = g->nodes();
  for (unsigned int i = 1; i < 15; ++i) g->addEdge(n[(i - 1) / 2], n[i]);
  StringProperty* continent = g->getProperty<StringProperty>("continent");
  StringProperty* country = g->getProperty<StringProperty>("country");
  DoubleProperty* population = g->getProperty<DoubleProperty>("population");
  for (unsigned int i = 0; i < 15; ++i) {
    continent->setNodeValue(n[i], i % 2 == 0 ? "Europe" : "Asia");
    country->setNodeValue(n[i], "c" + std::to_string(i % 5));
    population->setNodeValue(n[i], 1.0 + i);
  }
  Graph* west = g->addSubGraph("west");
  Graph* east = g->addSubGraph("east");
  for (unsigned int i = 0; i < 15; ++i) (i < 8 ? west : east)->addNode(n[i]);
  Graph* coast = west->addSubGraph("coast");
  for (unsigned int i = 0; i < 4; ++i) coast->addNode(n[i]);
  Graph* hills = west->addSubGraph("hills");
  for (unsigned int i = 4; i < 8; ++i) hills->addNode(n[i]);
  return g;
}

using RenderCase = std::tuple<int, std::string>;

class Render : public PluginFolderTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(Render, ThePictureShowsTheTree) {
  const auto [hierarchyType, layout] = GetParam();
  ASSERT_TRUE(PluginLister::pluginExists(layout)) << "host layout missing";
  Graph* g = smallWorld();
  {
    OpenView v(g);
    v.configure({hierarchyType, layout, {"continent", "country"}, false});
    v.chooseMeasure("population");
    ASSERT_GT(v.tree()->numberOfNodes(), 0u);
    const int width = 320;
    const int height = 240;
    const QImage picture = v.glWidget()->createPicture(width, height, true);
    ASSERT_EQ(picture.width(), width);
    ASSERT_EQ(picture.height(), height);
    const Color bg = v.composite()->getRenderingParametersPointer()->getBackgroundColor();
    const QRgb background = qRgb(bg.r, bg.g, bg.b);
    int drawn = 0;
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        if ((picture.pixel(x, y) & 0xffffff) == (background & 0xffffff)) continue;
        ++drawn;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    // The fitted tree spreads over the picture: many pixels, far apart (a
    // node-link drawing of a dozen nodes is mostly background).
    EXPECT_GT(drawn, 200) << "only " << drawn << " pixels drawn";
    EXPECT_GT(std::max(right - left, bottom - top), width / 2) << "drawn pixels all in one corner";
  }
  delete g;
}

INSTANTIATE_TEST_SUITE_P(EveryHierarchyAndLayout, Render,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values(std::string("Squarified Tree Map"),
                                                              std::string("Geo Treemap"), std::string("SunBurst"),
                                                              std::string("Bubble Tree"),
                                                              std::string("Improved Walker"),
                                                              std::string("Tree Radial"))),
                         [](const ::testing::TestParamInfo<RenderCase>& info) {
                           std::string name = "type" + std::to_string(std::get<0>(info.param)) + "_" +
                                              std::get<1>(info.param);
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace mrv::test
