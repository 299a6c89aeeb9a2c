// The tree the view drew, over the drawn graph's nodes, with what a person
// asks of a node: its parent and the path from the root, its leaves, its
// measure and its share of its parent, and its subtree as one contiguous
// run of a depth-first order (so a subtree is walked without recursion).
//
// The view removes the edges it made for its hierarchy once the tree is
// laid out; the tree comes from the record every tree layout keeps on the
// graph it placed. A node the record does not hold (or, without a record,
// every node) is a root of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Node.h"

namespace mrv {

class Graph;

class PictureTree {
 public:
  static constexpr uint32_t None = 0xFFFFFFFFu;

  PictureTree() = default;
  // `leafValue(n)` weighs leaf n (the input node's measure); without it
  // every leaf weighs one.
  PictureTree(const Graph& drawn, const std::vector<double>* leafValue);

  bool holds(node n) const { return n.id < parent_.size() && position_[n.id] != None; }
  // Invalid for a root.
  node parent(node n) const;
  // From the topmost ancestor down to `n` itself.
  std::vector<node> pathTo(node n) const;
  uint32_t leaves(node n) const { return holds(n) ? leaves_[n.id] : 0; }
  bool isLeaf(node n) const { return holds(n) && subtreeEnd_[position_[n.id]] == position_[n.id] + 1; }
  // The sum of the leaves' values under `n` (their number without a measure).
  double value(node n) const { return holds(n) ? value_[n.id] : 0; }
  // What `n`'s value is a share of: its parent's value, or the whole
  // picture's for a root.
  double parentValue(node n) const;
  bool isAncestorOrSelf(node ancestor, node n) const;
  // The one root when a single tree holds the whole picture, else invalid.
  node soleRoot() const { return roots_ == 1 && !order_.empty() ? order_.front() : node(); }

  // Every node, parents before children, each subtree contiguous.
  const std::vector<node>& depthFirst() const { return order_; }
  uint32_t positionOf(node n) const { return holds(n) ? position_[n.id] : None; }
  // The depth-first positions [first, end) of n's subtree (n first).
  uint32_t subtreeEnd(node n) const { return holds(n) ? subtreeEnd_[position_[n.id]] : 0; }

 private:
  std::vector<uint32_t> parent_;  // by node id
  std::vector<uint32_t> leaves_;
  std::vector<double> value_;
  std::vector<node> order_;
  std::vector<uint32_t> position_;    // by node id: place in order_
  std::vector<uint32_t> subtreeEnd_;  // by place in order_
  double total_ = 0;
  size_t roots_ = 0;
};

}  // namespace mrv
