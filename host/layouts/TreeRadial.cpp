#include "TreeRadial.h"

#include "SinCos.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

constexpr double Pi = 3.14159265358979323846;

void countLeaves(const PlainTree& tree, std::vector<double>& leaves) {
  const uint32_t n = tree.nodeCount();
  leaves.assign(n, 0.0);
  for (uint32_t i = n; i-- > 0;) {
    if (tree.isLeaf(i)) leaves[i] = 1.0;
    if (i > 0) leaves[tree.parent[i]] += leaves[i];
  }
}

void shareWedges(const PlainTree& tree, const TreeRadialOptions& options, TreeRadialResult& out) {
  const uint32_t n = tree.nodeCount();
  // radius holds the leaf counts (exact in a double) until the radii are known.
  std::vector<double>& leaves = out.radius;
  countLeaves(tree, leaves);
  const double extent = std::clamp(options.angularExtent, 0.0, 2.0 * Pi);
  out.wedgeStart.assign(n, options.startAngle);
  out.wedgeEnd.assign(n, options.startAngle + extent);
  for (uint32_t i = 0; i < n; ++i) {
    if (tree.isLeaf(i)) continue;
    const double a0 = out.wedgeStart[i], scale = (out.wedgeEnd[i] - a0) / leaves[i];
    double before = 0.0;
    for (const uint32_t* c = tree.childrenBegin(i); c != tree.childrenEnd(i); ++c) {
      out.wedgeStart[*c] = a0 + scale * before;
      before += leaves[*c];
      out.wedgeEnd[*c] = c + 1 == tree.childrenEnd(i) ? out.wedgeEnd[i] : a0 + scale * before;
    }
  }
  out.angle.resize(n);
  for (uint32_t i = 0; i < n; ++i) out.angle[i] = 0.5 * (out.wedgeStart[i] + out.wedgeEnd[i]);
}

// sin(x) >= x - x^3 / 6 for x >= 0, and the bound stays positive up to pi / 2.
double sineLowerBound(double x) { return x * (1.0 - x * x / 6.0); }

void chooseRings(const PlainTree& tree, const TreeRadialOptions& options, TreeRadialResult& out) {
  const uint32_t n = tree.nodeCount();
  const uint32_t levels = *std::max_element(tree.depth.begin(), tree.depth.end()) + 1;
  std::vector<double> widest(levels, 0.0), fitRadius(levels, 0.0);
  for (uint32_t i = 0; i < n; ++i) {
    const double size = options.useNodeSizes ? std::max(tree.width[i], tree.height[i]) : 1.0;
    const double s = std::max(0.0, size + options.nodeSpacing);
    const uint32_t d = tree.depth[i];
    widest[d] = std::max(widest[d], s);
    if (d == 0) continue;
    const double half = 0.5 * std::min(out.wedgeEnd[i] - out.wedgeStart[i], Pi);
    const double bound = sineLowerBound(half);
    const double need = bound > 0.0 ? 0.5 * s / bound : (s > 0.0 ? HUGE_VAL : 0.0);
    fitRadius[d] = std::max(fitRadius[d], need);
  }
  out.ringRadius.assign(levels, 0.0);
  for (uint32_t d = 1; d < levels; ++d) {
    const double clear = out.ringRadius[d - 1] + 0.5 * (widest[d - 1] + widest[d]) + options.levelGap;
    out.ringRadius[d] = std::max(clear, fitRadius[d]);
  }
}

}  // namespace

TreeRadialResult treeRadial(const PlainTree& tree, const TreeRadialOptions& options) {
  TreeRadialResult out;
  treeRadial(tree, options, out);
  return out;
}

void treeRadial(const PlainTree& tree, const TreeRadialOptions& options, TreeRadialResult& out) {
  tree.requireShape("Tree Radial");
  const uint32_t n = tree.nodeCount();
  if (n == 0) {
    out = {};
    return;
  }
  shareWedges(tree, options, out);
  chooseRings(tree, options, out);
  out.x.resize(n), out.y.resize(n), out.radius.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const double r = out.ringRadius[tree.depth[i]];
    out.radius[i] = r;
    const SinCos u = sinCos(out.angle[i]);
    out.x[i] = r * u.c;
    out.y[i] = r * u.s;
  }
}

}  // namespace mrv
