// Whether a graph is a rooted tree, on shapes that are and are not, and on a
// path long enough to break anything recursive.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/Graph.h"
#include "core/TreeTest.h"

namespace mrv {
namespace {

// Checks the tree test two ways: by its verdict on small graphs, a huge path and a subgraph, and
// by the answer it keeps between calls. Shape cases build a graph from index pairs and compare one
// verdict. The cases about the kept answer first ask for one, then change the graph and look again
// with knownTreeChildren before calling isTree once more. That order matters, because isTree on a
// tree stores a new answer and would hide a stale one.
struct TreeCase {
  const char* name;
  int nodeCount;
  // Source and target as indexes into the nodes the test creates, so both must be below nodeCount:
  // {2, 0} runs from the third node to the first.
  std::vector<std::pair<int, int>> edges;
  bool isTree;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class TreeShapes : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeShapes, AreRecognised) {
  const TreeCase& c = GetParam();
  std::unique_ptr<Graph> g(newGraph());
  std::vector<node> n;
  g->addNodes(c.nodeCount, &n);
  for (auto [s, t] : c.edges) g->addEdge(n[s], n[t]);
  EXPECT_EQ(TreeTest::isTree(g.get()), c.isTree);
}

// RootAndSeparateCycle has 3 nodes, 2 edges, one source and no in-degree above one, so its verdict
// rests on nodes 1 and 2 being out of the root's reach.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeShapes,
    ::testing::Values(TreeCase{"SingleNode", 1, {}, true},
                      TreeCase{"Path", 4, {{0, 1}, {1, 2}, {2, 3}}, true},
                      TreeCase{"Star", 5, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, true},
                      TreeCase{"RootNotFirst", 3, {{2, 0}, {2, 1}}, true},
                      TreeCase{"Empty", 0, {}, false},
                      TreeCase{"Cycle", 3, {{0, 1}, {1, 2}, {2, 0}}, false},
                      TreeCase{"TwoRoots", 3, {{0, 2}, {1, 2}}, false},
                      TreeCase{"Forest", 4, {{0, 1}, {2, 3}}, false},
                      TreeCase{"RootAndSeparateCycle", 3, {{1, 2}, {2, 1}}, false},
                      TreeCase{"Diamond", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, false},
                      TreeCase{"SelfLoop", 2, {{0, 1}, {1, 1}}, false},
                      TreeCase{"ParallelEdges", 2, {{0, 1}, {0, 1}}, false},
                      TreeCase{"ReversedEdge", 3, {{0, 1}, {2, 1}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TreeTest, NullIsNoTree) { EXPECT_FALSE(TreeTest::isTree(nullptr)); }

TEST(TreeTest, AMillionNodePathIsATree) {
  std::unique_ptr<Graph> g(newGraph());
  std::vector<node> n;
  g->addNodes(1000000, &n);
  g->reserveEdges(999999);
  for (size_t i = 0; i + 1 < n.size(); ++i) g->addEdge(n[i], n[i + 1]);
  EXPECT_TRUE(TreeTest::isTree(g.get()));
  // Cut the path in the middle and close its second half into a cycle: one
  // source, n - 1 edges, in-degrees at most one, yet half the nodes unreached.
  const size_t middle = n.size() / 2;
  for (edge e : iterate(g->getOutEdges(n[middle]))) g->delEdge(e);
  // With 1000000 nodes the cut removes the edge from 500000 to 500001, and this one from 999999 to
  // 500001 brings the count back to 999999.
  g->addEdge(n.back(), n[middle + 1]);
  EXPECT_FALSE(TreeTest::isTree(g.get()));
}

TEST(TreeTest, ATreeSubgraphOfAGraphThatIsNone) {
  std::unique_ptr<Graph> g(newGraph());
  std::vector<node> n;
  g->addNodes(3, &n);
  edge a = g->addEdge(n[0], n[1]);
  edge b = g->addEdge(n[1], n[2]);
  g->addEdge(n[2], n[0]);
  EXPECT_FALSE(TreeTest::isTree(g.get()));
  Graph* tree = g->addSubGraph("tree");
  // No nodes are added by hand, so the true verdict needs the edges to bring their ends along; the
  // edge from n[2] to n[0] that closes the cycle stays outside.
  tree->addEdge(a);
  tree->addEdge(b);
  EXPECT_TRUE(TreeTest::isTree(tree));
}

// The last answer is kept: every change after it must be seen, by the
// graph tested and by no other.
struct Change {
  const char* name;
  std::function<void(Graph*, const std::vector<node>&, Graph* sub)> apply;
  bool stillTree;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class TreeAnswerKept : public ::testing::TestWithParam<Change> {};

TEST_P(TreeAnswerKept, UntilTheGraphChanges) {
  std::unique_ptr<Graph> g(newGraph());
  std::vector<node> n;
  g->addNodes(4, &n);
  g->addEdge(n[0], n[1]);
  g->addEdge(n[0], n[2]);
  g->addEdge(n[1], n[3]);
  // Made before the first isTree call, so that adding the subgraph cannot itself be the change
  // that drops the kept answer.
  Graph* sub = g->addCloneSubGraph("clone", false, false);
  ASSERT_TRUE(TreeTest::isTree(g.get()));
  ASSERT_NE(TreeTest::knownTreeChildren(g.get()), nullptr);
  EXPECT_EQ(TreeTest::knownTreeChildren(sub), nullptr) << "another graph has its own answer";
  GetParam().apply(g.get(), n, sub);
  EXPECT_EQ(TreeTest::knownTreeChildren(g.get()), nullptr)
      << "the kept answer is for the graph before the change";
  EXPECT_EQ(TreeTest::isTree(g.get()), GetParam().stillTree);
}

// The start is 0 to 1, 0 to 2 and 1 to 3. A lone new node is a second root, an edge from 2 to 3
// gives node 3 two parents, and moving 3 from under 1 to under 2 keeps a tree.
INSTANTIATE_TEST_SUITE_P(
    Changes, TreeAnswerKept,
    ::testing::Values(
        Change{"NodeAdded", [](Graph* g, const std::vector<node>&, Graph*) { g->addNode(); }, false},
        Change{"EdgeAdded", [](Graph* g, const std::vector<node>& n, Graph*) { g->addEdge(n[2], n[3]); },
               false},
        Change{"LeafDeleted", [](Graph* g, const std::vector<node>& n, Graph*) { g->delNode(n[3]); }, true},
        Change{"EdgeMoved",
               [](Graph* g, const std::vector<node>& n, Graph*) {
                 for (edge e : iterate(g->getOutEdges(n[1]))) g->delEdge(e);
                 g->addEdge(n[2], n[3]);
               },
               true},
        Change{"DeletedFromAllThroughASubgraph",
               [](Graph*, const std::vector<node>& n, Graph* sub) { sub->delNode(n[3], true); }, true}));

TEST(TreeAnswerKept, ChildrenFollowTheEdgeOrderAfterAChange) {
  std::unique_ptr<Graph> g(newGraph());
  std::vector<node> n;
  g->addNodes(3, &n);
  const edge first = g->addEdge(n[0], n[1]);
  g->addEdge(n[0], n[2]);
  std::shared_ptr<const TreeChildren> before = TreeTest::treeChildren(g.get());
  ASSERT_NE(before, nullptr);
  ASSERT_EQ(before->child.size(), 2u);
  EXPECT_EQ(before->child[0], n[1]);
  // Adding the edge again puts it behind the one to n[2], so the children of n[0] go from 1, 2 to
  // 2, 1 although the graph has the same links.
  g->delEdge(first);
  g->addEdge(n[0], n[1]);
  std::shared_ptr<const TreeChildren> after = TreeTest::treeChildren(g.get());
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->child[0], n[2]);
  EXPECT_EQ(after->child[1], n[1]);
  EXPECT_EQ(before->child[0], n[1]) << "an answer handed out stays as it was";
}

TEST(TreeAnswerKept, IsNeverThatOfADeletedGraph) {
  // Graphs made and deleted in turn often reuse one address.
  for (int round = 0; round < 20; ++round) {
    std::unique_ptr<Graph> tree(newGraph());
    std::vector<node> n;
    tree->addNodes(2, &n);
    tree->addEdge(n[0], n[1]);
    ASSERT_TRUE(TreeTest::isTree(tree.get()));
    // Freed before the next graph is made, so that its address can be handed out again.
    tree.reset();
    std::unique_ptr<Graph> cycle(newGraph());
    cycle->addNodes(2, &n);
    cycle->addEdge(n[0], n[1]);
    cycle->addEdge(n[1], n[0]);
    ASSERT_FALSE(TreeTest::isTree(cycle.get()));
    std::unique_ptr<Graph> pair(newGraph());
    pair->addNodes(2, &n);
    // Asked before isTree has seen this graph, so a non-null result would have to come from an
    // earlier graph at the same address.
    ASSERT_EQ(TreeTest::knownTreeChildren(pair.get()), nullptr);
    ASSERT_FALSE(TreeTest::isTree(pair.get()));
  }
}

}  // namespace
}  // namespace mrv
