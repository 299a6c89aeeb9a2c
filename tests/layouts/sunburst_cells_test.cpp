// The SunBurst plugin writes its cells straight into the properties' arrays,
// on all threads, when nobody hears of the change, and node by node, telling
// its listeners, otherwise. Both ways must leave the same values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Graph.h"
#include "core/Observable.h"
#include "core/PluginLister.h"
#include "core/Properties.h"
#include "tree_shapes.h"

namespace mrv {
namespace {

class SunBurstCells : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> errors;
    PluginLister::loadPluginsFromDir(MORVANE_TEST_PLUGIN_DIR, &errors);
  }
};

// A tree in a subgraph of a root that holds one node outside it.
struct TreeGraph {
  std::unique_ptr<Graph> root{newGraph()};
  Graph* tree = root->addSubGraph("tree");
  std::vector<node> nodes;
  explicit TreeGraph(const std::vector<int>& parents) {
    root->addNode();
    for (size_t i = 0; i < parents.size(); ++i) {
      nodes.push_back(tree->addNode());
      if (parents[i] >= 0) tree->addEdge(nodes[parents[i]], nodes[i]);
    }
  }
};

struct Ear : Observable {
  size_t events = 0;
  void treatEvent(const Event&) override { ++events; }
};

std::vector<int> randomParents(int count, uint64_t seed) {
  test::Random random(seed);
  std::vector<int> parents{-1};
  for (int i = 1; i < count; ++i) parents.push_back(int(random.below(uint32_t(i))));
  return parents;
}

template <typename P>
void expectSameNodeValues(const char* name, const TreeGraph& filled, const TreeGraph& set) {
  auto* a = filled.tree->getLocalProperty<P>(name);
  auto* b = set.tree->getLocalProperty<P>(name);
  for (size_t i = 0; i < filled.nodes.size(); ++i)
    EXPECT_TRUE(a->getNodeValue(filled.nodes[i]) == b->getNodeValue(set.nodes[i]))
        << name << " of node " << i;
  // The node outside the tree keeps its default.
  EXPECT_TRUE(a->getNodeValue(node(0)) == b->getNodeValue(node(0))) << name;
}

TEST_F(SunBurstCells, FilledAndSetOneByOneTheyHoldTheSameValues) {
  std::vector<int> star(60, 0);
  star[0] = -1;
  std::vector<int> path(30);
  for (int i = 0; i < 30; ++i) path[i] = i - 1;
  // The largest is filled on several threads.
  for (const std::vector<int>& parents : {randomParents(300, 3), star, path, randomParents(20000, 8)}) {
    TreeGraph filled(parents), set(parents);
    Ear ear;
    set.tree->getLocalProperty<CoordVectorProperty>("viewLabelPaths")->addListener(&ear);
    std::string error;
    ASSERT_TRUE(filled.tree->applyAlgorithm("SunBurst", error)) << error;
    ASSERT_TRUE(set.tree->applyAlgorithm("SunBurst", error)) << error;
    EXPECT_GE(ear.events, parents.size());
    expectSameNodeValues<LayoutProperty>("viewLayout", filled, set);
    expectSameNodeValues<SizeProperty>("viewSize", filled, set);
    expectSameNodeValues<IntegerProperty>("viewShape", filled, set);
    expectSameNodeValues<CoordVectorProperty>("viewPolygonCoords", filled, set);
    expectSameNodeValues<CoordVectorProperty>("viewLabelPaths", filled, set);
    expectSameNodeValues<DoubleVectorProperty>("viewLabelPathsSize", filled, set);
    set.tree->getLocalProperty<CoordVectorProperty>("viewLabelPaths")->removeListener(&ear);
  }
}

}  // namespace
}  // namespace mrv
