// Nodes, edges and subgraph membership: adding, deleting, iterating, degrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "CoreTestSupport.h"
#include "core/Graph.h"
#include "core/Iterator.h"
#include "core/Morvane.h"
#include "core/Properties.h"

namespace mrv {
namespace {

// root: nodes 0..4, edges 0:0->1 1:1->2 2:2->3 3:3->4 4:0->2
// child holds nodes 0,1,2 and edges 0,1,4; grandchild holds nodes 0,1 and edge 0.
struct Hierarchy {
  // Only the root is owned here. The child and grandchild pointers belong to the graph tree and go
  // with the root, so they must not be deleted separately.
  std::unique_ptr<Graph> root{newGraph()};
  Graph* child = nullptr;
  Graph* grandchild = nullptr;
  std::vector<node> n;
  std::vector<edge> e;
  Hierarchy() {
    for (int i = 0; i < 5; ++i) n.push_back(root->addNode());
    e.push_back(root->addEdge(n[0], n[1]));
    e.push_back(root->addEdge(n[1], n[2]));
    e.push_back(root->addEdge(n[2], n[3]));
    e.push_back(root->addEdge(n[3], n[4]));
    e.push_back(root->addEdge(n[0], n[2]));
    child = root->addSubGraph("child");
    // No nodes are added by hand: each edge brings its ends, so e0 gives child n0 and n1, and e1
    // adds n2.
    for (int i : {0, 1, 4}) child->addEdge(e[i]);
    grandchild = child->addSubGraph("grandchild");
    grandchild->addEdge(e[0]);
  }
  // Compares as a set, so tests using this check membership and say nothing about the order of the
  // list.
  std::set<node> nodesOf(const Graph* g) const { return asSet(g->nodes()); }
  std::set<edge> edgesOf(const Graph* g) const { return asSet(g->edges()); }
};

TEST(GraphIds, NewRootGraphHandsOutDenseIdsFromZero) {
  std::unique_ptr<Graph> g(newGraph());
  std::vector<node> added;
  g->addNodes(4, &added);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(added[i].id, i);
  EXPECT_EQ(g->addNode().id, 4u);
  EXPECT_EQ(g->addEdge(added[0], added[1]).id, 0u);
  EXPECT_EQ(g->addEdge(added[1], added[2]).id, 1u);
  EXPECT_EQ(g->nodeIdBound(), 5u);
  EXPECT_EQ(g->edgeIdBound(), 2u);
}

TEST(GraphIds, DeletedIdsAreNotReused) {
  std::unique_ptr<Graph> g(newGraph());
  node a = g->addNode();
  node b = g->addNode();
  edge e = g->addEdge(a, b);
  // Deleting b also removes the edge a->b, because an edge cannot outlive one of its ends. Ids 1
  // (node) and 0 (edge) are now free but must stay retired, so the next ones are 2 and 1.
  g->delNode(b);
  EXPECT_EQ(g->addNode().id, 2u);
  EXPECT_EQ(g->addEdge(a, a).id, e.id + 1);
  EXPECT_FALSE(g->isElement(b));
  EXPECT_FALSE(g->isElement(e));
}

TEST(GraphIds, SubgraphIdsAreUniquePerRoot) {
  std::unique_ptr<Graph> g(newGraph());
  EXPECT_EQ(g->getId(), 0u);
  Graph* a = g->addSubGraph("a");
  Graph* b = a->addSubGraph("b");
  Graph* c = g->addSubGraph("c");
  // The set is filled while c still exists, so it keeps c's id for the check after c is deleted.
  std::set<unsigned int> ids{g->getId(), a->getId(), b->getId(), c->getId()};
  EXPECT_EQ(ids.size(), 4u);
  g->delSubGraph(c);
  Graph* d = g->addSubGraph("d");
  EXPECT_EQ(ids.count(d->getId()), 0u) << "a deleted graph's id came back";
}

TEST(GraphSubgraphs, NewElementOfASubgraphIsInEveryAncestor) {
  Hierarchy h;
  // Without an argument addNode creates a new node, so it has to appear in root and child as well:
  // a subgraph's elements are always a subset of its parent's.
  node fresh = h.grandchild->addNode();
  edge link = h.grandchild->addEdge(fresh, h.n[0]);
  for (Graph* g : {h.root.get(), h.child, h.grandchild}) {
    EXPECT_TRUE(g->isElement(fresh)) << g->getName();
    EXPECT_TRUE(g->isElement(link)) << g->getName();
  }
}

TEST(GraphSubgraphs, AddingAnExistingElementTwiceAddsItOnce) {
  Hierarchy h;
  Graph* s = h.root->addSubGraph("s");
  s->addNode(h.n[3]);
  s->addNode(h.n[3]);
  // e2 runs from n2 to n3. n3 is already a member, so only n2 comes in with the edge, and the
  // repeated call must not count the edge twice in the degrees.
  s->addEdge(h.e[2]);
  s->addEdge(h.e[2]);
  EXPECT_EQ(s->numberOfNodes(), 2u);  // n3 and the edge's other end n2
  EXPECT_EQ(s->numberOfEdges(), 1u);
  EXPECT_EQ(s->outDegree(h.n[2]), 1u);
  EXPECT_EQ(s->inDegree(h.n[3]), 1u);
}

TEST(GraphSubgraphs, AnEdgeBringsItsEnds) {
  Hierarchy h;
  Graph* s = h.root->addSubGraph("s");
  s->addEdge(h.e[3]);
  EXPECT_EQ(h.nodesOf(s), (std::set<node>{h.n[3], h.n[4]}));
}

TEST(GraphSubgraphs, AddingToAGrandchildAddsToTheGraphsBetween) {
  Hierarchy h;
  // Neither end of e3 (3->4) is in child, so the call has to fill in child first with both nodes
  // and the edge.
  h.grandchild->addEdge(h.e[3]);
  EXPECT_TRUE(h.child->isElement(h.e[3]));
  EXPECT_TRUE(h.child->isElement(h.n[3]));
  EXPECT_TRUE(h.child->isElement(h.n[4]));
  EXPECT_TRUE(h.grandchild->isElement(h.n[4]));
}

TEST(GraphSubgraphs, AddingAnElementThatDoesNotExistIsRefused) {
  Hierarchy h;
  // Has to exist before the refused calls, since the last check expects their warnings in its
  // text.
  QuietWarnings quiet;
  h.child->addNode(node(99));
  h.child->addEdge(edge(99));
  EXPECT_FALSE(h.child->isElement(node(99)));
  // Creating an edge needs both ends in the graph already, unlike adding an existing edge, which
  // pulls its ends in. The refusal is reported as a default edge.
  EXPECT_EQ(h.child->addEdge(h.n[0], h.n[4]), edge()) << "n4 is not in child";
  EXPECT_FALSE(quiet.text().empty());
}

// Expected membership after one deletion, per graph (root, child, grandchild).
struct DeletionCase {
  // Serves as the suffix of the test name too, so it must be unique within the list and hold only
  // letters, digits and underscores.
  const char* name;
  int graph;  // 0 root, 1 child, 2 grandchild
  bool isNode;
  int index;
  // Passed on as the second argument of the deletion. False removes the element from the chosen
  // graph and its descendants; true removes it from the ancestors as well.
  bool inAllGraphs;
  // Indices into Hierarchy::n of the nodes that survive, in the order root, child, grandchild. All
  // three sets must be given, even when a graph is unaffected.
  std::vector<std::set<int>> nodes;  // per graph
  std::vector<std::set<int>> edges;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const DeletionCase& c, std::ostream* os) { *os << c.name; }

class GraphDeletion : public ::testing::TestWithParam<DeletionCase> {};

// Runs one deletion on a fresh hierarchy and then checks all three graphs, not just the edited
// one, so a deletion that spreads too far or not far enough shows up.
TEST_P(GraphDeletion, LeavesTheExpectedMembers) {
  const DeletionCase& c = GetParam();
  Hierarchy h;
  // The order must match the numbering of DeletionCase::graph and of its per graph sets.
  Graph* graphs[] = {h.root.get(), h.child, h.grandchild};
  if (c.isNode)
    graphs[c.graph]->delNode(h.n[c.index], c.inAllGraphs);
  else
    graphs[c.graph]->delEdge(h.e[c.index], c.inAllGraphs);
  for (int g = 0; g < 3; ++g) {
    std::set<node> nodes;
    std::set<edge> edges;
    for (int i : c.nodes[g]) nodes.insert(h.n[i]);
    for (int i : c.edges[g]) edges.insert(h.e[i]);
    EXPECT_EQ(h.nodesOf(graphs[g]), nodes) << "graph " << g;
    EXPECT_EQ(h.edgesOf(graphs[g]), edges) << "graph " << g;
    // Recounts degrees from the edge list, to catch a deletion that updates the lists but not the
    // stored incidence. A loop would add one to both out and in.
    for (node n : graphs[g]->nodes()) {
      unsigned int out = 0, in = 0;
      for (edge e : graphs[g]->edges()) {
        out += graphs[g]->source(e) == n;
        in += graphs[g]->target(e) == n;
      }
      EXPECT_EQ(graphs[g]->outDegree(n), out) << "graph " << g << " node " << n.id;
      EXPECT_EQ(graphs[g]->inDegree(n), in) << "graph " << g << " node " << n.id;
    }
  }
}

// Deleting n1 from child only, for example, also drops e0 and e1, which touch it. Child keeps
// nodes 0 and 2 with e4, grandchild keeps only node 0, and root is unchanged. Deleting an edge
// leaves its ends in place, so the node sets of the edge cases stay full.
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphDeletion,
    ::testing::Values(
        DeletionCase{"NodeFromChildOnly", 1, true, 1, false,
                     {{0, 1, 2, 3, 4}, {0, 2}, {0}},
                     {{0, 1, 2, 3, 4}, {4}, {}}},
        DeletionCase{"NodeFromChildInAllGraphs", 1, true, 1, true,
                     {{0, 2, 3, 4}, {0, 2}, {0}},
                     {{2, 3, 4}, {4}, {}}},
        DeletionCase{"NodeFromRoot", 0, true, 0, false,
                     {{1, 2, 3, 4}, {1, 2}, {1}},
                     {{1, 2, 3}, {1}, {}}},
        DeletionCase{"NodeFromGrandchildOnly", 2, true, 0, false,
                     {{0, 1, 2, 3, 4}, {0, 1, 2}, {1}},
                     {{0, 1, 2, 3, 4}, {0, 1, 4}, {}}},
        DeletionCase{"EdgeFromChildOnly", 1, false, 0, false,
                     {{0, 1, 2, 3, 4}, {0, 1, 2}, {0, 1}},
                     {{0, 1, 2, 3, 4}, {1, 4}, {}}},
        DeletionCase{"EdgeFromGrandchildInAllGraphs", 2, false, 0, true,
                     {{0, 1, 2, 3, 4}, {0, 1, 2}, {0, 1}},
                     {{1, 2, 3, 4}, {1, 4}, {}}},
        DeletionCase{"EdgeOnlyInRoot", 0, false, 3, false,
                     {{0, 1, 2, 3, 4}, {0, 1, 2}, {0, 1}},
                     {{0, 1, 2, 4}, {0, 1, 4}, {0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphDeletion, DeletingALoopNodeLeavesConsistentDegrees) {
  std::unique_ptr<Graph> g(newGraph());
  node a = g->addNode();
  node b = g->addNode();
  g->addEdge(a, a);
  g->addEdge(a, b);
  g->addEdge(b, a);
  // The loop counts twice, once out and once in: out is a->a and a->b, in is a->a and b->a, which
  // makes 4.
  EXPECT_EQ(g->deg(a), 4u);
  g->delNode(a);
  EXPECT_EQ(g->numberOfEdges(), 0u);
  EXPECT_EQ(g->deg(b), 0u);
  // The incidence of b is read as well as its degree, since both a->b and b->a must be gone from
  // it.
  EXPECT_EQ(all(g->getInOutEdges(b)).size(), 0u);
}

TEST(GraphIteration, StableIteratorAllowsDeletingWhileWalking) {
  Hierarchy h;
  unsigned int walked = 0;
  // The range is built once, before the first delNode, and the deletions then change the graph's
  // own node list under the loop. The count of 5 proves that no node is skipped or visited twice.
  for (node n : iterate(new StableIterator<node>(h.root->getNodes()))) {
    h.root->delNode(n);
    ++walked;
  }
  EXPECT_EQ(walked, 5u);
  EXPECT_EQ(h.root->numberOfNodes(), 0u);
  EXPECT_EQ(h.root->numberOfEdges(), 0u);
  EXPECT_EQ(h.grandchild->numberOfNodes(), 0u);
}

TEST(GraphIteration, StableEdgeIteratorAllowsDeletingEdgesOfASubgraph) {
  Hierarchy h;
  // Without the second argument delEdge acts on child and below only, so root keeps its 5 edges
  // and child keeps its 3 nodes.
  for (edge e : iterate(new StableIterator<edge>(h.child->getEdges()))) h.child->delEdge(e);
  EXPECT_EQ(h.child->numberOfEdges(), 0u);
  EXPECT_EQ(h.child->numberOfNodes(), 3u);
  EXPECT_EQ(h.root->numberOfEdges(), 5u);
}

TEST(GraphIteration, IncidenceKeepsCreationOrder) {
  std::unique_ptr<Graph> g(newGraph());
  std::vector<node> n;
  g->addNodes(4, &n);
  edge e0 = g->addEdge(n[0], n[1]);
  edge e1 = g->addEdge(n[2], n[0]);
  edge e2 = g->addEdge(n[0], n[3]);
  edge e3 = g->addEdge(n[3], n[0]);
  EXPECT_EQ(all(g->getOutEdges(n[0])), (std::vector<edge>{e0, e2}));
  EXPECT_EQ(all(g->getInEdges(n[0])), (std::vector<edge>{e1, e3}));
  // In and out edges are interleaved by creation, not grouped by direction.
  EXPECT_EQ(all(g->getInOutEdges(n[0])), (std::vector<edge>{e0, e1, e2, e3}));
  EXPECT_EQ(all(g->getOutNodes(n[0])), (std::vector<node>{n[1], n[3]}));
  EXPECT_EQ(all(g->getInNodes(n[0])), (std::vector<node>{n[2], n[3]}));
  // One entry per incident edge, without removing duplicates: n3 appears twice, for e2 (0->3) and
  // e3 (3->0).
  EXPECT_EQ(all(g->getInOutNodes(n[0])), (std::vector<node>{n[1], n[2], n[3], n[3]}));
}

struct DegreeCase {
  const char* name;
  int graph;
  int node;
  unsigned int out, in;
  // Expected targets in creation order of the edges. The comparison is on vectors, so the order
  // counts.
  std::vector<int> outNodes;
};

// Found by argument-dependent lookup, so it has to stay in the same namespace as DegreeCase.
void PrintTo(const DegreeCase& c, std::ostream* os) { *os << c.name; }

class GraphDegrees : public ::testing::TestWithParam<DegreeCase> {};

TEST_P(GraphDegrees, CountOnlyTheGraphsOwnEdges) {
  const DegreeCase& c = GetParam();
  Hierarchy h;
  Graph* graphs[] = {h.root.get(), h.child, h.grandchild};
  Graph* g = graphs[c.graph];
  node n = h.n[c.node];
  EXPECT_EQ(g->outDegree(n), c.out);
  EXPECT_EQ(g->inDegree(n), c.in);
  EXPECT_EQ(g->deg(n), c.out + c.in);
  std::vector<node> expected;
  for (int i : c.outNodes) expected.push_back(h.n[i]);
  EXPECT_EQ(all(g->getOutNodes(n)), expected);
}

// Node 2 shows the difference between graphs: in root it has e2 going out, but e2 is not in child,
// so there its out degree is 0 while e1 and e4 still come in. The last case asks about a node that
// is not in the graph and expects zero degrees and an empty list.
INSTANTIATE_TEST_SUITE_P(Cases, GraphDegrees,
                         ::testing::Values(DegreeCase{"RootNode0", 0, 0, 2, 0, {1, 2}},
                                           DegreeCase{"RootNode2", 0, 2, 1, 2, {3}},
                                           DegreeCase{"ChildNode2", 1, 2, 0, 2, {}},
                                           DegreeCase{"ChildNode0", 1, 0, 2, 0, {1, 2}},
                                           DegreeCase{"GrandchildNode0", 2, 0, 1, 0, {1}},
                                           DegreeCase{"GrandchildNode1", 2, 1, 0, 1, {}},
                                           DegreeCase{"GrandchildWithoutNode3", 2, 3, 0, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SourceCase {
  const char* name;
  // Pairs of source and target index. Each index must be below nodeCount, because it is used to
  // subscript the created nodes.
  std::vector<std::pair<int, int>> edges;
  int nodeCount;
  int expected;  // -1: none
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class GraphSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(GraphSource, IsANodeWithoutIncomingEdge) {
  const SourceCase& c = GetParam();
  std::unique_ptr<Graph> g(newGraph());
  std::vector<node> n;
  g->addNodes(c.nodeCount, &n);
  for (auto [s, t] : c.edges) g->addEdge(n[s], n[t]);
  node source = g->getSource();
  if (c.expected < 0)
    EXPECT_FALSE(source.isValid());
  else
    EXPECT_EQ(source, n[c.expected]);
}

// Each case has at most one node without incoming edges, so the expected answer does not depend on
// which candidate is picked. Path and Star put it at the highest index, so returning the first
// node would fail. In Cycle every node has an incoming edge and the result is an invalid node.
INSTANTIATE_TEST_SUITE_P(Cases, GraphSource,
                         ::testing::Values(SourceCase{"Empty", {}, 0, -1},
                                           SourceCase{"Path", {{1, 0}, {2, 1}}, 3, 2},
                                           SourceCase{"Cycle", {{0, 1}, {1, 2}, {2, 0}}, 3, -1},
                                           SourceCase{"Star", {{3, 0}, {3, 1}, {3, 2}}, 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GraphSource, OfASubgraphIgnoresEdgesOutsideIt) {
  Hierarchy h;
  Graph* s = h.root->addSubGraph("s");
  s->addEdge(h.e[2]);  // 2 -> 3; n2 has incoming edges in root only
  EXPECT_EQ(s->getSource(), h.n[2]);
}

TEST(GraphClone, HoldsEveryElementWithTheSameDegrees) {
  Hierarchy h;
  // By default the clone is placed below the cloned graph, which is why a deletion in the clone
  // must leave the parent alone.
  Graph* clone = h.child->addCloneSubGraph("clone");
  EXPECT_EQ(clone->getSuperGraph(), h.child);
  EXPECT_EQ(clone->getName(), "clone");
  EXPECT_EQ(h.nodesOf(clone), h.nodesOf(h.child));
  EXPECT_EQ(h.edgesOf(clone), h.edgesOf(h.child));
  for (node n : h.child->nodes()) EXPECT_EQ(clone->deg(n), h.child->deg(n));
  clone->delNode(h.n[0]);
  EXPECT_TRUE(h.child->isElement(h.n[0])) << "the clone's deletion reached its parent";
}

TEST(GraphClone, SiblingCloneGetsCopiesOfTheLocalProperties) {
  Hierarchy h;
  DoubleProperty* weight = h.child->getLocalProperty<DoubleProperty>("weight");
  weight->setNodeValue(h.n[1], 2.5);
  // The first flag places the clone beside child, under root, and the second asks for copies of
  // the local properties. The bare clone below differs only in that second flag.
  Graph* sibling = h.child->addCloneSubGraph("sibling", true, true);
  EXPECT_EQ(sibling->getSuperGraph(), h.root.get());
  ASSERT_TRUE(sibling->existLocalProperty("weight"));
  auto* copy = sibling->getLocalProperty<DoubleProperty>("weight");
  // The copy must be a separate object, otherwise writing to one graph's weights would change the
  // other's.
  EXPECT_NE(copy, weight);
  EXPECT_EQ(copy->getNodeValue(h.n[1]), 2.5);
  Graph* bare = h.child->addCloneSubGraph("bare", true, false);
  EXPECT_FALSE(bare->existLocalProperty("weight"));
}

TEST(GraphHierarchy, SubgraphFromASelectionTakesTheSelectedElements) {
  Hierarchy h;
  BooleanProperty selection(h.root.get());
  selection.setNodeValue(h.n[4], true);
  selection.setEdgeValue(h.e[1], true);
  Graph* s = h.root->addSubGraph(&selection, "picked");
  // n1 and n2 were not selected themselves; they come in as the ends of the selected e1.
  EXPECT_EQ(h.nodesOf(s), (std::set<node>{h.n[1], h.n[2], h.n[4]}));
  EXPECT_EQ(h.edgesOf(s), (std::set<edge>{h.e[1]}));
  EXPECT_EQ(s->getName(), "picked");
}

TEST(GraphHierarchy, NavigationAnswersParentsAndDescendants) {
  Hierarchy h;
  // A root is its own super graph, so code climbing the hierarchy has to stop when a graph equals
  // its parent rather than wait for null.
  EXPECT_EQ(h.root->getSuperGraph(), h.root.get());
  EXPECT_EQ(h.grandchild->getRoot(), h.root.get());
  EXPECT_TRUE(h.root->isSubGraph(h.child));
  // isSubGraph looks at direct children only; isDescendantGraph covers any depth.
  EXPECT_FALSE(h.root->isSubGraph(h.grandchild));
  EXPECT_TRUE(h.root->isDescendantGraph(h.grandchild));
  EXPECT_FALSE(h.grandchild->isDescendantGraph(h.root.get()));
  EXPECT_EQ(h.root->numberOfDescendantGraphs(), 2u);
  EXPECT_EQ(h.root->getName(), "");
}

TEST(GraphHierarchy, DeletingASubgraphDeletesItsDescendants) {
  Hierarchy h;
  h.grandchild->addSubGraph("deep");
  // Child, grandchild and the new graph all go in this call, so h.child and h.grandchild must not
  // be used after it. Root keeps its nodes.
  h.root->delSubGraph(h.child);
  EXPECT_EQ(h.root->numberOfSubGraphs(), 0u);
  EXPECT_EQ(h.root->numberOfDescendantGraphs(), 0u);
  EXPECT_EQ(h.root->numberOfNodes(), 5u);
}

// Recursion over the hierarchy would need at least one stack frame per level. Each level also
// holds a node and a property, so the deletion has real contents to release.
TEST(GraphHierarchy, DeletingTenThousandNestedSubgraphsDoesNotRecurse) {
  std::unique_ptr<Graph> g(newGraph());
  node n = g->addNode();
  Graph* deepest = g.get();
  for (int i = 0; i < 10000; ++i) {
    deepest = deepest->addSubGraph("level");
    deepest->addNode(n);
    deepest->getLocalProperty<DoubleProperty>("value")->setNodeValue(n, i);
  }
  EXPECT_EQ(g->numberOfDescendantGraphs(), 10000u);
  // From the deepest graph up, a deletion in all graphs walks the chain.
  deepest->delNode(n, true);
  EXPECT_EQ(g->numberOfNodes(), 0u);
  // Root has a single direct subgraph, the top of the chain, so this one call has to remove all
  // 10000 levels.
  g->delSubGraph(g->subGraphs().front());
  EXPECT_EQ(g->numberOfDescendantGraphs(), 0u);
}

TEST(GraphHierarchy, DeletingARootWithDeepSubgraphsDoesNotRecurse) {
  // A plain pointer, because the deletion itself is the step under test.
  Graph* g = newGraph();
  Graph* deepest = g;
  for (int i = 0; i < 10000; ++i) deepest = deepest->addSubGraph("level");
  delete g;  // must neither overflow the stack nor leak (checked by the sanitizer build)
  SUCCEED();
}

TEST(GraphLists, PositionsMatchTheElementLists) {
  Hierarchy h;
  // Deleting a node first makes ids and positions differ: four nodes remain, so n4 can no longer
  // sit at position 4, and the positions must have been kept up to date.
  h.root->delNode(h.n[1]);
  const auto& nodes = h.root->nodes();
  for (unsigned int i = 0; i < nodes.size(); ++i) EXPECT_EQ(h.root->nodePos(nodes[i]), i);
  const auto& edges = h.root->edges();
  for (unsigned int i = 0; i < edges.size(); ++i) EXPECT_EQ(h.root->edgePos(edges[i]), i);
  EXPECT_EQ(h.child->nodePos(h.n[4]), ElementSet<node>::NotIn);
}

TEST(GraphLists, EndsAndOppositeOfAnEdge) {
  Hierarchy h;
  EXPECT_EQ(h.root->source(h.e[4]), h.n[0]);
  EXPECT_EQ(h.root->target(h.e[4]), h.n[2]);
  EXPECT_EQ(h.root->opposite(h.e[4], h.n[2]), h.n[0]);
  // n3 is not an end of e4, so there is no opposite node and the result is invalid.
  EXPECT_FALSE(h.root->opposite(h.e[4], h.n[3]).isValid());
  EXPECT_EQ(h.root->ends(h.e[1]), std::make_pair(h.n[1], h.n[2]));
}

}  // namespace
}  // namespace mrv

namespace mrv {
namespace {

// Random edits on a small graph and a subgraph, checked after each against a
// plain model: incidence in creation order, degrees, membership.
TEST(GraphModelCheck, RandomEditsMatchAPlainModel) {
  std::unique_ptr<Graph> g(newGraph());
  Graph* sub = g->addSubGraph("sub");
  std::vector<node> n;
  g->addNodes(8, &n);
  // Sub starts with half of the nodes, so that edges of root often have an end outside it.
  for (int i = 0; i < 4; ++i) sub->addNode(n[i]);
  std::vector<edge> alive;  // creation order
  // The fixed seed makes a failing step repeatable with the same standard library; the
  // distribution's results may differ between libraries.
  std::mt19937 random(7);
  // size must be at least 1, since size - 1 would wrap around at 0.
  auto pick = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(random); };
  for (int step = 0; step < 3000; ++step) {
    const size_t op = pick(10);
    // Half of the draws add an edge, three in ten delete one, one in ten toggles membership in
    // sub. With no edges left an addition is forced, because the other branches pick from alive.
    if (op < 5 || alive.empty()) {
      Graph* target = pick(2) == 0 ? g.get() : sub;
      const std::vector<node>& pool = target->nodes();
      // Both ends come from the target's own nodes, as creating an edge requires. The two picks
      // can coincide, so loops occur too.
      alive.push_back(target->addEdge(pool[pick(pool.size())], pool[pick(pool.size())]));
    } else if (op < 8) {
      size_t i = pick(alive.size());
      // Deleted through root, so the edge must vanish from sub as well and the model needs only
      // one list.
      g->delEdge(alive[i]);
      alive.erase(alive.begin() + i);
    } else if (op < 9) {
      edge e = alive[pick(alive.size())];
      // Adding an edge to sub can bring in ends beyond the first four nodes, so sub's pool grows
      // over the run. Removing it from sub leaves it in root, so alive does not change.
      if (sub->isElement(e)) sub->delEdge(e); else sub->addEdge(e);
    } else {
      std::sort(alive.begin(), alive.end());  // creation order is id order
      continue;
    }
    // Sorting by id gives creation order only because ids are not reused.
    std::sort(alive.begin(), alive.end());
    for (Graph* graph : {g.get(), sub}) {
      for (node v : graph->nodes()) {
        std::vector<edge> out, in;
        // Walks alive in creation order, so an edge taken out of sub and added again later is
        // expected at its old place, not at the end. A loop goes into both out and in.
        for (edge e : alive) {
          if (!graph->isElement(e)) continue;
          if (g->source(e) == v) out.push_back(e);
          if (g->target(e) == v) in.push_back(e);
        }
        ASSERT_EQ(all(graph->getOutEdges(v)), out) << "step " << step;
        ASSERT_EQ(all(graph->getInEdges(v)), in) << "step " << step;
        ASSERT_EQ(graph->outDegree(v), out.size()) << "step " << step;
        ASSERT_EQ(graph->inDegree(v), in.size()) << "step " << step;
      }
    }
    ASSERT_EQ(g->numberOfEdges(), alive.size());
  }
  // Deleting a node with loops and many edges leaves nothing dangling.
  for (node v : iterate(new StableIterator<node>(g->getNodes()))) g->delNode(v);
  EXPECT_EQ(g->numberOfEdges(), 0u);
  EXPECT_EQ(sub->numberOfNodes(), 0u);
}

}  // namespace
}  // namespace mrv
