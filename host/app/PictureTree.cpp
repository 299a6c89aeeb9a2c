/*
 * Rebuilds the drawn hierarchy from the layout's record and flattens it into a depth-first order.
 * The constructor links parents, groups children, walks each root and then sums leaves and values
 * upwards. Queries afterwards are lookups by node id or comparisons of positions, and nothing
 * changes once construction ends.
 */
#include "PictureTree.h"

#include "core/Graph.h"
#include "core/LaidOutTree.h"

namespace mrv {

namespace {

// Each node's children in the record's order: the record lists a parent
// before its children and siblings in drawing order.
struct Children {
  // The children of node i are list[start[i]] up to, but not including, list[start[i + 1]].
  std::vector<uint32_t> start;  // by node id, then the end
  std::vector<uint32_t> list;
};

// A counting sort by parent. For parents {None, 0, 0, 1} and record order 0, 1, 2, 3, start
// becomes {0, 2, 3, 3, 3} and list {1, 2, 3}.
Children childrenOf(const std::vector<uint32_t>& parent, const std::vector<node>& recordOrder) {
  Children c;
  c.start.assign(parent.size() + 1, 0);
  for (uint32_t p : parent)
    if (p != PictureTree::None) ++c.start[p + 1];
  for (size_t i = 1; i < c.start.size(); ++i) c.start[i] += c.start[i - 1];
  c.list.resize(c.start.back());
  std::vector<uint32_t> fill(c.start.begin(), c.start.end() - 1);
  for (node n : recordOrder)
    if (parent[n.id] != PictureTree::None) c.list[fill[parent[n.id]]++] = n.id;
  return c;
}

}  // namespace

PictureTree::PictureTree(const Graph& drawn, const std::vector<double>* leafValue) {
  const uint32_t bound = drawn.nodeIdBound();
  parent_.assign(bound, None);
  // The record's nodes that are still drawn, in its breadth-first order.
  std::vector<node> recordOrder;
  std::vector<char> inRecord(bound, 0);
  if (auto record = findLaidOutTree(&drawn)) {
    recordOrder.reserve(record->nodeOf.size());
    for (size_t k = 0; k < record->nodeOf.size(); ++k) {
      const node n = record->nodeOf[k];
      // Skips nodes no longer drawn and repeated entries, so each node gets one place in the
      // order.
      if (n.id >= bound || !drawn.isElement(n) || inRecord[n.id]) continue;
      inRecord[n.id] = 1;
      recordOrder.push_back(n);
      const uint32_t p = record->parent[k];
      if (p == LaidOutTree::NoParent || p >= record->nodeOf.size()) continue;
      const node up = record->nodeOf[p];
      // A parent that is gone (the root the view made) leaves a root behind.
      if (up.id < bound && inRecord[up.id]) parent_[n.id] = up.id;
    }
  }
  // Drawn nodes outside the record keep parent None and follow as roots.
  for (node n : drawn.nodes())
    if (!inRecord[n.id]) recordOrder.push_back(n);
  const Children children = childrenOf(parent_, recordOrder);

  // Depth-first from every root, with an explicit stack.
  position_.assign(bound, None);
  order_.reserve(recordOrder.size());
  subtreeEnd_.assign(recordOrder.size(), 0);
  std::vector<std::pair<uint32_t, uint32_t>> stack;  // node, next child
  for (node root : recordOrder) {
    if (parent_[root.id] != None) continue;
    ++roots_;
    position_[root.id] = uint32_t(order_.size());
    order_.push_back(root);
    stack.push_back({root.id, children.start[root.id]});
    while (!stack.empty()) {
      // References into the stack: the push below may move its storage, so next is advanced before
      // it and neither is used after.
      auto& [id, next] = stack.back();
      if (next == children.start[id + 1]) {
        // All descendants are placed by now, so the current length ends the run. The example above
        // gives order 0, 1, 3, 2 with ends {4, 3, 3, 4}.
        subtreeEnd_[position_[id]] = uint32_t(order_.size());
        stack.pop_back();
        continue;
      }
      const uint32_t child = children.list[next++];
      position_[child] = uint32_t(order_.size());
      order_.push_back(node(child));
      stack.push_back({child, children.start[child]});
    }
  }

  // Leaves and values, children before parents.
  leaves_.assign(bound, 0);
  value_.assign(bound, 0);
  // Backwards, each node's sums are complete before they are added to its parent.
  for (size_t k = order_.size(); k-- > 0;) {
    const uint32_t id = order_[k].id;
    if (subtreeEnd_[k] == k + 1) {
      leaves_[id] = 1;
      value_[id] = leafValue != nullptr && id < leafValue->size() ? (*leafValue)[id] : 1.0;
    }
    if (parent_[id] != None) {
      leaves_[parent_[id]] += leaves_[id];
      value_[parent_[id]] += value_[id];
    } else {
      total_ += value_[id];
    }
  }
}

node PictureTree::parent(node n) const {
  return holds(n) && parent_[n.id] != None ? node(parent_[n.id]) : node();
}

std::vector<node> PictureTree::pathTo(node n) const {
  std::vector<node> path;
  // Climbs from the node to its root, then returns the steps reversed; a node not held gives an
  // empty path.
  for (node at = holds(n) ? n : node(); at.isValid(); at = parent(at)) path.push_back(at);
  return {path.rbegin(), path.rend()};
}

double PictureTree::parentValue(node n) const {
  const node up = parent(n);
  return up.isValid() ? value_[up.id] : total_;
}

bool PictureTree::isAncestorOrSelf(node ancestor, node n) const {
  if (!holds(ancestor) || !holds(n)) return false;
  const uint32_t first = position_[ancestor.id];
  // In that example node 3, at position 2, lies in node 1's run [1, 3), while node 2, at position
  // 3, does not.
  return position_[n.id] >= first && position_[n.id] < subtreeEnd_[first];
}

}  // namespace mrv
