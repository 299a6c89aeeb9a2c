/*
 * Lays out a weighted tree as nested rectangles whose areas follow the weights, with each inner
 * node giving up a fixed fraction of its area to a header and padding. Weights are first summed
 * from the leaves up, enlarged at each inner node to pay for its frame. A pass from the root down
 * then cuts the frame out of each rectangle and tiles the children into what remains, row by row.
 * Rectangles stay in corner form in the output arrays until a final loop turns them into centres
 * and replaces the borrowed weights with depths.
 */
#include "SquarifiedTreeMap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mrv {

namespace {

struct Rect {
  double x0, y0, x1, y1;
};

struct Frame {
  double header, side, end;
};

// S(inner) = sum S(children) / (1 - frameFraction), bottom-up.
void layoutWeights(const PlainTree& tree, double frameFraction, std::vector<double>& s) {
  const uint32_t n = tree.nodeCount();
  // With a frame fraction of 0.2 and children weighing 3 and 5, the parent gets 8 * 1.25 = 10, of
  // which 8 is left for content.
  const double grow = 1.0 / (1.0 - frameFraction);
  s.assign(n, 0.0);
  // Descending order completes a node's sum before it is scaled and passed up, which relies on
  // parents having smaller indices than their children.
  for (uint32_t i = n; i-- > 0;) {
    s[i] = tree.isLeaf(i) ? tree.weight[i] : s[i] * grow;
    if (i > 0) s[tree.parent[i]] += s[i];
  }
}

Frame frameOf(const Rect& r, double shrink, double headerFraction, double maxHeader) {
  const double w = r.x1 - r.x0, h = r.y1 - r.y0;
  if (!(w > 0.0) || !(h > 0.0)) return {0.0, 0.0, 0.0};
  // Shrinking both sides by sqrt(1 - frameFraction) removes exactly that fraction of the area and
  // keeps the aspect ratio. For a 200 by 100 rectangle and shrink 0.9, the sides take 10 each and
  // the vertical budget is 10; a header of 6 leaves 2 at each end, so the content is 180 by 90.
  const double vertical = (1.0 - shrink) * h;
  const double header = std::min({headerFraction * std::min(w, h), maxHeader, vertical});
  return {header, 0.5 * (1.0 - shrink) * w, 0.5 * (vertical - header)};
}

// Holds references only, so the value and output arrays must outlive it; all of them are indexed
// by node, not by position in the row.
class RowTiler {
 public:
  RowTiler(const std::vector<double>& value, double ratio,
           std::vector<double>& x0, std::vector<double>& y0,
           std::vector<double>& w, std::vector<double>& h)
      : value_(value), ratio_(ratio), x0_(x0), y0_(y0), w_(w), h_(h) {}

  // Tiles `free` with items[0..count), each getting an area share equal to its
  // value share. Items must come in the order rows are to be filled.
  void tile(const uint32_t* items, uint32_t count, Rect free, double total) const {
    uint32_t begin = 0;
    while (begin < count) {
      // Without value left to share, the divisions by total below would be meaningless, so the
      // remaining items collapse to a point.
      if (!(total > 0.0)) {
        placeEmpty(items + begin, count - begin, free);
        return;
      }
      const double dx = free.x1 - free.x0, dy = free.y1 - free.y0;
      double rowSum = 0.0;
      const uint32_t end = rowEnd(items, begin, count, dx, dy, total, rowSum);
      free = placeRow(items + begin, end - begin, rowSum, free, total, end == count);
      // total shrinks together with free, so rowSum / total stays a fraction of the space still
      // open.
      total -= rowSum;
      begin = end;
    }
  }

 private:
  // The row keeps taking items while its worst cell, measured against the
  // target ratio, does not get worse.
  uint32_t rowEnd(const uint32_t* items, uint32_t begin, uint32_t count, double dx, double dy,
                  double total, double& rowSum) const {
    const double longOverShort = dx < dy ? (dx > 0.0 ? dy / dx : 0.0) : (dy > 0.0 ? dx / dy : 0.0);
    // beta / v is then a cell's thickness across the row over its length along it, divided by the
    // target ratio; 1 is a perfect fit.
    const double alpha = longOverShort / (total * ratio_);
    double sum = value_[items[begin]];
    double minValue = sum, maxValue = sum;
    double beta = sum * sum * alpha;
    // Only the extremes can be worst. In a 6 by 4 area with total 24 and ratio 1, a lone 6 scores
    // 2.67, 6 and 6 score 1.5, and adding a 4 scores 4, so the row closes with two cells of 3 by
    // 2.
    double worst = std::max(maxValue / beta, beta / minValue);
    uint32_t end = begin + 1;
    for (; end < count; ++end) {
      const double v = value_[items[end]];
      const double nextSum = sum + v;
      const double nextMin = std::min(minValue, v), nextMax = std::max(maxValue, v);
      beta = nextSum * nextSum * alpha;
      const double nextWorst = std::max(nextMax / beta, beta / nextMin);
      if (nextWorst > worst) break;
      sum = nextSum, minValue = nextMin, maxValue = nextMax, worst = nextWorst;
    }
    rowSum = sum;
    return end;
  }

