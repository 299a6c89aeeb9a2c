#include "HierarchyLinks.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "../core/ParallelErrors.h"
#include "DrawnTree.h"
#include "LabelContrast.h"
#include "LinkCurve.h"
#include "NodeProjection.h"
#include "Parallelism.h"

namespace mrv {

namespace {

constexpr size_t ParallelThreshold = 4096;

// The pixels a link runs between.
struct LinkEnds {
  long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const LinkEnds& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};

// The alpha of `count` lines of `alpha` drawn over one another.
uint8_t stackedAlpha(uint8_t alpha, uint32_t count) {
  return uint8_t(std::lround(255 * (1 - std::pow(1 - alpha / 255.0, double(count)))));
}

struct LinkBuilder {
  const RenderFrame& frame;
  const LaidOutTree& tree;
  Point2 centre;
  Color colour;
  EdgePaths::Part& out;
  // Siblings come one after the other, and in a frame of a large tree most
  // run between the same two pixels as the link before: one line stands for
  // them all, as dark as they would be together. Drawn one by one, the
  // million links of a tidy tree seen whole would cost seconds.
  LinkEnds last;
  uint32_t repeats = 0;

  void prefetch(uint32_t child) const {
    if (frame.properties.layout == nullptr) return;
    __builtin_prefetch(&frame.properties.layout->getNodeValue(tree.nodeOf[child]));
    __builtin_prefetch(&frame.properties.layout->getNodeValue(tree.nodeOf[tree.parent[child]]));
  }

  void add(uint32_t child) {
    const Point2 a = frame.mapping.map(frame.properties.position(tree.nodeOf[tree.parent[child]]));
    const Point2 b = frame.mapping.map(frame.properties.position(tree.nodeOf[child]));
    const LinkEnds ends{std::lround(a.x), std::lround(a.y), std::lround(b.x), std::lround(b.y)};
    if (!out.paths.empty() && repeats > 0 && ends == last) {
      ++repeats;
      EdgePath& drawn = out.paths.back();
      drawn.sourceColor.a = drawn.targetColor.a = stackedAlpha(colour.a, repeats);
      return;
    }
    repeats = 0;
    const LinkControls c = tree.drawing == LaidOutTree::Drawing::LinksRadial ? radialLink(centre, a, b)
                                                                              : horizontalLink(a, b);
    // A cubic lies inside the box of its control points.
    const double x0 = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x}), x1 = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
    const double y0 = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y}), y1 = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
    if (!std::isfinite(x0 + x1 + y0 + y1)) return;
    if (!meetsViewport(float(x0), float(y0), float(x1), float(y1), frame.width, frame.height)) return;
    EdgePath path;
    path.pos = child;
    path.first = uint32_t(out.points.size());
    path.sourceColor = path.targetColor = colour;
    if (x1 - x0 < 1 && y1 - y0 < 1)
      out.points.push_back({(x0 + x1) / 2, (y0 + y1) / 2});
    else
      appendCubic(c, out.points);
    path.count = uint32_t(out.points.size()) - path.first;
    path.y0 = float(y0);
    path.y1 = float(y1);
    out.paths.push_back(path);
    last = ends;
    repeats = 1;
  }
};

}  // namespace

Color HierarchyLinks::colourOver(const Color& background) {
  // d3's links: a dark grey at 40 % over a light background.
  return relativeLuminance(background) > 0.4 ? Color(85, 85, 85, 100) : Color(200, 200, 200, 100);
}

bool HierarchyLinks::build(const RenderFrame& frame, EdgePaths& paths) {
  if (frame.tree == nullptr || !frame.tree->drawsLinks() || frame.properties.layout == nullptr) {
    paths.reset(0);
    paths.index();
    return false;
  }
  const LaidOutTree* tree = frame.tree->record();
  const std::vector<uint32_t>& children = frame.tree->linkedChildren();
  const Point2 centre = frame.mapping.map(Coord(tree->centreX, tree->centreY, 0));
  const Color colour = colourOver(frame.parameters.getBackgroundColor());
  const size_t count = children.size();
  const int threads = renderThreads(count, ParallelThreshold);
  std::vector<EdgePaths::Part>& parts = paths.reset(size_t(threads));
  constexpr size_t Ahead = 16;
  ParallelErrors errors;
#pragma omp parallel num_threads(threads)
  errors.guard([&] {
    // Blocks in thread order, as the edges are built.
    const size_t team = size_t(omp_get_num_threads()), t = size_t(omp_get_thread_num());
    LinkBuilder builder{frame, *tree, centre, colour, parts[t]};
    for (size_t i = count * t / team, end = count * (t + 1) / team; i < end; ++i) {
      if (i + Ahead < end) builder.prefetch(children[i + Ahead]);
      builder.add(children[i]);
    }
  });
  errors.rethrow();
  paths.index();
  return count > 0;
}

}  // namespace mrv
