// The host's layouts and edge bundling as the view calls them: by name,
// through the registry, on tree subgraphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <tuple>

#include "core/Algorithm.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"
#include "core/Shapes.h"

namespace mrv {
namespace {

class RegisteredAlgorithms : public ::testing::Test {
 protected:
  // gtest calls this once, before the suite's first test. A plugin that did not load shows up
  // later as a name the registry does not know.
  static void SetUpTestSuite() {
    std::vector<std::string> errors;
    PluginLister::loadPluginsFromDir(MORVANE_TEST_PLUGIN_DIR, &errors);
  }
};

// A tree inside a subgraph of a larger root, as the view builds it: the root
// graph holds other nodes too.
struct TreeInSubgraph {
  // Members are initialised in the order they are declared, so root has to stay ahead of tree,
  // which is made from it. tree is a plain pointer into what root holds and must not be used once
  // this struct is gone.
  std::unique_ptr<Graph> root{newGraph()};
  Graph* tree = root->addSubGraph("tree");
  std::vector<node> nodes;

  // Entry i is the index of node i's parent, or a negative number for none. A parent must come
  // before its child, since nodes[parents[i]] is read while the vector is still growing. Several
  // negative entries give a forest and an empty list an empty subgraph; the refusal test uses
  // both.
  explicit TreeInSubgraph(const std::vector<int>& parents) {
    // Being the first node made, this is the one PropertyLayoutsPlaceEveryTreeNodeAndOnlyThose
    // reads back as node(0), so it has to stay ahead of the loop.
    root->addNode();  // a node outside the tree
    for (size_t i = 0; i < parents.size(); ++i) {
      nodes.push_back(tree->addNode());
      if (parents[i] >= 0) tree->addEdge(nodes[parents[i]], nodes[i]);
    }
  }
};

// Node i hangs under (i - 1) / 2, so 5 and 6 both hang under 2. Depth 4 gives 2^5 - 1 = 31 nodes
// and depth 0 a lone root.
std::vector<int> completeBinary(int depth) {
  std::vector<int> parents{-1};
  for (int i = 1; i < (1 << (depth + 1)) - 1; ++i) parents.push_back((i - 1) / 2);
  return parents;
}

// Each node picks its parent evenly among the nodes before it, which keeps parents ahead of
// children. The generator gives the same numbers everywhere for a given seed, but the standard
// leaves the distribution's mapping to the library, so a test should not rely on one exact tree.
std::vector<int> randomTree(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<int> parents{-1};
  for (int i = 1; i < count; ++i) parents.push_back(std::uniform_int_distribution<int>(0, i - 1)(random));
  return parents;
}

// Run through applyPropertyAlgorithm, which is handed the layout property to fill.
const char* const PropertyLayouts[] = {"Squarified Tree Map", "Bubble Tree", "Improved Walker", "Tree Radial"};
// Run through applyAlgorithm, which takes no result property; these write their own properties on
// the tree subgraph.
const char* const GeneralLayouts[] = {"Geo Treemap", "SunBurst"};

TEST_F(RegisteredAlgorithms, AreRegisteredWithTheirKinds) {
  for (const char* name : PropertyLayouts) {
    // Asserted first, so that an unknown name ends the test before pluginInformation is asked for
    // it. The pointer form of dynamic_cast below gives null, and does not throw, when the kind is
    // wrong.
    ASSERT_TRUE(PluginLister::pluginExists(name)) << name;
    EXPECT_NE(dynamic_cast<const LayoutAlgorithm*>(&PluginLister::pluginInformation(name)), nullptr) << name;
  }
  for (const char* name : {"Geo Treemap", "SunBurst", "Edge bundling"}) {
    ASSERT_TRUE(PluginLister::pluginExists(name)) << name;
    const Plugin& info = PluginLister::pluginInformation(name);
    EXPECT_NE(dynamic_cast<const Algorithm*>(&info), nullptr) << name;
    EXPECT_EQ(dynamic_cast<const PropertyAlgorithm*>(&info), nullptr) << name;
  }
}

TEST_F(RegisteredAlgorithms, PropertyLayoutsPlaceEveryTreeNodeAndOnlyThose) {
  for (const char* name : PropertyLayouts) {
    TreeInSubgraph t(randomTree(300, 7));
    auto* layout = t.root->getProperty<LayoutProperty>("viewLayout");
    // A marker value: a tree node that still has it was skipped, while the node outside the tree
    // must still have it at the end.
    layout->setAllNodeValue(Coord(-777, -777, -777));
    std::string error;
    ASSERT_TRUE(t.tree->applyPropertyAlgorithm(name, layout, error)) << name << ": " << error;
    // Nested glyphs (a bubble around its only child) may share a centre,
    // never a centre and a size.
    auto* sizes = t.tree->getProperty<SizeProperty>("viewSize");
    std::set<std::tuple<float, float, float>> distinct;
    for (node n : t.nodes) {
      const Coord& c = layout->getNodeValue(n);
      EXPECT_NE(c.getX(), -777) << name;
      EXPECT_TRUE(std::isfinite(c.getX()) && std::isfinite(c.getY())) << name;
      // A set drops repeats, so two nodes with the same position and width leave it with fewer
      // than 300 entries.
      distinct.insert({c.getX(), c.getY(), sizes->getNodeValue(n).getW()});
    }
    EXPECT_EQ(distinct.size(), t.nodes.size()) << name << ": two nodes are drawn in one place";
    EXPECT_EQ(layout->getNodeValue(node(0)), Coord(-777, -777, -777)) << name << " moved a node outside the tree";
  }
}

TEST_F(RegisteredAlgorithms, RefuseEmptyGraphsAndNonTreesLeavingTheResultAlone) {
  struct Case {
    const char* what;
    std::vector<int> parents;
    // The second case leaves nodes 0 and 1 both without a parent. The third is the path 0 -> 1 ->
    // 2, to which the loops below add the edge 2 -> 1, so node 1 ends up with two incoming edges.
    bool addCycleEdge;
  } cases[] = {{"empty", {}, false}, {"two roots", {-1, -1, 0}, false}, {"cycle", {-1, 0, 1}, true}};
  for (const Case& c : cases) {
    for (const char* name : PropertyLayouts) {
      TreeInSubgraph t(c.parents);
      if (c.addCycleEdge) t.tree->addEdge(t.nodes[2], t.nodes[1]);
      auto* layout = t.root->getProperty<LayoutProperty>("viewLayout");
      layout->setAllNodeValue(Coord(5, 6, 7));
      std::string error;
      EXPECT_FALSE(t.tree->applyPropertyAlgorithm(name, layout, error)) << name << " on " << c.what;
      EXPECT_FALSE(error.empty()) << name << " on " << c.what;
      // For the empty tree this loop has nothing to check; there the refusal and its message are
      // the whole test.
      for (node n : t.nodes) EXPECT_EQ(layout->getNodeValue(n), Coord(5, 6, 7)) << name << " on " << c.what;
    }
    for (const char* name : GeneralLayouts) {
      TreeInSubgraph t(c.parents);
      if (c.addCycleEdge) t.tree->addEdge(t.nodes[2], t.nodes[1]);
      std::string error;
      EXPECT_FALSE(t.tree->applyAlgorithm(name, error)) << name << " on " << c.what;
      EXPECT_FALSE(error.empty()) << name << " on " << c.what;
    }
  }
}

TEST_F(RegisteredAlgorithms, TreeMapSizesFollowTheMetric) {
  // A root with three leaves weighted 1, 2 and 5: areas in the same ratio.
  TreeInSubgraph t({-1, 0, 0, 0});
  DoubleProperty metric(t.tree);
  metric.setNodeValue(t.nodes[1], 1);
  metric.setNodeValue(t.nodes[2], 2);
  metric.setNodeValue(t.nodes[3], 5);
  DataSet parameters;
  // The data set holds only the pointer, so metric has to live until the layout has run.
  parameters.set<DoubleProperty*>("metric", &metric);
  auto* layout = t.root->getProperty<LayoutProperty>("viewLayout");
  std::string error;
  ASSERT_TRUE(t.tree->applyPropertyAlgorithm("Squarified Tree Map", layout, error, &parameters)) << error;
  // Written on the graph it runs on: its own "viewSize" when no ancestor has one.
  auto* sizes = t.tree->getProperty<SizeProperty>("viewSize");
  auto area = [&](int i) {
    const Size& s = sizes->getNodeValue(t.nodes[i]);
    return double(s.getW()) * s.getH();
  };
  // Comparing ratios keeps the check independent of the canvas size, which is not set here.
  EXPECT_NEAR(area(2) / area(1), 2.0, 1e-4);
  EXPECT_NEAR(area(3) / area(1), 5.0, 1e-4);
  EXPECT_LT(layout->getNodeValue(t.nodes[0]).getZ(), layout->getNodeValue(t.nodes[1]).getZ())
      << "children are drawn over their parent";
}

TEST_F(RegisteredAlgorithms, BubbleTreeDrawsWeightedLeavesInsideTheBubblesOfTheirSubtrees) {
  // Two groups under the root: leaves weighted 1, 4, 9 and 2, 8.
  TreeInSubgraph t({-1, 0, 0, 1, 1, 1, 2, 2});
  const double weights[] = {0, 0, 0, 1, 4, 9, 2, 8};
  DoubleProperty metric(t.tree);
  for (int i = 3; i < 8; ++i) metric.setNodeValue(t.nodes[i], weights[i]);
  DataSet parameters;
  parameters.set<DoubleProperty*>("metric", &metric);
  // The shapes the view gave every node before the layout.
  t.root->getLocalProperty<IntegerProperty>("viewShape")->setAllNodeValue(NodeShape::Circle);
  auto* layout = t.root->getProperty<LayoutProperty>("viewLayout");
  std::string error;
  ASSERT_TRUE(t.tree->applyPropertyAlgorithm("Bubble Tree", layout, error, &parameters)) << error;
  ASSERT_TRUE(t.tree->existLocalProperty("viewShape"));
  ASSERT_TRUE(t.tree->existLocalProperty("viewSize"));
  auto* shapes = t.tree->getLocalProperty<IntegerProperty>("viewShape");
  auto* sizes = t.tree->getLocalProperty<SizeProperty>("viewSize");
  auto radius = [&](int i) { return 0.5 * sizes->getNodeValue(t.nodes[i]).getW(); };
  auto centre = [&](int i) { return layout->getNodeValue(t.nodes[i]); };
  for (int i = 3; i < 8; ++i) {
    EXPECT_EQ(shapes->getNodeValue(t.nodes[i]), NodeShape::Circle) << "leaf " << i;
    // Area follows weight, so squared radii are compared: leaf 5 with weight 9 must have three
    // times the radius of leaf 3 with weight 1.
    EXPECT_NEAR(radius(i) * radius(i) / (radius(3) * radius(3)), weights[i], 1e-4) << "leaf " << i;
  }
  // Has to match the parent list that t is built from above.
  const int parentOf[] = {-1, 0, 0, 1, 1, 1, 2, 2};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shapes->getNodeValue(t.nodes[i]), NodeShape::Bubble) << "inner " << i;
  for (int i = 1; i < 8; ++i) {
    const int p = parentOf[i];
    const Coord d = centre(i) - centre(p);
    // A circle lies inside another when the distance between the centres plus its own radius stays
    // below the outer radius. The strict comparison rules out touching from within as well.
    EXPECT_LT(std::hypot(d.getX(), d.getY()) + radius(i), radius(p)) << "node " << i << " sticks out of " << p;
  }
  // Siblings' circles apart.
  const Coord d = centre(1) - centre(2);
  EXPECT_GT(std::hypot(d.getX(), d.getY()), radius(1) + radius(2));
}

bool finite(const Coord& c) { return std::isfinite(c.getX()) && std::isfinite(c.getY()) && std::isfinite(c.getZ()); }

TEST_F(RegisteredAlgorithms, ExtremeMeasuresGiveFiniteGeometryInEveryLayout) {
  // Three leaves of 1e308 sum past the largest double; 5e-324 is the
  // smallest, a denormal; and both in one tree.
  const std::vector<std::vector<double>> measures = {
      {1e308, 1e308, 1e308, 1e308}, {5e-324, 5e-324, 5e-324, 5e-324}, {1e308, 5e-324, 1, 1e300}};
  const std::vector<int> parents = {-1, 0, 0, 1, 1, 1, 2, 2};
  for (const auto& values : measures) {
    for (const char* name : {"Squarified Tree Map", "Bubble Tree", "Improved Walker", "Tree Radial", "Geo Treemap",
                             "SunBurst"}) {
      TreeInSubgraph t(parents);
      DoubleProperty metric(t.tree);
      // There are four values for five leaves: leaf 3 takes values[3], leaf 4 wraps round to
      // values[0], and leaf 7 gets values[3] again. In the third set this puts 1e300, 1e308 and
      // 5e-324 side by side under node 1.
      for (int i = 3; i < 8; ++i) metric.setNodeValue(t.nodes[i], values[i % values.size()]);
      DataSet parameters;
      parameters.set<DoubleProperty*>("metric", &metric);
      auto* layout = t.root->getProperty<LayoutProperty>("viewLayout");
      std::string error;
      // name is a plain char pointer, so it is made a string to compare the text and not the
      // addresses.
      const bool general = std::string(name) == "Geo Treemap" || std::string(name) == "SunBurst";
      const bool done = general ? t.tree->applyAlgorithm(name, error, &parameters)
                                : t.tree->applyPropertyAlgorithm(name, layout, error, &parameters);
      ASSERT_TRUE(done) << name << ": " << error;
      // Looked up through the tree, so this finds either the root's property that was passed in or
      // the local one a polygon layout wrote.
      auto* positions = t.tree->getProperty<LayoutProperty>("viewLayout");
      auto* sizes = t.tree->getProperty<SizeProperty>("viewSize");
      // A node with an empty list passes the loops below unchecked, so layouts that write no
      // outlines or label paths can go through the same code.
      auto* outlines = t.tree->getProperty<CoordVectorProperty>("viewPolygonCoords");
      auto* paths = t.tree->getProperty<CoordVectorProperty>("viewLabelPaths");
      for (node n : t.nodes) {
        EXPECT_TRUE(finite(positions->getNodeValue(n))) << name << " " << values[0];
        const Size& size = sizes->getNodeValue(n);
        EXPECT_TRUE(std::isfinite(size.getW()) && std::isfinite(size.getH())) << name << " " << values[0];
        for (const Coord& c : outlines->getNodeValue(n)) EXPECT_TRUE(finite(c)) << name << " " << values[0];
        for (const Coord& c : paths->getNodeValue(n)) EXPECT_TRUE(finite(c)) << name << " " << values[0];
      }
    }
  }
}

TEST_F(RegisteredAlgorithms, ALayoutThatCannotPlaceATreeSaysSoAndWritesNothing) {
  // Nodes near the largest float side by side: their positions lie beyond
  // what a coordinate can hold.
  for (const char* name : {"Improved Walker", "Tree Radial", "Bubble Tree"}) {
    TreeInSubgraph t({-1, 0, 0, 0, 0, 0, 0, 0, 0});
    // Eight leaves 3e38 wide need about 2.4e39 in a row, while a float ends near 3.4e38. The size
    // is set on the root graph, and the layouts running on the tree see it from there.
    t.root->getProperty<SizeProperty>("viewSize")->setAllNodeValue(Size(3e38f, 3e38f, 1));
    auto* layout = t.root->getProperty<LayoutProperty>("viewLayout");
    layout->setAllNodeValue(Coord(5, 6, 7));
    std::string error;
    EXPECT_FALSE(t.tree->applyPropertyAlgorithm(name, layout, error)) << name;
    EXPECT_NE(error.find("could not place"), std::string::npos) << name << ": " << error;
    // A layout that wrote positions as it went and failed halfway would leave some node without
    // its (5, 6, 7).
    for (node n : t.nodes) EXPECT_EQ(layout->getNodeValue(n), Coord(5, 6, 7)) << name;
  }
}

TEST_F(RegisteredAlgorithms, ADenormalMeasureStillCountsAsPositive) {
  // Beside a leaf of 1, a leaf of 5e-324 takes next to no room: read as not
  // positive, it would count as 1 and take half.
  TreeInSubgraph t({-1, 0, 0});
  DoubleProperty metric(t.tree);
  metric.setNodeValue(t.nodes[1], 1);
  metric.setNodeValue(t.nodes[2], 5e-324);
  DataSet parameters;
  parameters.set<DoubleProperty*>("metric", &metric);
  auto* layout = t.root->getProperty<LayoutProperty>("viewLayout");
  std::string error;
  ASSERT_TRUE(t.tree->applyPropertyAlgorithm("Squarified Tree Map", layout, error, &parameters)) << error;
  auto* sizes = t.tree->getProperty<SizeProperty>("viewSize");
  auto area = [&](int i) { return double(sizes->getNodeValue(t.nodes[i]).getW()) * sizes->getNodeValue(t.nodes[i]).getH(); };
  EXPECT_GT(area(1), 0);
  // An area that came out as exactly 0 passes too, since the share asked for is far below the
  // smallest float.
  EXPECT_LT(area(2), 1e-6 * area(1));
}

TEST_F(RegisteredAlgorithms, PolygonLayoutsWriteTheirCellsAsLocalProperties) {
  for (const char* name : GeneralLayouts) {
    TreeInSubgraph t(completeBinary(4));
    DataSet parameters;
    parameters.set("cleanup", true);
    std::string error;
    ASSERT_TRUE(t.tree->applyAlgorithm(name, error, &parameters)) << name << ": " << error;
    for (const char* property : {"viewLayout", "viewSize", "viewShape", "viewPolygonCoords"})
      EXPECT_TRUE(t.tree->existLocalProperty(property)) << name << " " << property;
    // On the root graph the cells would be visible to its other subgraphs as well.
    EXPECT_FALSE(t.root->existLocalProperty("viewPolygonCoords")) << name << " wrote on the root graph";
    auto* shapes = t.tree->getLocalProperty<IntegerProperty>("viewShape");
    auto* outlines = t.tree->getLocalProperty<CoordVectorProperty>("viewPolygonCoords");
    for (node n : t.nodes) {
      EXPECT_EQ(shapes->getNodeValue(n), NodeShape::Polygon) << name;
      EXPECT_GE(outlines->getNodeValue(n).size(), 3u) << name;
    }
  }
  TreeInSubgraph t(completeBinary(3));
  std::string error;
  ASSERT_TRUE(t.tree->applyAlgorithm("SunBurst", error)) << error;
  // A label path needs two points to be a line, and the sizes run parallel to the points, one for
  // each.
  auto* paths = t.tree->getLocalProperty<CoordVectorProperty>("viewLabelPaths");
  auto* pathSizes = t.tree->getLocalProperty<DoubleVectorProperty>("viewLabelPathsSize");
  for (node n : t.nodes) {
    EXPECT_GE(paths->getNodeValue(n).size(), 2u);
    EXPECT_EQ(paths->getNodeValue(n).size(), pathSizes->getNodeValue(n).size());
  }
}

TEST_F(RegisteredAlgorithms, GeoTreemapDrawsTheRootCircleCoarserOnlyWhenManyNodesRepeatIt) {
  // A path repeats the root's cell at every node; a star does not.
  std::vector<int> path(20000);
  // Entry 0 becomes -1, which makes it the root, and every later node hangs under the one before
  // it.
  for (int i = 0; i < 20000; ++i) path[i] = i - 1;
  std::vector<int> star(101, 0);
  star[0] = -1;
  struct Case {
    const std::vector<int>* parents;
    size_t sides;
  } cases[] = {{&path, 16}, {&star, 64}};
  for (const Case& c : cases) {
    TreeInSubgraph t(*c.parents);
    std::string error;
    ASSERT_TRUE(t.tree->applyAlgorithm("Geo Treemap", error)) << error;
    auto* outlines = t.tree->getLocalProperty<CoordVectorProperty>("viewPolygonCoords");
    // At 16 corners each, the path's 20000 outlines hold 320000 points; at 64 they would hold 1.28
    // million. The star has only 101 nodes and keeps the finer circle.
    EXPECT_EQ(outlines->getNodeValue(t.nodes[0]).size(), c.sides);
    if (c.parents == &path) EXPECT_EQ(outlines->getNodeValue(t.nodes.back()).size(), c.sides);
  }
}

TEST_F(RegisteredAlgorithms, DeepAndWideTreesWork) {
  std::vector<int> path(200000);
  for (int i = 0; i < 200000; ++i) path[i] = i - 1;
  std::vector<int> star(100001, 0);
  star[0] = -1;
  // The path would cost a recursive layout 200000 nested calls, and the star would cost anything
  // quadratic in the number of siblings 10^10 steps. Success is all that is checked; positions are
  // left to the tests on smaller trees.
  for (const auto* parents : {&path, &star}) {
    for (const char* name : PropertyLayouts) {
      TreeInSubgraph t(*parents);
      auto* layout = t.root->getProperty<LayoutProperty>("viewLayout");
      std::string error;
      EXPECT_TRUE(t.tree->applyPropertyAlgorithm(name, layout, error)) << name << ": " << error;
    }
  }
}

TEST_F(RegisteredAlgorithms, EdgeBundlingWritesBendsIntoTheGraphsOwnLayout) {
  std::unique_ptr<Graph> root(newGraph());
  auto* rootLayout = root->getProperty<LayoutProperty>("viewLayout");
  std::vector<node> left, right;
  for (int i = 0; i < 20; ++i) {
    left.push_back(root->addNode());
    rootLayout->setNodeValue(left.back(), Coord(0, i, 0));
    right.push_back(root->addNode());
    rootLayout->setNodeValue(right.back(), Coord(100, i, 0));
  }
  // 7 and 20 share no factor, so (i * 7) % 20 visits each right node exactly once: 0, 7, 14, 1, 8
  // and so on. With the loop and the parallel edge below, that makes 22 edges.
  for (int i = 0; i < 20; ++i) root->addEdge(left[i], right[(i * 7) % 20]);
  root->addEdge(left[0], left[0]);   // a loop
  root->addEdge(left[1], right[7]);  // parallel to an edge above
  Graph* clone = root->addCloneSubGraph("clone");
  auto* cloneLayout = clone->getLocalProperty<LayoutProperty>("viewLayout");
  // The clone's own layout property hides the root's, so the positions have to be copied in before
  // the bundling reads them.
  for (node n : clone->nodes()) cloneLayout->setNodeValue(n, rootLayout->getNodeValue(n));
  DataSet parameters;
  // The type is spelled out because a bare 1 would be taken as an int.
  parameters.set<unsigned int>("max_thread", 1);
  std::string error;
  ASSERT_TRUE(clone->applyAlgorithm("Edge bundling", error, &parameters)) << error;
  size_t bent = 0;
  for (edge e : clone->edges()) {
    for (const Coord& b : cloneLayout->getEdgeValue(e)) {
      // The nodes span 0 to 100 in x and 0 to 19 in y, and a bend may stray at most one unit
      // beyond that.
      EXPECT_GE(b.getX(), -1.0f);
      EXPECT_LE(b.getX(), 101.0f);
      EXPECT_GE(b.getY(), -1.0f);
      EXPECT_LE(b.getY(), 20.0f);
    }
    bent += cloneLayout->getEdgeValue(e).empty() ? 0 : 1;
    EXPECT_TRUE(rootLayout->getEdgeValue(e).empty()) << "wrote into the root's layout";
  }
  // Two of the 22 edges may stay without bends.
  EXPECT_GE(bent, 20u);
}

// As the view builds it: a root graph holding the input's copies and the
// tree's inner nodes, a tree subgraph laid out by `layout`, and a clone of
// the copies and their edges, which is what gets bundled.
struct BundledOverATree {
  // root has to stay first: the subgraphs and rootLayout below are made from it, in the order they
  // are declared.
  std::unique_ptr<Graph> root{newGraph()};
  Graph* tree = root->addSubGraph("tree");
  Graph* clone = root->addSubGraph("clone");
  node top, a, b;
  std::vector<node> leaves;
  edge across, within;
  LayoutProperty* rootLayout = root->getProperty<LayoutProperty>("viewLayout");
  LayoutProperty* cloneLayout = nullptr;

