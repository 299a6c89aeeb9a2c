// Generated trees that the layout tests and the layout benchmarks share:
// paths, stars, complete binary trees and random trees with skewed leaf
// weights, all deterministic.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "PlainTree.h"
#include "support/SeededRandom.h"

namespace mrv::test {

inline PlainTree pathTree(uint32_t nodes) {
  std::vector<uint32_t> parents(nodes);
  for (uint32_t i = 0; i < nodes; ++i) parents[i] = i == 0 ? PlainTree::NoParent : i - 1;
  return PlainTree::fromParents(parents);
}

inline PlainTree starTree(uint32_t leaves) {
  std::vector<uint32_t> parents(leaves + 1, 0);
  parents[0] = PlainTree::NoParent;
  return PlainTree::fromParents(parents);
}

inline PlainTree completeBinaryTree(uint32_t levels) {
  const uint32_t nodes = (1u << levels) - 1;
  std::vector<uint32_t> parents(nodes);
  parents[0] = PlainTree::NoParent;
  for (uint32_t i = 1; i < nodes; ++i) parents[i] = (i - 1) / 2;
  return PlainTree::fromParents(parents);
}

// Leaf weights log-uniform over [1/spread, spread]; inner weights their sums.
inline void setSkewedLeafWeights(PlainTree& tree, double spread, Lcg& rng) {
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
    if (tree.isLeaf(i)) tree.weight[i] = std::exp((2.0 * rng.unit() - 1.0) * std::log(spread));
  }
  tree.computeWeights();
}

// Grows breadth-first: each node in turn may get 2..maxChildren children, until
// the tree has `leaves` leaves. Leaf weights are log-uniform over [1/spread, spread].
inline PlainTree randomSkewedTree(uint32_t leaves, uint32_t maxChildren, double spread, uint64_t seed) {
  Lcg rng{seed};
  std::vector<uint32_t> parents{PlainTree::NoParent};
  uint32_t leafCount = 1;
  for (uint32_t node = 0; leafCount < leaves; ++node) {
    const bool lastOpen = node + 1 == parents.size();
    if (node != 0 && !lastOpen && rng.unit() < 0.45) continue;
    uint32_t children = 2 + uint32_t(rng.unit() * (maxChildren - 1));
    children = std::min(children, leaves - leafCount + 1);
    for (uint32_t c = 0; c < children; ++c) parents.push_back(node);
    leafCount += children - 1;
  }
  PlainTree tree = PlainTree::fromParents(parents);
  setSkewedLeafWeights(tree, spread, rng);
  return tree;
}

}  // namespace mrv::test
