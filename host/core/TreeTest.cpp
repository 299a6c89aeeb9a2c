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
  std::vector<unsigned char> reached(graph->nodeIdBound(), 0);
  std::vector<node> pending{root};
  reached[root.id] = 1;
  size_t reachedCount = 1;
  while (!pending.empty()) {
    node n = pending.back();
    pending.pop_back();
    for (node child : iterate(graph->getOutNodes(n))) {
      if (reached[child.id]) return false;
      reached[child.id] = 1;
      ++reachedCount;
      pending.push_back(child);
    }
  }
  return reachedCount == graph->numberOfNodes();
}

}  // namespace mrv
