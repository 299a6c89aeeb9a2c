#include "TreeTest.h"

#include <memory>
#include <mutex>
#include <vector>

#include "Graph.h"

namespace mrv {

namespace {

constexpr size_t Ahead = 16;

// Counts each node's children into first[id + 1], marking who has a parent;
// false as soon as a node has two.
bool countChildren(const Graph& graph, std::vector<unsigned char>& hasParent, std::vector<unsigned int>& first) {
  const std::vector<edge>& edges = graph.edges();
  for (size_t i = 0; i < edges.size(); ++i) {
    if (i + Ahead < edges.size()) {
      const std::pair<node, node>& ahead = graph.ends(edges[i + Ahead]);
      __builtin_prefetch(&hasParent[ahead.second.id], 1);
      __builtin_prefetch(&first[ahead.first.id + 1], 1);
    }
    const std::pair<node, node>& ends = graph.ends(edges[i]);
    if (hasParent[ends.second.id] != 0) return false;
    hasParent[ends.second.id] = 1;
    ++first[ends.first.id + 1];
  }
  return true;
}

void fillChildren(const Graph& graph, TreeChildren& out) {
  const std::vector<edge>& edges = graph.edges();
  std::vector<unsigned int> fill(out.first.begin(), out.first.end() - 1);
  out.child.resize(edges.size());
  for (size_t i = 0; i < edges.size(); ++i) {
    if (i + Ahead < edges.size()) __builtin_prefetch(&fill[graph.ends(edges[i + Ahead]).first.id], 1);
    const std::pair<node, node>& ends = graph.ends(edges[i]);
    out.child[fill[ends.first.id]++] = ends.second;
  }
}

// Every node reached from the root. No node has two parents (countChildren
// saw to it) and the root has none, so the walk meets each node once at
// most: counting them is enough, and nodes on a cycle are the ones never
// met. Breadth-first, so that the queue shows which nodes come next and
// their children lists are fetched well ahead.
bool reachesAll(const Graph& graph, const TreeChildren& tree) {
  constexpr size_t Far = 32;
  std::vector<unsigned int> queue;
  queue.reserve(graph.numberOfNodes());
  queue.push_back(tree.root.id);
  for (size_t head = 0; head < queue.size(); ++head) {
    if (head + Far < queue.size()) __builtin_prefetch(&tree.first[queue[head + Far]]);
    const unsigned int n = queue[head];
    for (unsigned int k = tree.first[n]; k < tree.first[n + 1]; ++k) queue.push_back(tree.child[k].id);
  }
  return queue.size() == graph.numberOfNodes();
}

// A tree has one node less edges than nodes, no node with two incoming
// edges, one node with none (the root), and every node reached from the
// root. Everything is read from the edge list into arrays by id (no
// per-node query, which would look each node up in the graph's index), then
// walked from the root with an explicit stack.
bool testTree(const Graph* graph, TreeChildren& out) {
  if (graph == nullptr || graph->numberOfNodes() == 0) return false;
  if (graph->numberOfEdges() != graph->numberOfNodes() - 1) return false;
  const unsigned int bound = graph->nodeIdBound();
  std::vector<unsigned char> hasParent(bound, 0);
  out.first.assign(bound + 1, 0);
  if (!countChildren(*graph, hasParent, out.first)) return false;
  out.root = node();
  for (node n : graph->nodes()) {
    if (hasParent[n.id] != 0) continue;
    if (out.root.isValid()) return false;
    out.root = n;
  }
  if (!out.root.isValid()) return false;
  for (unsigned int i = 0; i < bound; ++i) out.first[i + 1] += out.first[i];
  fillChildren(*graph, out);
  return reachesAll(*graph, out);
}

// The last answer, by the graph's structure stamp (which no other graph
// shares, so a deleted graph's entry is never found again).
struct LastAnswer {
  std::mutex lock;
  Graph::StructureStamp stamp;
  std::shared_ptr<const TreeChildren> children;  // null: not a tree
  bool valid = false;
};

LastAnswer& lastAnswer() {
  static LastAnswer* answer = new LastAnswer;  // used until the very end
  return *answer;
}

bool lookUp(const Graph* graph, std::shared_ptr<const TreeChildren>& children) {
  LastAnswer& last = lastAnswer();
  std::lock_guard<std::mutex> hold(last.lock);
  if (!last.valid || !(last.stamp == graph->structureStamp())) return false;
  children = last.children;
  return true;
}

}  // namespace

std::shared_ptr<const TreeChildren> TreeTest::treeChildren(const Graph* graph) {
  if (graph == nullptr) return nullptr;
  std::shared_ptr<const TreeChildren> children;
  if (lookUp(graph, children)) return children;
  auto tested = std::make_shared<TreeChildren>();
  if (testTree(graph, *tested)) children = std::move(tested);
  LastAnswer& last = lastAnswer();
  std::lock_guard<std::mutex> hold(last.lock);
  last.stamp = graph->structureStamp();
  last.children = children;
  last.valid = true;
  return children;
}

std::shared_ptr<const TreeChildren> TreeTest::knownTreeChildren(const Graph* graph) {
  std::shared_ptr<const TreeChildren> children;
  if (graph == nullptr || !lookUp(graph, children)) return nullptr;
  return children;
}

bool TreeTest::isTree(const Graph* graph) { return treeChildren(graph) != nullptr; }

}  // namespace mrv