  // Puts the groups a and b under top, with leaves 0 to 2 under a and 3 to 5 under b. The tree is
  // laid out before the clone is bundled, since the bends depend on the positions the layout
  // writes. Failures are reported with EXPECT because gtest's fatal assertions cannot be used in a
  // constructor.
  explicit BundledOverATree(const char* layout) {
    top = tree->addNode(), a = tree->addNode(), b = tree->addNode();
    tree->addEdge(top, a), tree->addEdge(top, b);
    for (int i = 0; i < 6; ++i) {
      const node leaf = root->addNode();
      // Each leaf belongs to both subgraphs, while top, a and b are in the tree only. The bundling
      // therefore has to look outside the clone to find the nodes its bends pass.
      tree->addNode(leaf), clone->addNode(leaf);
      tree->addEdge(i < 3 ? a : b, leaf);
      leaves.push_back(leaf);
    }
    // across joins the two groups and within joins two leaves of a. Neither goes into the tree
    // subgraph, where it would give a leaf a second parent and the layout would refuse it.
    across = root->addEdge(leaves[0], leaves[4]), within = root->addEdge(leaves[1], leaves[2]);
    clone->addEdge(across), clone->addEdge(within);
    std::string error;
    EXPECT_TRUE(tree->applyPropertyAlgorithm(layout, rootLayout, error)) << error;
    // The clone's own positions, one unit higher, and half sizes, as the
    // view gives them.
    cloneLayout = clone->getLocalProperty<LayoutProperty>("viewLayout");
    auto* cloneSizes = clone->getLocalProperty<SizeProperty>("viewSize");
    auto* rootSizes = root->getProperty<SizeProperty>("viewSize");
    for (node n : clone->nodes()) {
      // Only z differs from the root's positions, so a leaf's x and y can be read from either
      // property.
      cloneLayout->setNodeValue(n, rootLayout->getNodeValue(n) + Coord(0, 0, 1));
      cloneSizes->setNodeValue(n, rootSizes->getNodeValue(n) * 0.5f);
    }
    DataSet parameters;
    parameters.set<unsigned int>("max_thread", 1);
    EXPECT_TRUE(clone->applyAlgorithm("Edge bundling", error, &parameters)) << error;
  }

