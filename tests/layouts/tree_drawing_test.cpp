// What each tree layout says about its drawing in the tree it records (so
// that the renderer draws links and places names for it), and how the
// layouts that fill or spread to their frame follow the frame's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/FrameAspect.h"
#include "core/Graph.h"
#include "core/LaidOutTree.h"
#include "core/PluginLister.h"
#include "core/Properties.h"

namespace mrv {
namespace {

using Drawing = LaidOutTree::Drawing;

class TreeDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> errors;
    PluginLister::loadPluginsFromDir(MORVANE_TEST_PLUGIN_DIR, &errors);
  }
  void TearDown() override { FrameAspect::set(FrameAspect::Default); }
};

// A tree in a subgraph, as the view lays it out: `groups` inner nodes under
// the root, each with `leaves` leaves.
struct Tree {
  std::unique_ptr<Graph> root{newGraph()};
  Graph* tree = root->addSubGraph("tree");
  std::vector<node> nodes;
  Tree(int groups, int leaves) {
    nodes.push_back(tree->addNode());
    for (int g = 0; g < groups; ++g) {
      const node group = tree->addNode();
      tree->addEdge(nodes[0], group);
      nodes.push_back(group);
      for (int l = 0; l < leaves; ++l) {
        nodes.push_back(tree->addNode());
        tree->addEdge(group, nodes.back());
      }
    }
  }
  bool layOut(const std::string& name) {
    std::string error;
    const bool general = name == "Geo Treemap" || name == "SunBurst";
    const bool done = general ? tree->applyAlgorithm(name, error)
                              : tree->applyPropertyAlgorithm(name, root->getProperty<LayoutProperty>("viewLayout"),
                                                             error);
    EXPECT_TRUE(done) << name << ": " << error;
    return done;
  }
  Coord at(node n) const { return tree->getProperty<LayoutProperty>("viewLayout")->getNodeValue(n); }
  Size sizeOf(node n) const { return tree->getProperty<SizeProperty>("viewSize")->getNodeValue(n); }
  // The box of the node positions.
  void extent(double& width, double& height) const {
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (node n : nodes) {
      const Coord c = at(n);
      x0 = std::min(x0, double(c.getX())), x1 = std::max(x1, double(c.getX()));
      y0 = std::min(y0, double(c.getY())), y1 = std::max(y1, double(c.getY()));
    }
    width = x1 - x0, height = y1 - y0;
  }
};

TEST_F(TreeDrawing, EveryLayoutRecordsHowItDrawsTheHierarchy) {
  struct Case {
    const char* layout;
    Drawing drawing;
  };
  for (const Case& c : {Case{"Squarified Tree Map", Drawing::SpaceFilling}, Case{"Geo Treemap", Drawing::SpaceFilling},
                        Case{"SunBurst", Drawing::SpaceFilling}, Case{"Bubble Tree", Drawing::Nested},
                        Case{"Improved Walker", Drawing::LinksLeftToRight}, Case{"Tree Radial", Drawing::LinksRadial}}) {
    Tree t(3, 4);
    ASSERT_TRUE(t.layOut(c.layout));
    const std::shared_ptr<const LaidOutTree> record = findLaidOutTree(t.root.get());
    ASSERT_NE(record, nullptr) << c.layout;
    EXPECT_EQ(int(record->drawing), int(c.drawing)) << c.layout;
    EXPECT_EQ(drawsLinks(record->drawing), c.drawing == Drawing::LinksLeftToRight || c.drawing == Drawing::LinksRadial);
  }
}

TEST_F(TreeDrawing, TheTreeMapTakesTheFramesShapeAtOneArea) {
  double firstArea = 0;
  for (double aspect : {4.0 / 3.0, 0.5, 1.6, 3.0}) {
    FrameAspect::set(aspect);
    Tree t(3, 5);
    ASSERT_TRUE(t.layOut("Squarified Tree Map"));
    const Size root = t.sizeOf(t.nodes[0]);
    EXPECT_NEAR(root.getW() / root.getH(), aspect, 1e-5 * aspect) << aspect;
    const double area = double(root.getW()) * root.getH();
    if (firstArea == 0) firstArea = area;
    EXPECT_NEAR(area, firstArea, 1e-5 * firstArea) << aspect;
  }
}

TEST_F(TreeDrawing, TheTidyTreeSpreadsItsLevelsToAWideFrameButNeverSqueezesThem) {
  // Five groups of eight leaves: a drawing taller than wide at the least
  // level gaps.
  auto shape = [](double aspect, double& width, double& height) {
    FrameAspect::set(aspect);
    Tree t(5, 8);
    ASSERT_TRUE(t.layOut("Improved Walker"));
    t.extent(width, height);
  };
  double narrowWidth, narrowHeight, wideWidth, wideHeight, tallWidth, tallHeight;
  shape(0.05, tallWidth, tallHeight);
  shape(1.0, narrowWidth, narrowHeight);
  shape(2.0, wideWidth, wideHeight);
  // The levels run across; the leaves stack up: the same height in all.
  EXPECT_NEAR(wideHeight, tallHeight, 1e-6 * tallHeight);
  EXPECT_NEAR(narrowHeight, tallHeight, 1e-6 * tallHeight);
  EXPECT_GT(narrowWidth, 1.5 * tallWidth) << "spread for a square frame";
  EXPECT_NEAR(wideWidth / narrowWidth, 2.0, 1e-6) << "twice as wide for a frame twice as wide";
  EXPECT_LT(wideWidth / wideHeight, 2.0) << "room left for the last level's names";
  EXPECT_GT(wideWidth / wideHeight, 1.5);
}

TEST_F(TreeDrawing, TheTidyTreesLevelsStayCloseEnoughToReadAcrossInAWideFrame) {
  // A star of 4000 leaves in a wide frame would ask for levels thousands of
  // names apart; a reader zoomed in to the leaves' names would never see a
  // parent and its children together.
  FrameAspect::set(2.0);
  Tree t(1, 4000);
  ASSERT_TRUE(t.layOut("Improved Walker"));
  const double gap = t.at(t.nodes[2]).getX() - t.at(t.nodes[1]).getX();
  EXPECT_GT(gap, 10.0);
  EXPECT_LE(gap, 200.0 + 1e-3);
}

}  // namespace
}  // namespace mrv
