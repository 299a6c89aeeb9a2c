// Edits of many edges at once and the structural copy: each must leave the
// graphs exactly as the same edits one element at a time would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "CoreTestSupport.h"
#include "core/Graph.h"
#include "core/GraphCopy.h"
#include "core/GraphEvent.h"
#include "core/Iterator.h"
#include "core/Morvane.h"

namespace mrv {
namespace {

// A root with 40 nodes and random edges, a child holding half of them and a
// grandchild holding a quarter; built the same way for every seed.
struct Family {
  // Owns the root; the two subgraphs are plain pointers obtained from it and are not deleted here.
  std::unique_ptr<Graph> root{newGraph()};
  Graph* child = nullptr;
  Graph* grandchild = nullptr;
  std::vector<node> n;
  explicit Family(unsigned seed) {
    // Two families built from one seed get the same elements with the same ids. The tests rely on
    // this when they edit one in bulk and the other step by step and then compare ids.
    std::mt19937 random(seed);
    root->addNodes(40, &n);
    std::uniform_int_distribution<size_t> any(0, n.size() - 1);
    // Both ends are drawn independently, so loops and parallel edges can occur.
    for (int i = 0; i < 120; ++i) root->addEdge(n[any(random)], n[any(random)]);
    // The vector n still lists this node, which lets later tests use n[39] as the id of a deleted
    // element.
    root->delNode(n[39]);  // a dead id below the bound
    child = root->addSubGraph("child");
    // No nodes are added to the child directly; they come in as the ends of its edges. Nodes
    // touched by no even edge stay outside, and some tests need such nodes.
    for (edge e : root->edges())
      if (e.id % 2 == 0) child->addEdge(e);
    grandchild = child->addSubGraph("grandchild");
    // Of the edge ids 0 to 7 the child takes 0, 2, 4 and 6, and the grandchild 0 and 4.
    for (edge e : child->edges())
      if (e.id % 4 == 0) grandchild->addEdge(e);
  }
  // The order is fixed as root, child, grandchild; callers pair the graphs of two families, or
  // graphs and recorders, by index.
  std::vector<Graph*> graphs() const { return {root.get(), child, grandchild}; }
};

// Everything a caller can observe of one graph's structure, edge order aside.
struct Shape {
  std::set<node> nodes;
  std::set<edge> edges;
  // These rows follow the order of nodes(), so two graphs that list their nodes differently will
  // usually differ here even though the node sets match. The order within each node's own edge
  // lists counts too.
  std::vector<std::vector<unsigned int>> degrees;
  std::vector<std::vector<edge>> outEdges, inEdges;
  std::vector<std::pair<node, node>> ends;
  bool operator==(const Shape& o) const {
    return nodes == o.nodes && edges == o.edges && degrees == o.degrees && outEdges == o.outEdges &&
           inEdges == o.inEdges && ends == o.ends;
  }
};

Shape shapeOf(const Graph& g) {
  Shape s{asSet(g.nodes()), asSet(g.edges()), {}, {}, {}, {}};
  for (node n : g.nodes()) {
    s.degrees.push_back({g.outDegree(n), g.inDegree(n)});
    s.outEdges.push_back(all(g.getOutEdges(n)));
    s.inEdges.push_back(all(g.getInEdges(n)));
  }
  // Walks the sorted set and not the graph's list, so the ends line up by edge id whatever order
  // the graph keeps.
  for (edge e : s.edges) s.ends.push_back(g.ends(e));
  return s;
}

void expectSameShapes(const Family& a, const Family& b) {
  for (size_t i = 0; i < a.graphs().size(); ++i)
    EXPECT_TRUE(shapeOf(*a.graphs()[i]) == shapeOf(*b.graphs()[i])) << a.graphs()[i]->getName();
}

class BulkEdges : public ::testing::TestWithParam<unsigned> {};

TEST_P(BulkEdges, AddingManyEqualsAddingOneAtATime) {
  // The seeds are equal, so the new edges must also receive equal ids, which the comparison of
  // added and expected depends on.
  Family bulk(GetParam()), single(GetParam());
  std::mt19937 random(GetParam() + 7);
  // Only nodes the child holds are drawn, since a pair with an end outside the graph makes
  // addEdges refuse the whole list.
  const std::vector<node> held = bulk.child->nodes();
  std::uniform_int_distribution<size_t> any(0, held.size() - 1);
  std::vector<std::pair<node, node>> pairs;
  for (int i = 0; i < 50; ++i) pairs.emplace_back(held[any(random)], held[any(random)]);
  pairs.emplace_back(held[0], held[0]);  // a loop
  pairs.push_back(pairs.front());        // a parallel edge

  const std::vector<edge> added = bulk.child->addEdges(pairs);
  std::vector<edge> expected;
  for (const auto& [s, t] : pairs) expected.push_back(single.child->addEdge(s, t));
  EXPECT_EQ(added, expected);
  expectSameShapes(bulk, single);
  // New edges go up to the ancestors but not down to subgraphs.
  for (edge e : added) EXPECT_FALSE(bulk.grandchild->isElement(e));
}

// Edges and existing nodes added in bulk to a graph someone listens to: each
// still reaches the listener, and the graphs end as with single additions.
TEST_P(BulkEdges, AddingManyToAListenedGraphTellsOfEach) {
  // Counts additions by kind. Any other event is passed over, whether it is no GraphEvent or one
  // of another type.
  struct Counter : Observable {
    size_t edges = 0, nodes = 0;
    void treatEvent(const Event& e) override {
      const auto* ge = dynamic_cast<const GraphEvent*>(&e);
      if (ge == nullptr) return;
      if (ge->getType() == GraphEvent::TLP_ADD_EDGE) ++edges;
      if (ge->getType() == GraphEvent::TLP_ADD_NODE) ++nodes;
    }
  };
  Family bulk(GetParam()), single(GetParam());
  Counter rootHeard, childHeard;
  bulk.root->addListener(&rootHeard);
  bulk.child->addListener(&childHeard);
  std::vector<node> outside;
  for (node n : bulk.root->nodes())
    if (!bulk.child->isElement(n)) outside.push_back(n);
  ASSERT_FALSE(outside.empty());
  bulk.child->addNodes(outside);
  bulk.child->addNodes(outside);  // all held already: nothing happens
  for (node n : outside) single.child->addNode(n);
  std::vector<std::pair<node, node>> pairs;
  // Links neighbours into a chain, so 3 nodes give 2 pairs. Writing the bound as i + 1 keeps a
  // size of zero from wrapping around.
  for (size_t i = 0; i + 1 < outside.size(); ++i) pairs.emplace_back(outside[i], outside[i + 1]);
  bulk.child->addEdges(pairs);
  for (const auto& [s, t] : pairs) single.child->addEdge(s, t);
  // The second addNodes call must have sent nothing, or this count would be twice as high.
  EXPECT_EQ(childHeard.nodes, outside.size());
  EXPECT_EQ(childHeard.edges, pairs.size());
  // The edges are new to the root as well, so it hears of each one although the call was made on
  // the child.
  EXPECT_EQ(rootHeard.edges, pairs.size());
  expectSameShapes(bulk, single);
  bulk.root->removeListener(&rootHeard);
  bulk.child->removeListener(&childHeard);
}

// All of a graph's edges, most of them (the root's lists are then rebuilt)
// or a few of them (unlinked one by one), from one graph or from all.
TEST_P(BulkEdges, DeletingManyEqualsDeletingOneAtATime) {
  // The child holds even ids only. Of 0, 2, 4, 6, 8 and 10, Most leaves out 4 and 10, about a
  // third, while Few takes just 0 and 10.
  enum Share { All, Most, Few };
  for (bool everywhere : {true, false})
    for (Share share : {All, Most, Few}) {
      SCOPED_TRACE(std::to_string(share) + (everywhere ? " everywhere" : " here"));
      Family bulk(GetParam()), single(GetParam());
      std::vector<edge> doomed;
      for (edge e : bulk.child->edges())
        if (share == All || (share == Most ? e.id % 3 != 1 : e.id % 10 == 0)) doomed.push_back(e);
      ASSERT_FALSE(doomed.empty());
      doomed.push_back(doomed.front());  // listed twice, deleted once

      bulk.child->delEdges(doomed, everywhere);
      // The set drops the duplicate, so the step-by-step family deletes each edge once, as the
      // bulk call must.
      for (edge e : asSet(doomed)) single.child->delEdge(e, everywhere);
      expectSameShapes(bulk, single);
      EXPECT_EQ(bulk.root->isElement(doomed.front()), !everywhere);
      // Lists rebuilt or patched must take later edits as before.
      const node a = bulk.child->nodes().front(), b = bulk.child->nodes().back();
      bulk.child->addEdge(a, b);
      single.child->addEdge(a, b);
      // Deleting a node walks its edge lists, so an entry left behind by the bulk deletion would
      // show up in the shapes compared next.
      bulk.root->delNode(a);
      single.root->delNode(a);
      expectSameShapes(bulk, single);
    }
}

TEST_P(BulkEdges, DeletingKeepsTheOrderOfTheEdgesLeft) {
  Family f(GetParam());
  std::vector<edge> doomed, kept;
  // The conditional picks which vector to append to. The kept edges are gathered in list order,
  // which makes them the expected list after deletion.
  for (edge e : f.root->edges()) (e.id % 5 == 0 ? doomed : kept).push_back(e);
  f.root->delEdges(doomed, true);
  EXPECT_EQ(f.root->edges(), kept);
  // The stored positions must be renumbered with the list: had the edges been 0 to 6, edge 6 would
  // move from position 6 to 4 once 0 and 5 are gone.
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(f.root->edgePos(kept[i]), i);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BulkEdges, ::testing::Values(1u, 2u, 3u, 4u));

TEST(BulkEdgeErrors, APairOutsideTheGraphAddsNothing) {
  QuietWarnings quiet;
  Family f(5);
  const node outsideChild = [&] {
    for (node n : f.root->nodes())
      if (!f.child->isElement(n)) return n;
    return node();
  }();
  ASSERT_TRUE(outsideChild.isValid());
  const node held = f.child->nodes().front();
  struct Case {
    Graph* graph;
    node bad;
  };
  // Four kinds of bad end: a node only the root holds, a deleted one, an invalid one, and an id
  // far beyond those in use.
  for (const Case& c : {Case{f.child, outsideChild}, Case{f.root.get(), f.n[39]}, Case{f.root.get(), node()},
                        Case{f.root.get(), node(5000)}}) {
    const Shape before = shapeOf(*c.graph);
    const unsigned int bound = f.root->edgeIdBound();
    // The good pair comes first, so adding pairs while checking them would leave an edge behind.
    // The whole list has to be checked before any id is given out.
    EXPECT_TRUE(c.graph->addEdges({{held, held}, {held, c.bad}}).empty());
    EXPECT_TRUE(shapeOf(*c.graph) == before);
    EXPECT_EQ(f.root->edgeIdBound(), bound) << "ids were used up";
  }
  // Pairs are counted from zero in the warning, so the bad second pair is pair 1.
  EXPECT_NE(quiet.text().find("pair 1"), std::string::npos) << quiet.text();
}

TEST(BulkEdgeErrors, EdgesNotInTheGraphAreSkippedAndTheOthersGo) {
  QuietWarnings quiet;
  Family f(6);
  edge outside, inside = f.child->edges().front();
  for (edge e : f.root->edges())
    if (!f.child->isElement(e)) outside = e;
  f.child->delEdges({outside, inside, edge(), edge(90000)});
  EXPECT_FALSE(f.child->isElement(inside));
  // Without the second argument, the deletion applies to the child and leaves the edge in the
  // root.
  EXPECT_TRUE(f.root->isElement(inside));
  EXPECT_TRUE(f.root->isElement(outside));
  const std::string warnings = quiet.text();
  // One warning line for each skipped edge: the one outside the child, the invalid one and the
  // unknown id.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 3) << warnings;
}

// Records the edge deletions a listener hears.
class DeletionRecorder : public Observable {
 public:
  std::vector<edge> deleted;

