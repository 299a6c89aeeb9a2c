#include "EdgeGeometry.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "EdgeCurve.h"
#include "NodeProjection.h"
#include "Parallelism.h"

namespace mrv {

namespace {

constexpr size_t ParallelThreshold = 4096;

struct Bounds {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void add(const Point2& p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
};

struct EdgeBuilder {
  const RenderFrame& frame;
  EdgePaths out;
  std::vector<Point2> control, curve;

  void add(edge e, uint32_t pos) {
    const VisualProperties& p = frame.properties;
    const auto& ends = frame.graph.ends(e);
    control.clear();
    Bounds box;
    control.push_back(frame.mapping.map(p.position(ends.first)));
    for (const Coord& bend : p.bends(e)) control.push_back(frame.mapping.map(bend));
    control.push_back(frame.mapping.map(p.position(ends.second)));
    for (const Point2& q : control) box.add(q);
    // Catmull-Rom may swing a little outside its control points' box.
    const double slack = p.edgeShape(e) == EdgeShape::CatmullRomCurve
                             ? 0.25 * std::max(box.x1 - box.x0, box.y1 - box.y0)
                             : 0.0;
    if (!meetsViewport(float(box.x0 - slack), float(box.y0 - slack), float(box.x1 + slack),
                       float(box.y1 + slack), frame.width, frame.height))
      return;
    EdgePath path;
    path.pos = pos;
    path.first = uint32_t(out.points.size());
    if (frame.parameters.isEdgeColorInterpolate()) {
      path.sourceColor = p.nodeColor(ends.first);
      path.targetColor = p.nodeColor(ends.second);
    } else {
      path.sourceColor = path.targetColor = p.edgeColor(e);
    }
    if (box.x1 - box.x0 < 1 && box.y1 - box.y0 < 1) {
      out.points.push_back({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2});
    } else {
      edgeCurvePoints(p.edgeShape(e), control, curve);
      out.points.insert(out.points.end(), curve.begin(), curve.end());
      for (const Point2& q : curve) box.add(q);
    }
    path.count = uint32_t(out.points.size()) - path.first;
    path.y0 = float(box.y0 - slack);
    path.y1 = float(box.y1 + slack);
    out.paths.push_back(path);
  }
};

void appendShifted(EdgePaths& into, const EdgePaths& part) {
  const uint32_t shift = uint32_t(into.points.size());
  into.points.insert(into.points.end(), part.points.begin(), part.points.end());
  for (EdgePath path : part.paths) {
    path.first += shift;
    into.paths.push_back(path);
  }
}

}  // namespace

EdgePaths buildEdgePaths(const RenderFrame& frame) {
  const std::vector<edge>& edges = frame.graph.edges();
  const long count = long(edges.size());
  const int threads = renderThreads(size_t(count), ParallelThreshold);
  std::vector<EdgeBuilder> builders(threads, EdgeBuilder{frame, {}, {}, {}});
#pragma omp parallel num_threads(threads)
  {
    EdgeBuilder& builder = builders[omp_get_thread_num()];
#pragma omp for schedule(static)
    for (long i = 0; i < count; ++i) builder.add(edges[i], uint32_t(i));
  }
  if (threads == 1) return std::move(builders[0].out);
  EdgePaths all;
  size_t points = 0, paths = 0;
  for (const auto& b : builders) points += b.out.points.size(), paths += b.out.paths.size();
  all.points.reserve(points);
  all.paths.reserve(paths);
  for (const auto& b : builders) appendShifted(all, b.out);
  return all;
}

}  // namespace mrv