  // A row lies along the shorter side: across the top of a tall rectangle,
  // down the left of a wide one. Cell edges are cumulative positions, so
  // neighbours share their edge exactly and the last cell ends on the border.
  Rect placeRow(const uint32_t* items, uint32_t count, double rowSum, Rect free, double total,
                bool lastRow) const {
    const double dx = free.x1 - free.x0, dy = free.y1 - free.y0;
    double running = 0.0;
    if (dx < dy) {
      // The last row takes the border itself, so rounding in rowSum / total leaves no sliver.
      const double bottom = lastRow ? free.y0 : free.y1 - dy * (rowSum / total);
      double left = free.x0;
      for (uint32_t k = 0; k < count; ++k) {
        running += value_[items[k]];
        const double right = k + 1 == count ? free.x1 : free.x0 + dx * (running / rowSum);
        put(items[k], left, bottom, right, free.y1);
        left = right;
      }
      free.y1 = bottom;
    } else {
      const double right = lastRow ? free.x1 : free.x0 + dx * (rowSum / total);
      double top = free.y1;
      for (uint32_t k = 0; k < count; ++k) {
        running += value_[items[k]];
        const double bottom = k + 1 == count ? free.y0 : free.y1 - dy * (running / rowSum);
        put(items[k], free.x0, bottom, right, top);
        top = bottom;
      }
      free.x0 = right;
    }
    return free;
  }

  void placeEmpty(const uint32_t* items, uint32_t count, const Rect& free) const {
    for (uint32_t k = 0; k < count; ++k) put(items[k], free.x0, free.y0, free.x0, free.y0);
  }

  void put(uint32_t node, double x0, double y0, double x1, double y1) const {
    x0_[node] = x0, y0_[node] = y0, w_[node] = x1 - x0, h_[node] = y1 - y0;
  }

  const std::vector<double>& value_;
  double ratio_;
  std::vector<double>& x0_;
  std::vector<double>& y0_;
  std::vector<double>& w_;
  std::vector<double>& h_;
};

// Fills `order` with the children of `node`, heaviest first; equal weights
// keep their drawing order so that the result does not depend on the sort.
void orderChildren(const PlainTree& tree, uint32_t node, const std::vector<double>& s,
                   bool sortByWeight, std::vector<uint32_t>& order,
                   std::vector<std::pair<double, uint32_t>>& keyed) {
  order.assign(tree.childrenBegin(node), tree.childrenEnd(node));
  if (!sortByWeight || order.size() < 2) return;
  keyed.clear();
  // Negated weights make the ascending sort put the heaviest first, and the node index in the pair
  // breaks ties.
  for (uint32_t c : order) keyed.emplace_back(-s[c], c);
  std::sort(keyed.begin(), keyed.end());
  for (size_t k = 0; k < keyed.size(); ++k) order[k] = keyed[k].second;
}

}  // namespace

SquarifiedTreeMapResult squarifiedTreeMap(const PlainTree& tree,
                                          const SquarifiedTreeMapOptions& options) {
  SquarifiedTreeMapResult out;
  squarifiedTreeMap(tree, options, out);
  return out;
}

void squarifiedTreeMap(const PlainTree& tree, const SquarifiedTreeMapOptions& options,
                       SquarifiedTreeMapResult& out) {
  tree.requireShape("Squarified Tree Map");
  const uint32_t n = tree.nodeCount();
  if (n == 0) {
    out = {};
    return;
  }

  // The upper limit keeps the growth factor at 10 or less and content area above zero.
  const double frameFraction = std::clamp(options.frameFraction, 0.0, 0.9);
  const double shrink = std::sqrt(1.0 - frameFraction);
  const double headerFraction = std::clamp(options.headerFraction, 0.0, 1.0 - shrink);
  const double width = std::max(0.0, options.width), height = std::max(0.0, options.height);
  const double maxHeader = std::max(0.0, options.maxHeaderFraction) * std::min(width, height);
  // Written as a comparison so that NaN also falls back to 1.
  const double ratio = options.ratio > 1.0 ? options.ratio : 1.0;

  // z holds the layout weights until the last loop.
  std::vector<double>& s = out.z;
  layoutWeights(tree, frameFraction, s);
  out.x.assign(n, 0.0), out.y.assign(n, 0.0), out.width.assign(n, 0.0), out.height.assign(n, 0.0);
  out.headerHeight.assign(n, 0.0), out.sidePadding.assign(n, 0.0), out.endPadding.assign(n, 0.0);
  out.x[0] = 0.0, out.y[0] = 0.0, out.width[0] = width, out.height[0] = height;

  // Until the last loop x and y hold the lower-left corners.
  const RowTiler tiler(s, ratio, out.x, out.y, out.width, out.height);
  std::vector<uint32_t> order;
  std::vector<std::pair<double, uint32_t>> keyed;
  // Ascending order ensures a node's rectangle has been written by its parent before it is
  // subdivided.
  for (uint32_t i = 0; i < n; ++i) {
    if (tree.isLeaf(i)) continue;
    const Rect outer{out.x[i], out.y[i], out.x[i] + out.width[i], out.y[i] + out.height[i]};
    const Frame frame = frameOf(outer, shrink, headerFraction, maxHeader);
    out.headerHeight[i] = frame.header, out.sidePadding[i] = frame.side, out.endPadding[i] = frame.end;
    const Rect content{outer.x0 + frame.side, outer.y0 + frame.end, outer.x1 - frame.side,
                       outer.y1 - frame.end - frame.header};
    orderChildren(tree, i, s, options.sortByWeight, order, keyed);
    // Multiplying by the content fraction undoes the growth, giving back the sum of the children's
    // weights.
    tiler.tile(order.data(), static_cast<uint32_t>(order.size()), content, s[i] * (1.0 - frameFraction));
  }

  for (uint32_t i = 0; i < n; ++i) {
    out.x[i] += 0.5 * out.width[i];
    out.y[i] += 0.5 * out.height[i];
    // Overwrites the layout weights, so this must wait until all tiling is done.
    out.z[i] = tree.depth[i];
  }
}

}  // namespace mrv
