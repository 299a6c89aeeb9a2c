// A rooted tree in flat arrays, the form every layout of this folder works on.
//
// The graph adapters (one per registered algorithm) convert a tree subgraph into
// this form once, run the pure layout function, and write the results back. Keeping
// the algorithms free of the graph model makes them easy to test and to benchmark
// against other libraries on the same input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mrv {

struct PlainTree {
  // Node 0 is the root. Children of node i are
  // children[childStart[i] .. childStart[i+1]) in drawing order.
  // parent[0] == NoParent. Nodes are numbered in breadth-first order, so a
  // parent always has a smaller index than its children: a loop from 0 up is a
  // top-down pass and a loop down to 0 is a bottom-up pass, without recursion.
  static constexpr uint32_t NoParent = 0xFFFFFFFFu;

  std::vector<uint32_t> parent;
  std::vector<uint32_t> childStart;  // size() == nodeCount() + 1
  std::vector<uint32_t> children;
  std::vector<uint32_t> depth;
  // Leaf weights as given (missing or non-positive count as 1 after
  // computeWeights); inner weights are the sums of their children's.
  std::vector<double> weight;
  // Node extents (width, height) as the graph gives them; 1 x 1 when absent.
  std::vector<float> width, height;

  uint32_t nodeCount() const { return static_cast<uint32_t>(parent.size()); }
  uint32_t childCount(uint32_t n) const { return childStart[n + 1] - childStart[n]; }
  bool isLeaf(uint32_t n) const { return childStart[n + 1] == childStart[n]; }
  const uint32_t* childrenBegin(uint32_t n) const { return children.data() + childStart[n]; }
  const uint32_t* childrenEnd(uint32_t n) const { return children.data() + childStart[n + 1]; }

  // Builds the arrays from a parent list given in breadth-first order
  // (parents[0] == NoParent, parents[i] < i, and parents never decreasing
  // from index 1 on). Children keep their order of appearance. Sizes default
  // to 1 x 1 and leaf weights to 1. Throws std::invalid_argument naming the
  // first bad entry.
  static PlainTree fromParents(const std::vector<uint32_t>& parents);

  // Replaces non-positive or non-finite leaf weights by 1 and sets every inner
  // weight to the sum of its children's, bottom-up. Leaf weights so large
  // that their sum could exceed MaxWeightSum, or all below MinWeight, are
  // first scaled by a power of two that brings the largest near 1: the
  // ratios stay and every weight stays positive.
  void computeWeights();
  static constexpr double MaxWeightSum = 1e300;
  static constexpr double MinWeight = 1e-300;

  // Empty when the arrays describe a tree as documented above, else a sentence
  // naming the first inconsistency. Linear; the layouts call it once on entry.
  std::string checkShape() const;
  // Throws std::invalid_argument("<layoutName>: <problem>") when checkShape()
  // finds a problem.
  void requireShape(const char* layoutName) const;
};

}  // namespace mrv
