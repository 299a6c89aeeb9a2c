// Whether a graph is a rooted tree: one node without incoming edge, n - 1
// edges, and every node reached from it. Iterative.
#pragma once

namespace mrv {

class Graph;

class TreeTest {
 public:
  static bool isTree(const Graph* graph);
};

}  // namespace mrv
