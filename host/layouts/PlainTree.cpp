/*
 * Builds the flat tree arrays from a parent list, fills in subtree weights and checks arrays that
 * may have been set up or altered elsewhere. fromParents validates the whole list first, derives
 * the child ranges and depths from it, and hands over to computeWeights, which needs parent and
 * childStart to be complete. Every pass is a plain loop that relies on parents having smaller
 * indices than their children. After a change to leaf weights, computeWeights has to run again to
 * bring the inner sums up to date.
 */
#include "PlainTree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace mrv {

namespace {

[[noreturn]] void rejectParents(uint32_t index, const std::string& why) {
  throw std::invalid_argument("PlainTree::fromParents: parents[" + std::to_string(index) +
                              "] " + why);
}

}  // namespace

PlainTree PlainTree::fromParents(const std::vector<uint32_t>& parents) {
  // Indices have 32 bits and the top value is taken by NoParent; below that limit n + 1 also fits.
  if (parents.size() >= NoParent)
    throw std::invalid_argument("PlainTree::fromParents: too many nodes (" +
                                std::to_string(parents.size()) + ")");
  const uint32_t n = static_cast<uint32_t>(parents.size());
  PlainTree tree;
  // Even an empty tree keeps nodeCount() + 1 entries in childStart. Returning here also keeps n -
  // 1 below from wrapping around.
  if (n == 0) {
    tree.childStart.assign(1, 0);
    return tree;
  }
  if (parents[0] != NoParent) rejectParents(0, "must be NoParent: node 0 is the root");
  for (uint32_t i = 1; i < n; ++i) {
    if (parents[i] == NoParent) rejectParents(i, "is NoParent but only node 0 may be a root");
    if (parents[i] >= i)
      rejectParents(i, "= " + std::to_string(parents[i]) +
                           " does not come before the node; parents must be listed top-down");
    // The list NoParent, 0, 0, 2, 1 fails at index 4, since node 4 would precede node 3 in
    // breadth-first order. Index 1 is exempt because its predecessor is NoParent, the largest
    // value.
    if (i > 1 && parents[i] < parents[i - 1])
      rejectParents(i, "= " + std::to_string(parents[i]) + " comes after parents[" +
                           std::to_string(i - 1) + "] = " + std::to_string(parents[i - 1]) +
                           "; nodes must be numbered breadth-first");
  }

  tree.parent = parents;
  tree.childStart.assign(n + 1, 0);
  // Each count goes one slot above its node, so that the running sum turns counts into range
  // starts. Parents NoParent, 0, 0, 1 count as 0, 2, 1, 0, 0 and sum to 0, 2, 3, 3, 3: node 0 owns
  // entries 0 and 1, node 1 owns entry 2.
  for (uint32_t i = 1; i < n; ++i) ++tree.childStart[parents[i] + 1];
  for (uint32_t i = 0; i < n; ++i) tree.childStart[i + 1] += tree.childStart[i];

  tree.children.resize(n - 1);
  // A write position per node, copied so that childStart itself stays intact. Going through the
  // nodes in ascending order keeps siblings in their listed order.
  std::vector<uint32_t> fill(tree.childStart.begin(), tree.childStart.end() - 1);
  for (uint32_t i = 1; i < n; ++i) tree.children[fill[parents[i]]++] = i;

  tree.depth.assign(n, 0);
  for (uint32_t i = 1; i < n; ++i) tree.depth[i] = tree.depth[parents[i]] + 1;

  tree.weight.assign(n, 1.0);
  tree.width.assign(n, 1.0f);
  tree.height.assign(n, 1.0f);
  tree.computeWeights();
  return tree;
}

void PlainTree::computeWeights() {
  const uint32_t n = nodeCount();
  weight.resize(n, 1.0);
  double largest = 0.0, leaves = 0.0;
  for (uint32_t i = 0; i < n; ++i) {
    if (!isLeaf(i)) {
      // Inner weights are rebuilt by adding, so any earlier sum must go first; otherwise a second
      // call would count it again.
      weight[i] = 0.0;
      continue;
    }
    // Written as a negation so that NaN, which fails every comparison, is replaced as well.
    if (!(weight[i] > 0.0) || !std::isfinite(weight[i])) weight[i] = 1.0;
    largest = std::max(largest, weight[i]);
    leaves += 1.0;
  }
  // Weights whose sum could overflow, or so small that shares of them
  // underflow, are scaled by a power of two, which keeps every ratio; one
  // that underflows on the way stays the smallest positive weight.
  if (largest > MaxWeightSum / std::max(1.0, leaves) || largest < MinWeight) {
    // Not as one factor: 2^1074, which brings the smallest denormal to 1,
    // is no double.
    const int exponent = -std::ilogb(largest);
    // The exponent brings the largest leaf into the range from 1 up to 2: eight leaves of 1e300
    // exceed the limit of 1.25e299 each, and scaling by 2^-996 makes each about 1.49.
    for (uint32_t i = 0; i < n; ++i) {
      if (!isLeaf(i)) continue;
      weight[i] = std::ldexp(weight[i], exponent);
      if (!(weight[i] > 0.0)) weight[i] = std::numeric_limits<double>::denorm_min();
    }
  }
  // Children always come after their parent, so a descending loop finishes
  // every subtree before its weight is added to the parent.
  for (uint32_t i = n; i-- > 1;) weight[parent[i]] += weight[i];
}

std::string PlainTree::checkShape() const {
  const uint32_t n = nodeCount();
  if (n == 0) return {};
  auto sizeError = [](const char* name, size_t got, size_t want) {
    return std::string("PlainTree: ") + name + " has " + std::to_string(got) +
           " entries, expected " + std::to_string(want);
  };
  if (childStart.size() != size_t(n) + 1) return sizeError("childStart", childStart.size(), n + 1);
  if (children.size() != size_t(n) - 1) return sizeError("children", children.size(), n - 1);
  if (depth.size() != n) return sizeError("depth", depth.size(), n);
  // Of weight, width and height only the entry count is checked, not the values.
  if (weight.size() != n) return sizeError("weight", weight.size(), n);
  if (width.size() != n) return sizeError("width", width.size(), n);
  if (height.size() != n) return sizeError("height", height.size(), n);
  if (parent[0] != NoParent) return "PlainTree: parent[0] must be NoParent";
  if (childStart[0] != 0 || childStart[n] != n - 1)
    return "PlainTree: childStart must run from 0 to " + std::to_string(n - 1);
  // Breadth-first numbering lists every node but the root once, in order,
  // in children: children[k] == k + 1.
  for (uint32_t i = 0; i < n; ++i) {
    if (childStart[i] > childStart[i + 1])
      return "PlainTree: childStart decreases at node " + std::to_string(i);
    for (uint32_t k = childStart[i]; k < childStart[i + 1]; ++k) {
      const uint32_t c = children[k];
      // The test of c against k + 1 comes first, so a stray value in children is never used as an
      // index into parent.
      if (c != k + 1 || parent[c] != i)
        return "PlainTree: children[" + std::to_string(k) + "] = " + std::to_string(c) +
               " breaks the breadth-first numbering under node " + std::to_string(i);
      if (depth[c] != depth[i] + 1)
        return "PlainTree: depth[" + std::to_string(c) + "] is not its parent's depth + 1";
    }
  }
  return {};
}

void PlainTree::requireShape(const char* layoutName) const {
  std::string problem = checkShape();
  if (!problem.empty()) throw std::invalid_argument(std::string(layoutName) + ": " + problem);
}

}  // namespace mrv
