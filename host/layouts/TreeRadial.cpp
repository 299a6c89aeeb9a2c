#include "TreeRadial.h"

#include "SinCos.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The room node i takes along its ring: its disc, or its name's height when
// that is larger and the node is a leaf.
double roomOnRing(const PlainTree& tree, const TreeRadialOptions& options, uint32_t i) {
  const double size = options.useNodeSizes ? std::max(tree.width[i], tree.height[i]) : 1.0;
  double room = std::max(0.0, size + options.nodeSpacing);
  if (!options.nameHeight.empty() && tree.isLeaf(i) && options.nameHeight[i] > 0)
    room = std::max(room, options.nameHeight[i] * (1.0 + std::max(0.0, options.nameSpacing)));
  return std::isfinite(room) ? room : 0.0;
}

// The angle (per unit of ring spacing) each subtree asks for, bottom-up:
// children have larger numbers, so their sums are complete when their
// parent is reached.
void angleNeeds(const PlainTree& tree, const TreeRadialOptions& options, std::vector<double>& need) {
  const uint32_t n = tree.nodeCount();
  need.assign(n, 0.0);
  for (uint32_t i = n; i-- > 1;) {
    need[i] = std::max(need[i], roomOnRing(tree, options, i) / tree.depth[i]);
    need[tree.parent[i]] += need[i];
  }
}

void shareWedges(const PlainTree& tree, const TreeRadialOptions& options, TreeRadialResult& out) {
  const uint32_t n = tree.nodeCount();
  // radius holds the needs until the radii are known.
  std::vector<double>& need = out.radius;
  angleNeeds(tree, options, need);
  const double extent = std::clamp(options.angularExtent, 0.0, 2.0 * Pi);
  out.wedgeStart.assign(n, options.startAngle);
  out.wedgeEnd.assign(n, options.startAngle + extent);
  for (uint32_t i = 0; i < n; ++i) {
    if (tree.isLeaf(i)) continue;
    double total = 0.0;
    for (const uint32_t* c = tree.childrenBegin(i); c != tree.childrenEnd(i); ++c) total += need[*c];
    // Children that need nothing (no sizes, no spacing) share alike.
    const bool alike = !(total > 0.0);
    if (alike) total = tree.childCount(i);
    const double a0 = out.wedgeStart[i], scale = (out.wedgeEnd[i] - a0) / total;
    double before = 0.0;
    for (const uint32_t* c = tree.childrenBegin(i); c != tree.childrenEnd(i); ++c) {
      out.wedgeStart[*c] = a0 + scale * before;
      before += alike ? 1.0 : need[*c];
      out.wedgeEnd[*c] = c + 1 == tree.childrenEnd(i) ? out.wedgeEnd[i] : a0 + scale * before;
    }
  }
  out.angle.resize(n);
  for (uint32_t i = 0; i < n; ++i) out.angle[i] = 0.5 * (out.wedgeStart[i] + out.wedgeEnd[i]);
}

// sin(x) >= x - x^3 / 6 for x >= 0, and the bound stays positive up to pi / 2.
double sineLowerBound(double x) { return x * (1.0 - x * x / 6.0); }

double chooseRingSpacing(const PlainTree& tree, const TreeRadialOptions& options, const TreeRadialResult& out) {
  const uint32_t n = tree.nodeCount();
  const uint32_t levels = *std::max_element(tree.depth.begin(), tree.depth.end()) + 1;
  std::vector<double> widest(levels, 0.0);
  double spacing = 0.0;
  for (uint32_t i = 0; i < n; ++i) {
    const double size = options.useNodeSizes ? std::max(tree.width[i], tree.height[i]) : 1.0;
    const uint32_t d = tree.depth[i];
    widest[d] = std::max(widest[d], std::max(0.0, size + options.nodeSpacing));
    if (d == 0) continue;
    // A wedge of no angle cannot hold anything at any radius; its nodes
    // overlap whatever the spacing, so they do not ask for one.
    const double bound = sineLowerBound(0.5 * std::min(out.wedgeEnd[i] - out.wedgeStart[i], Pi));
    if (bound > 0.0) spacing = std::max(spacing, 0.5 * roomOnRing(tree, options, i) / (bound * d));
  }
  for (uint32_t d = 1; d < levels; ++d)
    spacing = std::max(spacing, 0.5 * (widest[d - 1] + widest[d]) + options.levelGap);
  return std::isfinite(spacing) ? spacing : 0.0;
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
  out.ringSpacing = chooseRingSpacing(tree, options, out);
  const uint32_t levels = *std::max_element(tree.depth.begin(), tree.depth.end()) + 1;
  out.ringRadius.resize(levels);
  for (uint32_t d = 0; d < levels; ++d) out.ringRadius[d] = d * out.ringSpacing;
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
