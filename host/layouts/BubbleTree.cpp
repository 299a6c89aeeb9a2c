#include "BubbleTree.h"

#include "FrontChainPacking.h"
#include "SmallestEnclosingCircle.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

void ownRadii(const PlainTree& tree, const BubbleTreeOptions& options, std::vector<double>& r) {
  const uint32_t n = tree.nodeCount();
  r.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const bool leaf = tree.isLeaf(i);
    if (leaf && options.leafRadiusFromWeight)
      r[i] = std::sqrt(std::max(0.0, tree.weight[i])) * options.weightRadiusScale;
    else if (!leaf && !options.innerNodesTakeSpace)
      r[i] = 0.0;
    else
      r[i] = 0.5 * std::max(double(tree.width[i]), double(tree.height[i]));
    if (!(r[i] >= 0.0) || !std::isfinite(r[i])) r[i] = 0.0;
  }
}

class BubbleComposer {
 public:
  BubbleComposer(const PlainTree& tree, const BubbleTreeOptions& options, BubbleTreeResult& out)
      : tree_(tree), options_(options), out_(out), margin_(0.5 * std::max(0.0, options.spacing)),
        padding_(std::isfinite(options.padding) ? std::max(0.0, options.padding) : 0.0) {}

  // Lays node i's own circle and its children's bubbles out around each
  // other, then stores offsets from i's bubble centre: the node's in (x, y),
  // each child bubble's in (bubbleX, bubbleY) of the child.
  void compose(uint32_t i) {
    if (tree_.isLeaf(i)) {
      out_.x[i] = out_.y[i] = 0.0;
      out_.bubbleRadius[i] = out_.nodeRadius[i];
      return;
    }
    collectCircles(i);
    packer_.pack(circles_.data(), static_cast<uint32_t>(circles_.size()));
    const Circle bubble =
        smallestEnclosingCircle(circles_.data(), static_cast<uint32_t>(circles_.size()), scratch_);
    out_.bubbleRadius[i] = std::max(0.0, bubble.r - margin_ + padding_);
    out_.x[i] = out_.y[i] = 0.0;
    const size_t firstChild = owner_.size() - tree_.childCount(i);
    if (firstChild == 1) out_.x[i] = circles_[0].x - bubble.x, out_.y[i] = circles_[0].y - bubble.y;
    for (size_t k = firstChild; k < circles_.size(); ++k) {
      out_.bubbleX[owner_[k]] = circles_[k].x - bubble.x;
      out_.bubbleY[owner_[k]] = circles_[k].y - bubble.y;
    }
  }

 private:
  void collectCircles(uint32_t i) {
    circles_.clear(), owner_.clear();
    if (options_.innerNodesTakeSpace) {
      circles_.push_back({0.0, 0.0, out_.nodeRadius[i] + margin_});
      owner_.push_back(i);
    }
    const size_t first = owner_.size();
    owner_.insert(owner_.end(), tree_.childrenBegin(i), tree_.childrenEnd(i));
    if (options_.sortBySize) {
      // Equal radii keep drawing order (children are numbered in it), so the
      // result does not depend on the sort.
      std::sort(owner_.begin() + first, owner_.end(), [this](uint32_t a, uint32_t b) {
        const double ra = out_.bubbleRadius[a], rb = out_.bubbleRadius[b];
        return ra > rb || (ra == rb && a < b);
      });
    }
    for (size_t k = first; k < owner_.size(); ++k)
      circles_.push_back({0.0, 0.0, out_.bubbleRadius[owner_[k]] + margin_});
  }

  const PlainTree& tree_;
  const BubbleTreeOptions& options_;
  BubbleTreeResult& out_;
  double margin_, padding_;
  FrontChainPacker packer_;
  std::vector<Circle> circles_;
  std::vector<uint32_t> owner_, scratch_;
};

}  // namespace

BubbleTreeResult bubbleTree(const PlainTree& tree, const BubbleTreeOptions& options) {
  BubbleTreeResult out;
  bubbleTree(tree, options, out);
  return out;
}

void bubbleTree(const PlainTree& tree, const BubbleTreeOptions& options, BubbleTreeResult& out) {
  tree.requireShape("Bubble Tree");
  const uint32_t n = tree.nodeCount();
  if (n == 0) {
    out = {};
    return;
  }
  ownRadii(tree, options, out.nodeRadius);
  // compose() writes every node's x, y and radius and every child's bubble
  // offset; only the root's bubble centre is left, and it is the origin.
  out.x.resize(n), out.y.resize(n);
  out.bubbleX.resize(n), out.bubbleY.resize(n), out.bubbleRadius.resize(n);
  out.bubbleX[0] = out.bubbleY[0] = 0.0;

  BubbleComposer composer(tree, options, out);
  for (uint32_t i = n; i-- > 0;) composer.compose(i);

  // Offsets become positions top-down: a parent is final before its children.
  for (uint32_t i = 1; i < n; ++i) {
    out.bubbleX[i] += out.bubbleX[tree.parent[i]];
    out.bubbleY[i] += out.bubbleY[tree.parent[i]];
  }
  for (uint32_t i = 0; i < n; ++i) out.x[i] += out.bubbleX[i], out.y[i] += out.bubbleY[i];
}

}  // namespace mrv
