#include "HierarchicalEdgeBundling.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace mrv {

namespace {

constexpr uint32_t None = BundlingTree::NoParent;

[[noreturn]] void reject(const std::string& why) { throw std::invalid_argument("Hierarchical edge bundling: " + why); }

void checkInput(const BundlingTree& tree, const std::vector<uint32_t>& source, const std::vector<uint32_t>& target,
                const HierarchicalBundlingOptions& options) {
  const size_t n = tree.parent.size();
  if (tree.x.size() != n || tree.y.size() != n)
    reject("the tree has " + std::to_string(n) + " parents but " + std::to_string(tree.x.size()) + " x and " +
           std::to_string(tree.y.size()) + " y");
  for (size_t i = 0; i < n; ++i) {
    if (i == 0 ? tree.parent[0] != None : tree.parent[i] >= i)
      reject("parent[" + std::to_string(i) + "] does not come before the node; the tree must be breadth-first");
    if (!std::isfinite(tree.x[i]) || !std::isfinite(tree.y[i]))
      reject("tree node " + std::to_string(i) + " has no finite position");
  }
  const bool boxes = !tree.halfWidth.empty() || !tree.halfHeight.empty();
  if (boxes && (tree.halfWidth.size() != n || tree.halfHeight.size() != n))
    reject("the tree has " + std::to_string(n) + " nodes but " + std::to_string(tree.halfWidth.size()) +
           " half widths and " + std::to_string(tree.halfHeight.size()) + " half heights");
  for (size_t i = 0; boxes && i < n; ++i)
    if (!(tree.halfWidth[i] >= 0 && tree.halfHeight[i] >= 0) || !std::isfinite(tree.halfWidth[i]) ||
        !std::isfinite(tree.halfHeight[i]))
      reject("tree node " + std::to_string(i) + " has no finite, non-negative extent");
  if (source.size() != target.size())
    reject("source has " + std::to_string(source.size()) + " entries, target " + std::to_string(target.size()));
  for (size_t e = 0; e < source.size(); ++e)
    if ((source[e] != None && source[e] >= n) || (target[e] != None && target[e] >= n))
      reject("edge " + std::to_string(e) + " ends outside the tree of " + std::to_string(n) + " nodes");
  if (!(options.beta >= 0.0 && options.beta <= 1.0)) reject("beta must be in [0, 1]");
  if (options.maxSidePoints < 1) reject("maxSidePoints must be at least 1");
}

// Depths, lowest common ancestors and ancestors at a given depth. Shallow
// trees are climbed a parent at a time; deep ones through jumps of 2^k
// levels, so that no query walks a long path.
class Ancestors {
 public:
  explicit Ancestors(const std::vector<uint32_t>& parent) : parent_(parent), depth_(parent.size(), 0) {
    uint32_t deepest = 0;
    for (size_t i = 1; i < parent.size(); ++i) deepest = std::max(deepest, depth_[i] = depth_[parent[i]] + 1);
    if (deepest <= ClimbLimit) return;
    // jump_[k][v] is v's ancestor 2^(k + 1) levels up, the root above the root.
    auto up = [&](uint32_t v) { return v == 0 ? 0u : parent_[v]; };
    for (uint64_t reach = 2; reach <= deepest; reach *= 2) {
      std::vector<uint32_t> next(parent.size());
      for (size_t v = 0; v < parent.size(); ++v)
        next[v] = jump_.empty() ? up(up(uint32_t(v))) : jump_.back()[jump_.back()[v]];
      jump_.push_back(std::move(next));
    }
  }

  uint32_t depth(uint32_t v) const { return depth_[v]; }

  uint32_t atDepth(uint32_t v, uint32_t d) const {
    uint32_t climb = depth_[v] - d;
    if (jump_.empty()) {
      for (; climb > 0; --climb) v = parent_[v];
      return v;
    }
    if (climb & 1u) v = parent_[v];
    for (size_t k = 0; k < jump_.size(); ++k)
      if (climb & (2u << k)) v = jump_[k][v];
    return v;
  }

  uint32_t lowestCommon(uint32_t a, uint32_t b) const {
    if (depth_[a] > depth_[b]) a = atDepth(a, depth_[b]);
    if (depth_[b] > depth_[a]) b = atDepth(b, depth_[a]);
    for (size_t k = jump_.size(); k-- > 0;)
      if (jump_[k][a] != jump_[k][b]) a = jump_[k][a], b = jump_[k][b];
    while (a != b) a = parent_[a], b = parent_[b];
    return a;
  }

