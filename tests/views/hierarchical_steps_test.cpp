// Single steps of the reload, driven directly on the view's classes (linked
// in, not loaded): the depth colouring on any tree, the subgraph test, and
// the two builders called on an empty tree graph.
#include <gtest/gtest.h>

#include "Hierarchical.h"
#include "RecordingAlgorithms.h"
#include "ViewTestSupport.h"
#include "core/TreeTest.h"

namespace mrv {

struct HierarchicalTestAccess {
  static Graph* tree(Hierarchical& h) { return h.treeGraph; }
  static Graph* working(Hierarchical& h) { return h.workingGraph; }
  static node copyOf(Hierarchical& h, node input) { return h.inputToWorkingNode.get(input.id); }
  static node inputOf(Hierarchical& h, node copy) { return h.workingToInputNode.get(copy.id); }
  static edge inputOf(Hierarchical& h, edge copy) { return h.workingToInputEdge.get(copy.id); }
  static void build(Hierarchical& h, const std::vector<node>& nodes, const std::vector<std::string>& names) {
    h.buildGraphHierarchy(nodes, names.begin(), names.end(), node());
  }
  static void createTree(Hierarchical& h, Graph* source, node parent) {
    h.createTree(source, h.treeGraph, parent);
  }
};

namespace test {
namespace {

using Access = HierarchicalTestAccess;

const Color white(255, 255, 255, 255);
const Color grey(200, 200, 200, 255);
const Color untouched(1, 2, 3, 4);

// A tree given as parent indexes (-1 for the root), with children in index
// order.
Graph* treeOf(const std::vector<int>& parents) {
  Graph* g = newGraph();
  g->addNodes(static_cast<unsigned int>(parents.size()));
  for (size_t i = 0; i < parents.size(); ++i)
    if (parents[i] >= 0) g->addEdge(g->nodes()[parents[i]], g->nodes()[i]);
  return g;
}

struct ColorizeCase {
  const char* what;
  std::vector<int> parents;
  unsigned long startDepth;
  std::vector<Color> expected;  // per node
};

TEST(Colorize, InnerNodesAlternateByDepthLeavesKeepTheirColour) {
  const Color W = white, G = grey, U = untouched;
  const ColorizeCase cases[] = {
      {"a single leaf", {-1}, 0, {U}},
      {"depths 0, 1, 2 with leaves at each", {-1, 0, 0, 1, 1, 3, 2}, 0, {W, G, G, W, U, U, U}},
      {"an odd start depth flips the parity", {-1, 0, 1}, 1, {G, W, U}},
      {"a path", {-1, 0, 1, 2, 3, 4}, 0, {W, G, W, G, W, U}},
  };
  // A tree just tested is walked from the test's children lists, any other
  // graph from its own successor lists: both give the same colours.
  for (const bool testedFirst : {false, true})
    for (const ColorizeCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (testedFirst ? ", tested as a tree first" : ""));
      Graph* g = treeOf(c.parents);
      if (testedFirst) {
        ASSERT_TRUE(TreeTest::isTree(g));
      }
      ColorProperty* colour = g->getProperty<ColorProperty>("viewBorderColor");
      colour->setAllNodeValue(untouched);
      colorize(g, g->getSource(), c.startDepth, colour);
      for (size_t i = 0; i < c.parents.size(); ++i)
        EXPECT_EQ(colour->getNodeValue(g->nodes()[i]), c.expected[i]) << i;
      delete g;
    }
}

TEST(Colorize, PaintsInPreOrder) {
  // A recorder of the order in which values are set.
  Graph* g = treeOf({-1, 0, 1, 0, 3, 1});
  ColorProperty* colour = g->getProperty<ColorProperty>("viewBorderColor");
  struct Order : Observable {
    std::vector<node> set;
    void treatEvent(const Event& e) override {
      const auto* pe = dynamic_cast<const PropertyEvent*>(&e);
      if (pe != nullptr && pe->getType() == PropertyEvent::TLP_AFTER_SET_NODE_VALUE)
        set.push_back(pe->getNode());
    }
  } order;
  colour->addListener(&order);
  colorize(g, g->getSource(), 0, colour);
  const std::vector<node> n = g->nodes();
  EXPECT_EQ(order.set, (std::vector<node>{n[0], n[1], n[3]}));
  colour->removeListener(&order);
  delete g;
}

TEST(Colorize, NoStartNoPropertyOrACycleDoNoHarm) {
  Graph* g = treeOf({-1, 0});
  ColorProperty* colour = g->getProperty<ColorProperty>("viewBorderColor");
  colour->setAllNodeValue(untouched);
  colorize(g, node(), 0, colour);
  colorize(g, g->nodes()[0], 0, nullptr);
  colorize(nullptr, g->nodes()[0], 0, colour);
  EXPECT_EQ(colour->getNodeValue(g->nodes()[0]), untouched);
  g->addEdge(g->nodes()[1], g->nodes()[0]);  // now a cycle
  colorize(g, g->nodes()[0], 0, colour);
  EXPECT_EQ(colour->getNodeValue(g->nodes()[0]), white);
  EXPECT_EQ(colour->getNodeValue(g->nodes()[1]), grey);
  delete g;
}

TEST(Colorize, AMillionDeepPath) {
  std::vector<int> parents(1000000);
  for (size_t i = 0; i < parents.size(); ++i) parents[i] = static_cast<int>(i) - 1;
  Graph* g = treeOf(parents);
  ColorProperty* colour = g->getProperty<ColorProperty>("viewBorderColor");
  colorize(g, g->getSource(), 0, colour);
  EXPECT_EQ(colour->getNodeValue(g->nodes()[999998]), white);
  EXPECT_EQ(colour->getNodeValue(g->nodes()[999997]), grey);
  colour->setAllNodeValue(untouched);
  ASSERT_TRUE(TreeTest::isTree(g));
  colorize(g, g->getSource(), 1, colour);
  EXPECT_EQ(colour->getNodeValue(g->nodes()[999998]), grey);
  EXPECT_EQ(colour->getNodeValue(g->nodes()[999997]), white);
  EXPECT_EQ(colour->getNodeValue(g->nodes()[999999]), untouched);
  delete g;
}

TEST(HasSubGraphs, AnswersWhetherThereIsAtLeastOne) {
  Graph* g = newGraph();
  EXPECT_FALSE(hasSubGraphs(g));
  Graph* s = g->addSubGraph("s");
  EXPECT_TRUE(hasSubGraphs(g));
  EXPECT_FALSE(hasSubGraphs(s));
  delete g;
}

// A view linked in, opened on `graph` with no tree built (a hierarchy type
// outside 0..2), so that a builder can be called on its empty tree graph.
class Builders : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    graph = labelledGraph(4);
    setStrings(graph, "k", {"b", "a", "b", "a"});
    setStrings(graph, "m", {"x", "x", "y", "x"});
    view = new Hierarchical(nullptr);
    view->setupUi();
    view->setGraph(graph);
    view->setState(stateOf({9, "Improved Walker", {}, false}));
    ASSERT_EQ(Access::tree(*view)->numberOfNodes(), 0u);
  }
  void TearDown() override {
    closeView(view);
    delete graph;
  }
  std::string tree() { return snapshotOf(Access::tree(*view)).text(); }

