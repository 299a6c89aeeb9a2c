// The trees every layout benchmark and the peer comparison run on: random,
// breadth-first grown, with a given number of leaves and skewed leaf weights.
// Deterministic, so that our timings and the peers' are on the same input.
#pragma once

#include "PlainTree.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace mrv::bench {

class SplitMix {
 public:
  explicit SplitMix(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return (next() >> 11) * (1.0 / 9007199254740992.0); }

 private:
  uint64_t state_;
};

struct GeneratedTree {
  std::vector<uint32_t> parents;  // breadth-first, parents[0] = NoParent
  std::vector<double> leafWeight;  // 0 for inner nodes
};

// Each node in breadth-first order stays a leaf with probability 0.35 (never
// the last one waiting, so the tree keeps growing) or gets 2 to 10 children,
// until `leaves` leaves exist. Leaf weights are exp(U * 7): 1 to about 1100.
inline GeneratedTree generateTree(uint32_t leaves, uint64_t seed = 20240501) {
  SplitMix random(seed);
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