 private:
  static constexpr uint32_t ClimbLimit = 32;
  const std::vector<uint32_t>& parent_;
  std::vector<uint32_t> depth_;
  std::vector<std::vector<uint32_t>> jump_;
};

// The control polygon of one edge as tree nodes: from s up to the common
// ancestor and down to t, each side sampled evenly by depth.
class ControlPolygon {
 public:
  ControlPolygon(const Ancestors& ancestors, uint32_t maxSidePoints)
      : ancestors_(ancestors), maxSide_(maxSidePoints) {}

  const std::vector<uint32_t>& of(uint32_t s, uint32_t t) {
    points_.clear();
    ancestor_ = ancestors_.lowestCommon(s, t);
    addSide(s, ancestor_, false);
    points_.push_back(ancestor_);
    addSide(t, ancestor_, true);
    return points_;
  }

  uint32_t ancestor() const { return ancestor_; }

 private:
  // Nodes of v's path below `top`: v first, or with `downwards` v last.
  void addSide(uint32_t v, uint32_t top, bool downwards) {
    const uint32_t from = ancestors_.depth(v), to = ancestors_.depth(top);
    const uint32_t count = from - to;
    if (count == 0) return;
    const uint32_t kept = std::min(count, maxSide_);
    for (uint32_t k = 0; k < kept; ++k) {
      const uint32_t step = downwards ? kept - 1 - k : k;
      const uint32_t climb = kept == 1 ? 0 : uint32_t((uint64_t(step) * (count - 1) + (kept - 1) / 2) / (kept - 1));
      points_.push_back(ancestors_.atDepth(v, from - climb));
    }
  }

  const Ancestors& ancestors_;
  uint32_t maxSide_;
  uint32_t ancestor_ = 0;
  std::vector<uint32_t> points_;
};

// Where an edge passes each node of its polygon: the ends and the ancestor
// at their positions, every other node at the point of its box nearest to
// the ancestor.
void placeControlPoints(const BundlingTree& tree, const std::vector<uint32_t>& nodes, uint32_t ancestor,
                        std::vector<PlanePoint>& out) {
  out.clear();
  const double ax = tree.x[ancestor], ay = tree.y[ancestor];
  const bool boxes = !tree.halfWidth.empty();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const uint32_t v = nodes[i];
    if (!boxes || i == 0 || i + 1 == nodes.size() || v == ancestor) {
      out.push_back({tree.x[v], tree.y[v]});
      continue;
    }
    out.push_back({std::clamp(ax, tree.x[v] - tree.halfWidth[v], tree.x[v] + tree.halfWidth[v]),
                   std::clamp(ay, tree.y[v] - tree.halfHeight[v], tree.y[v] + tree.halfHeight[v])});
  }
}

// The inner points straightened towards the line from the first to the
// last of them (from end to end when there is only one), appended to `out`.
void appendStraightened(const std::vector<PlanePoint>& p, double beta, std::vector<PlanePoint>& out) {
  const size_t last = p.size() - 1;
  if (last < 2) return;
  const bool alongBundle = last >= 3;
  const PlanePoint from = alongBundle ? p[1] : p[0], to = alongBundle ? p[last - 1] : p[last];
  const double span = alongBundle ? double(last - 2) : double(last);
  for (size_t i = 1; i < last; ++i) {
    const double along = alongBundle ? double(i - 1) / span : double(i) / span;
    out.push_back({beta * p[i].x + (1 - beta) * (from.x + along * (to.x - from.x)),
                   beta * p[i].y + (1 - beta) * (from.y + along * (to.y - from.y))});
  }
}

}  // namespace

EdgeBundlingResult bundleAlongTree(const BundlingTree& tree, const std::vector<uint32_t>& source,
                                   const std::vector<uint32_t>& target, const HierarchicalBundlingOptions& options) {
  checkInput(tree, source, target, options);
  EdgeBundlingResult out;
  out.bendStart.assign(1, 0);
  out.bendStart.reserve(source.size() + 1);
  if (tree.parent.empty()) {
    out.bendStart.resize(source.size() + 1, 0);
    return out;
  }
  const Ancestors ancestors(tree.parent);
  ControlPolygon polygon(ancestors, options.maxSidePoints);
  std::vector<PlanePoint> points;
  for (size_t e = 0; e < source.size(); ++e) {
    const uint32_t s = source[e], t = target[e];
    if (s != None && t != None && s != t) {
      const std::vector<uint32_t>& nodes = polygon.of(s, t);
      placeControlPoints(tree, nodes, polygon.ancestor(), points);
      appendStraightened(points, options.beta, out.bends);
    }
    out.bendStart.push_back(uint32_t(out.bends.size()));
  }
  return out;
}

}  // namespace mrv