  // Where an edge towards `toward` passes inner node n: the point of n's
  // box (as the root graph draws it) nearest to it.
  Coord passing(node n, node toward) const {
    const Coord c = rootLayout->getNodeValue(n), t = rootLayout->getNodeValue(toward);
    const Size s = root->getProperty<SizeProperty>("viewSize")->getNodeValue(n) * 0.5f;
    // Clamping keeps the target's coordinate when it lies within the box's range and otherwise
    // takes the nearer side. A box centred on (10, 0), 4 wide and 2 high, facing (0, 0) gives x =
    // clamp(0, 8, 12) = 8 and y = clamp(0, -1, 1) = 0.
    return Coord(std::clamp(t.getX(), c.getX() - s.getW(), c.getX() + s.getW()),
                 std::clamp(t.getY(), c.getY() - s.getH(), c.getY() + s.getH()), 0);
  }
};

TEST_F(RegisteredAlgorithms, EdgeBundlingFollowsTheTreeLaidOutBesideIt) {
  for (const char* layout : {"Tree Radial", "Squarified Tree Map"}) {
    const BundledOverATree t(layout);
    // Across the groups: leaf, its group, the common ancestor, the other
    // group, leaf; each group where its box faces the ancestor, and the
    // ancestor straightened by 0.85 towards the line between them.
    const std::vector<Coord>& bends = t.cloneLayout->getEdgeValue(t.across);
    // Has to be fatal, because the loop below indexes three bends.
    ASSERT_EQ(bends.size(), 3u) << layout;
    const Coord from = t.passing(t.a, t.top), to = t.passing(t.b, t.top);
    // With the ancestor at x = 100 and the midpoint of from and to at x = 60, the bend lands at
    // 0.85 * 100 + 0.15 * 60 = 94.
    const Coord middle = t.rootLayout->getNodeValue(t.top) * 0.85f + (from + to) * 0.5f * 0.15f;
    const Coord expected[] = {from, middle, to};
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bends[k].getX(), expected[k].getX(), 1e-3) << layout << ", bend " << k;
      EXPECT_NEAR(bends[k].getY(), expected[k].getY(), 1e-3) << layout << ", bend " << k;
    }
    // Siblings: through their parent, straightened towards their own line.
    const std::vector<Coord>& inside = t.cloneLayout->getEdgeValue(t.within);
    ASSERT_EQ(inside.size(), 1u) << layout;
    const Coord s = t.cloneLayout->getNodeValue(t.leaves[1]), d = t.cloneLayout->getNodeValue(t.leaves[2]);
    // Here the group is itself the common ancestor, so its centre takes the part top had above,
    // and the two leaves' own positions take the parts of from and to.
    const Coord parent = t.rootLayout->getNodeValue(t.a) * 0.85f + (s + d) * 0.5f * 0.15f;
    EXPECT_NEAR(inside[0].getX(), parent.getX(), 1e-3) << layout;
    EXPECT_NEAR(inside[0].getY(), parent.getY(), 1e-3) << layout;
  }
}