 protected:
  void treatEvent(const Event& event) override {
    const auto* ge = dynamic_cast<const GraphEvent*>(&event);
    if (ge != nullptr && ge->getType() == GraphEvent::TLP_DEL_EDGE) deleted.push_back(ge->getEdge());
  }
};

TEST(BulkEdgeNotices, EveryGraphHoldingAnEdgeHearsOfItsDeletion) {
  Family f(7);
  std::vector<DeletionRecorder> recorders(3);
  for (size_t i = 0; i < 3; ++i) f.graphs()[i]->addListener(&recorders[i]);
  std::vector<edge> doomed(f.child->edges().begin(), f.child->edges().begin() + 10);
  // Taken before the deletion, since afterwards none of the graphs holds these edges.
  std::vector<std::set<edge>> heldBefore;
  for (Graph* g : f.graphs()) {
    std::set<edge> held;
    for (edge e : doomed)
      if (g->isElement(e)) held.insert(e);
    heldBefore.push_back(held);
  }
  f.child->delEdges(doomed, true);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(asSet(recorders[i].deleted), heldBefore[i]) << f.graphs()[i]->getName();
    // The set comparison alone would accept a repeated notice; the count does not.
    EXPECT_EQ(recorders[i].deleted.size(), heldBefore[i].size());
  }
  for (size_t i = 0; i < 3; ++i) f.graphs()[i]->removeListener(&recorders[i]);
}

TEST(StructureCopy, MapsLinkEveryElementToItsCopyAndBack) {
  Family f(8);
  // Copying from the child as well covers a source whose ids have gaps.
  for (const Graph* from : {static_cast<const Graph*>(f.root.get()), static_cast<const Graph*>(f.child)}) {
    std::unique_ptr<Graph> to(newGraph());
    to->addNode();  // the copies do not start at id 0
    MutableContainer<node> fromToNode, toFromNode;
    MutableContainer<edge> fromToEdge, toFromEdge;
    fromToNode.set(1, node(77));  // stale entries from an earlier copy
    toFromEdge.set(0, edge(77));
    // The maps are filled by reference in both directions, and the call has to discard what they
    // held before.
    copyGraphStructure(*from, *to, CopyMaps{fromToNode, toFromNode, fromToEdge, toFromEdge});

    // The one extra node is the one added before the copy.
    EXPECT_EQ(to->numberOfNodes(), from->numberOfNodes() + 1);
    EXPECT_EQ(to->numberOfEdges(), from->numberOfEdges());
    for (node n : from->nodes()) EXPECT_EQ(toFromNode.get(fromToNode.get(n.id).id), n);
    for (size_t i = 0; i < from->edges().size(); ++i) {
      const edge e = from->edges()[i], copy = fromToEdge.get(e.id);
      EXPECT_EQ(to->edges()[i], copy) << "edges keep their order";
      EXPECT_EQ(toFromEdge.get(copy.id), e);
      EXPECT_EQ(to->source(copy), fromToNode.get(from->source(e).id));
      EXPECT_EQ(to->target(copy), fromToNode.get(from->target(e).id));
    }
    EXPECT_FALSE(fromToNode.get(f.n[39].id).isValid()) << "a deleted node has no copy";
    EXPECT_FALSE(toFromNode.get(0).isValid()) << "a node that is no copy maps nowhere";
  }
}

TEST(StructureCopy, AnEmptyGraphGivesAnEmptyCopyAndEmptyMaps) {
  std::unique_ptr<Graph> from(newGraph()), to(newGraph());
  MutableContainer<node> fromToNode, toFromNode;
  MutableContainer<edge> fromToEdge, toFromEdge;
  // With nothing to copy, no new entry could overwrite this one, so it disappears only if the maps
  // are really reset.
  fromToNode.set(0, node(3));
  copyGraphStructure(*from, *to, CopyMaps{fromToNode, toFromNode, fromToEdge, toFromEdge});
  EXPECT_EQ(to->numberOfNodes(), 0u);
  EXPECT_FALSE(fromToNode.get(0).isValid());
}

}  // namespace
}  // namespace mrv