  Graph* graph = nullptr;
  Hierarchical* view = nullptr;
};

TEST_F(Builders, EachNameMakesALevelUnlessItNamesNoProperty) {
  struct SkipCase {
    std::vector<std::string> names;
    const char* expected;
  };
  const SkipCase cases[] = {
      {{"gone"}, "[n0,n1,n2,n3]"},
      {{"gone", "k"}, "k[k: a[n1,n3],k: b[n0,n2]]"},
      {{"k", "gone", "m"}, "k[k: a[m: x[n1,n3]],k: b[m: x[n0],m: y[n2]]]"},
      {{"k", "gone"}, "k[k: a[n1,n3],k: b[n0,n2]]"},
      // The panel offers each name once; called directly, a name may repeat.
      {{"k", "k"}, "k[k: a[k: a[n1,n3]],k: b[k: b[n0,n2]]]"},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.expected);
    view->setState(stateOf({9, "Improved Walker", {}, false}));  // a fresh, empty tree
    CoutCapture out;
    Access::build(*view, graph->nodes(), c.names);
    EXPECT_EQ(tree(), c.expected);
  }
}

TEST_F(Builders, TheBuildersNeverTouchTheMaps) {
  CoutCapture out;
  Access::build(*view, graph->nodes(), {"k"});
  Graph* tree = Access::tree(*view);
  for (node n : graph->nodes()) {
    const node copy = Access::copyOf(*view, n);
    EXPECT_TRUE(tree->isElement(copy));
    EXPECT_EQ(Access::inputOf(*view, copy), n);
  }
  // The root and the two groups map to nothing, nor does any tree edge.
  size_t created = 0;
  for (node n : tree->nodes()) created += !Access::inputOf(*view, n).isValid();
  EXPECT_EQ(created, 3u);
  EXPECT_EQ(Access::working(*view)->numberOfNodes(), 4u + 3u);
  EXPECT_EQ(tree->numberOfEdges(), 6u);
  for (edge e : tree->edges()) EXPECT_FALSE(Access::inputOf(*view, e).isValid());
}

TEST_F(Builders, CreateTreeUnderAGivenParentMakesNoRoot) {
  Graph* s = graph->addSubGraph("s");
  s->addNode(graph->nodes()[2]);
  const node parent = Access::tree(*view)->addNode();
  CoutCapture out;
  Access::createTree(*view, s, parent);
  EXPECT_EQ(Access::tree(*view)->numberOfNodes(), 2u);
  EXPECT_EQ(Access::tree(*view)->outDegree(parent), 1u);
  EXPECT_EQ(out.lines().size(), 3u);
}

}  // namespace
}  // namespace test
}  // namespace mrv
