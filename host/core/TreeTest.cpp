#include "TreeTest.h"

#include <memory>
#include <vector>

#include "Graph.h"

namespace mrv {

// With one source and every other node of in-degree one, the graph is a tree
// exactly when every node is reached from the source: a walk over the
// out-edges with an explicit stack.
bool TreeTest::isTree(const Graph* graph) {
  if (graph == nullptr || graph->numberOfNodes() == 0) return false;
  if (graph->numberOfEdges() != graph->numberOfNodes() - 1) return false;
  node root;
  for (node n : graph->nodes()) {
    unsigned int in = graph->inDegree(n);
    if (in > 1) return false;
    if (in == 0) {
      if (root.isValid()) return false;
      root = n;
    }
  }
  if (!root.isValid()) return false;
  // Children lists straight from the edge list (no iterator per node), then
  // a walk from the root.
  const unsigned int bound = graph->nodeIdBound();
  std::vector<unsigned int> firstChild(bound + 1, 0);
  for (edge e : graph->edges()) ++firstChild[graph->source(e).id + 1];
  for (unsigned int i = 0; i < bound; ++i) firstChild[i + 1] += firstChild[i];
  std::vector<unsigned int> fill(firstChild.begin(), firstChild.end() - 1);
  std::vector<unsigned int> children(graph->numberOfEdges());
  for (edge e : graph->edges()) children[fill[graph->source(e).id]++] = graph->target(e).id;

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