TEST_F(RegisteredAlgorithms, EdgeBundlingLeavesATreeMapsCellsOnTheSideOfTheAncestor) {
  const BundledOverATree t("Squarified Tree Map");
  const Coord cell = t.rootLayout->getNodeValue(t.a);
  const Size size = t.root->getProperty<SizeProperty>("viewSize")->getNodeValue(t.a);
  // Bends run from the edge's source to its target, so the first one belongs to a, the group of
  // leaves[0].
  const Coord exit = t.cloneLayout->getEdgeValue(t.across).front();
  // On the cell's outline, not at its centre.
  const double dx = std::fabs(exit.getX() - cell.getX()) - size.getW() / 2;
  const double dy = std::fabs(exit.getY() - cell.getY()) - size.getH() / 2;
  // dx and dy are each 0 on their own pair of sides, negative between them and positive beyond, so
  // the larger is 0 just on the outline. For a cell 4 wide and 2 high, an offset of (2, 0.5) gives
  // 0 and -0.5, while the centre gives -2 and -1.
  EXPECT_NEAR(std::max(dx, dy), 0.0, 1e-3);
  // A point on the outline is at least half the shorter side away from the centre, so a quarter
  // leaves a wide margin.
  EXPECT_GT(std::hypot(exit.getX() - cell.getX(), exit.getY() - cell.getY()), std::min(size.getW(), size.getH()) / 4);
}

}  // namespace
}  // namespace mrv
