// Whether a graph is a rooted tree: one node without incoming edge, n - 1
// edges, and every node reached from it. Iterative.
#pragma once

#include <memory>
#include <vector>

#include "Node.h"

namespace mrv {

class Graph;

// The children of every node of a rooted tree, in the order of the graph's
// edges, as flat arrays by node id: the children of n are
// child[first[n.id], first[n.id + 1]).
struct TreeChildren {
  node root;
  std::vector<unsigned int> first;
  std::vector<node> child;
};

// The answer for the graph tested last is kept until that graph changes, so
// that a caller checking a graph and the algorithm it then runs on it pay
// for one walk.
class TreeTest {
 public:
  static bool isTree(const Graph* graph);
  // The children lists of a tree, null when the graph is not one: for
  // callers that go on to walk the tree.
  static std::shared_ptr<const TreeChildren> treeChildren(const Graph* graph);
  // The children lists when the graph, unchanged, was found to be a tree by
  // the last test; null otherwise. Runs no test.
  static std::shared_ptr<const TreeChildren> knownTreeChildren(const Graph* graph);
};

}  // namespace mrv
