#include "TreeTest.h"

#include <memory>
#include <vector>

#include "Graph.h"

namespace mrv {

// A tree has one node less edges than nodes, no node with two incoming
// edges, one node with none (the root), and every node reached from the
// root. Everything is read from the edge list into arrays by id (no
// per-node query, which would look each node up in the graph's index), then
// walked from the root with an explicit stack.
bool TreeTest::isTree(const Graph* graph) {
  TreeChildren children;
  return isTree(graph, children);
}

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

// Every node reached from the root exactly once.
bool reachesAllOnce(const Graph& graph, const TreeChildren& tree) {
  std::vector<unsigned char> reached(graph.nodeIdBound(), 0);
  std::vector<unsigned int> pending{tree.root.id};
  reached[tree.root.id] = 1;
  size_t reachedCount = 1;
  while (!pending.empty()) {
    const unsigned int n = pending.back();
    pending.pop_back();
    for (unsigned int k = tree.first[n]; k < tree.first[n + 1]; ++k) {
      const unsigned int child = tree.child[k].id;
      if (reached[child]) return false;
      reached[child] = 1;
      ++reachedCount;
      // Its children are read when it comes off the stack.
      __builtin_prefetch(&tree.first[child]);
      pending.push_back(child);
    }
  }
  return reachedCount == graph.numberOfNodes();
}

}  // namespace

// A tree has one node less edges than nodes, no node with two incoming
// edges, one node with none (the root), and every node reached from the
// root. Everything is read from the edge list into arrays by id (no
// per-node query, which would look each node up in the graph's index), then
// walked from the root with an explicit stack.
bool TreeTest::isTree(const Graph* graph, TreeChildren& out) {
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
  return reachesAllOnce(*graph, out);
}

}  // namespace mrv
