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
  if (graph == nullptr || graph->numberOfNodes() == 0) return false;
  if (graph->numberOfEdges() != graph->numberOfNodes() - 1) return false;
  const unsigned int bound = graph->nodeIdBound();
  std::vector<unsigned char> hasParent(bound, 0);
  std::vector<unsigned int> firstChild(bound + 1, 0);
  for (edge e : graph->edges()) {
    const std::pair<node, node>& ends = graph->ends(e);
    if (hasParent[ends.second.id] != 0) return false;
    hasParent[ends.second.id] = 1;
    ++firstChild[ends.first.id + 1];
  }
  node root;
  for (node n : graph->nodes()) {
    if (hasParent[n.id] != 0) continue;
    if (root.isValid()) return false;
    root = n;
  }
  if (!root.isValid()) return false;
  for (unsigned int i = 0; i < bound; ++i) firstChild[i + 1] += firstChild[i];
  std::vector<unsigned int> fill(firstChild.begin(), firstChild.end() - 1);
  std::vector<unsigned int> children(graph->numberOfEdges());
  for (edge e : graph->edges()) {
    const std::pair<node, node>& ends = graph->ends(e);
    children[fill[ends.first.id]++] = ends.second.id;
  }

  std::vector<unsigned char> reached(bound, 0);
  std::vector<unsigned int> pending{root.id};
  reached[root.id] = 1;
  size_t reachedCount = 1;
  while (!pending.empty()) {
    const unsigned int n = pending.back();
    pending.pop_back();
    for (unsigned int k = firstChild[n]; k < firstChild[n + 1]; ++k) {
      const unsigned int child = children[k];
      if (reached[child]) return false;
      reached[child] = 1;
      ++reachedCount;
      pending.push_back(child);
    }
  }
  return reachedCount == graph->numberOfNodes();
}

}  // namespace mrv
