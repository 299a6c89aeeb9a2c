/*
 * Computes depths, summed measures and child lists from the parent array in linear passes, with no
 * recursion. This relies on a parent's index being lower than its children's.
 */
#include "io/ExportedTree.h"

namespace mrv {

std::vector<uint32_t> ExportedTree::depths() const {
  std::vector<uint32_t> depth(count(), 0);
  for (size_t i = 1; i < count(); ++i) depth[i] = depth[parent[i]] + 1;
  return depth;
}

void ExportedTree::sumMeasures() {
  // Inner nodes start from 0, so old values are not counted in and a second call gives the same
  // sums.
  std::vector<char> inner(count(), 0);
  for (size_t i = 1; i < count(); ++i) inner[parent[i]] = 1;
  for (size_t i = 0; i < count(); ++i)
    if (inner[i]) measure[i] = 0;
  // Running backwards completes a node's sum before it is added to its parent.
  for (size_t i = count(); i-- > 1;) measure[parent[i]] += measure[i];
}

// Counts, then prefix sums: parents {-, 0, 0, 1} give first {0, 2, 3, 3, 3} and child {1, 2, 3}.
void ExportedTree::children(std::vector<uint32_t>& first, std::vector<uint32_t>& child) const {
  first.assign(count() + 1, 0);
  for (size_t i = 1; i < count(); ++i) ++first[parent[i] + 1];
  for (size_t i = 0; i < count(); ++i) first[i + 1] += first[i];
  child.assign(count() > 0 ? count() - 1 : 0, 0);
  // A moving copy of the start positions, as `first` itself must stay intact for the caller.
  std::vector<uint32_t> next(first.begin(), first.end() - 1);
  for (size_t i = 1; i < count(); ++i) child[next[parent[i]]++] = static_cast<uint32_t>(i);
}

}  // namespace mrv
