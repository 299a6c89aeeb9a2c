// The trees every layout benchmark and the peer comparison run on: random,
// breadth-first grown, with a given number of leaves and skewed leaf weights.
// Deterministic, so that our timings and the peers' are on the same input.
#pragma once

#include "PlainTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "support/SeededRandom.h"

namespace mrv::bench {

struct GeneratedTree {
  std::vector<uint32_t> parents;  // breadth-first, parents[0] = NoParent
  std::vector<double> leafWeight;  // 0 for inner nodes
};

// Each node in breadth-first order stays a leaf with probability 0.35 (never
// the last one waiting, so the tree keeps growing) or gets 2 to 10 children,
// until `leaves` leaves exist. Leaf weights are exp(U * 7): 1 to about 1100.
inline GeneratedTree generateTree(uint32_t leaves, uint64_t seed = 20240501) {
  test::Random random(seed);
  GeneratedTree g;
  g.parents.push_back(PlainTree::NoParent);
  uint32_t leafCount = 1;
  for (uint32_t head = 0; leafCount < leaves; ++head) {
    const bool lastWaiting = head + 1 == g.parents.size();
    if (!lastWaiting && random.uniform() < 0.35) continue;
    uint32_t k = 2 + static_cast<uint32_t>(random.next() % 9);
    k = std::min(k, leaves - leafCount + 1);
    for (uint32_t c = 0; c < k; ++c) g.parents.push_back(head);
    leafCount += k - 1;
  }
  g.leafWeight.assign(g.parents.size(), 0.0);
  std::vector<bool> inner(g.parents.size(), false);
  for (size_t i = 1; i < g.parents.size(); ++i) inner[g.parents[i]] = true;
  for (size_t i = 0; i < g.parents.size(); ++i)
    if (!inner[i]) g.leafWeight[i] = std::exp(7.0 * random.uniform());
  return g;
}

inline PlainTree toPlainTree(const GeneratedTree& g) {
  PlainTree tree = PlainTree::fromParents(g.parents);
  tree.weight = g.leafWeight;
  tree.computeWeights();
  return tree;
}

}  // namespace mrv::bench
