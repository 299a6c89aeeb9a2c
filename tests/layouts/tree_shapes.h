// Generated trees shared by the layout tests: the shapes that stress layouts
// differently (deep, wide, balanced, irregular with skewed weights). The
// generators the benchmarks use too are in support/GeneratedTrees.h.
#pragma once

#include "PlainTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/GeneratedTrees.h"
#include "support/SeededRandom.h"

namespace mrv::test {

// Breadth-first growth: each node gets 0..maxChildren children (a third of the
// nodes none), so fan-out and depth vary across the tree.
inline std::vector<uint32_t> randomParents(uint32_t nodes, uint32_t maxChildren, uint64_t seed) {
  Random random(seed);
  std::vector<uint32_t> parents{PlainTree::NoParent};
  for (uint32_t head = 0; parents.size() < nodes; ++head) {
    const bool last = head + 1 == parents.size();
    uint32_t k = random.uniform() < 0.33 ? 0 : 1 + random.below(maxChildren);
    if (last && k == 0) k = 1;
    for (uint32_t c = 0; c < k && parents.size() < nodes; ++c) parents.push_back(head);
  }
  return parents;
}

// Leaf weights spread over three orders of magnitude, a few of them invalid
// (zero, negative, NaN) so that computeWeights has to stand in for them.
inline void skewWeights(PlainTree& tree, uint64_t seed) {
  Random random(seed);
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
    const double u = random.uniform();
    tree.weight[i] = u < 0.01 ? 0.0 : u < 0.02 ? -3.0 : u < 0.025 ? std::nan("") : std::exp(7.0 * random.uniform());
  }
  tree.computeWeights();
}

inline void randomSizes(PlainTree& tree, uint64_t seed) {
  Random random(seed);
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
    tree.width[i] = float(0.2 + 3.0 * random.uniform());
    tree.height[i] = float(0.2 + 2.0 * random.uniform());
  }
}

inline PlainTree randomTree(uint32_t nodes, uint32_t maxChildren, uint64_t seed) {
  PlainTree tree = PlainTree::fromParents(randomParents(nodes, maxChildren, seed));
  skewWeights(tree, seed + 1);
  return tree;
}

// The same tree with every node's children in reverse order, renumbered
// breadth-first; map[i] is the mirror of node i. Weights and sizes follow.
struct MirroredTree {
  PlainTree tree;
  std::vector<uint32_t> map;
};

inline MirroredTree mirror(const PlainTree& tree) {
  const uint32_t n = tree.nodeCount();
  MirroredTree m;
  m.map.assign(n, 0);
  std::vector<uint32_t> order{0}, parents{PlainTree::NoParent};
  order.reserve(n);
  for (size_t head = 0; head < order.size(); ++head) {
    const uint32_t v = order[head];
    for (uint32_t k = tree.childStart[v + 1]; k-- > tree.childStart[v];) {
      const uint32_t c = tree.children[k];
      m.map[c] = static_cast<uint32_t>(order.size());
      order.push_back(c);
      parents.push_back(static_cast<uint32_t>(head));
    }
  }
  m.tree = PlainTree::fromParents(parents);
  for (uint32_t i = 0; i < n; ++i) {
    m.tree.weight[m.map[i]] = tree.weight[i];
    m.tree.width[m.map[i]] = tree.width[i];
    m.tree.height[m.map[i]] = tree.height[i];
  }
  m.tree.computeWeights();
  return m;
}

struct Shape {
  std::string name;
  PlainTree (*make)();
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
inline void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

inline std::vector<Shape> standardShapes() {
  return {
      {"single", [] { return pathTree(1); }},
      {"path", [] { return pathTree(60); }},
      {"star", [] { return starTree(700); }},
      {"binary", [] { return completeBinaryTree(10); }},
      {"random", [] { return randomTree(4000, 8, 7); }},
      {"random_wide", [] { return randomTree(3000, 60, 11); }},
      {"random_sized", [] {
         PlainTree t = randomTree(2500, 6, 23);
         randomSizes(t, 29);
         return t;
       }},
  };
}

inline std::string shapeName(const testing::TestParamInfo<Shape>& info) { return info.param.name; }

}  // namespace mrv::test
