#include "EdgeGeometry.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "../core/ParallelErrors.h"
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
  EdgePaths::Part& out;
  std::vector<Point2> control, curve;

  // The positions (and colours) of an edge's ends lie anywhere in the node
  // arrays: asked for early, they have arrived when the edge is built.
  void prefetch(edge e) const {
    const VisualProperties& p = frame.properties;
    const auto& ends = frame.graph.ends(e);
    if (p.layout != nullptr) {
      __builtin_prefetch(&p.layout->getNodeValue(ends.first));
      __builtin_prefetch(&p.layout->getNodeValue(ends.second));
    }
    if (p.color != nullptr && frame.parameters.isEdgeColorInterpolate()) {
      __builtin_prefetch(&p.color->getNodeValue(ends.first));
      __builtin_prefetch(&p.color->getNodeValue(ends.second));
    }
  }

  // Works on the control points first, so that an edge out of view costs no curve sampling.
  // control and curve are scratch buffers reused from edge to edge.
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
    // An index and not a pointer, since points may reallocate as later edges are appended.
    path.first = uint32_t(out.points.size());
    if (frame.parameters.isEdgeColorInterpolate()) {
      path.sourceColor = p.nodeColor(ends.first);
      path.targetColor = p.nodeColor(ends.second);
    } else {
      path.sourceColor = path.targetColor = p.edgeColor(e);
    }
    // Under a pixel both ways, the edge becomes one point at the box's centre; a count of 1 is
    // what tells the drawing and picking code that it is a dot.
    if (box.x1 - box.x0 < 1 && box.y1 - box.y0 < 1) {
      out.points.push_back({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2});
    } else {
      edgeCurvePoints(p.edgeShape(e), control, curve);
      out.points.insert(out.points.end(), curve.begin(), curve.end());
      // The rows kept below must cover the curve as well as its control points, or a band could
      // skip pixels it should draw.
      for (const Point2& q : curve) box.add(q);
    }
    path.count = uint32_t(out.points.size()) - path.first;
    path.y0 = float(box.y0 - slack);
    path.y1 = float(box.y1 + slack);
    out.paths.push_back(path);
  }
};

}  // namespace

// The parts never shrink in number, so all are cleared: one left from a frame with more threads
// must not bring back old paths.
std::vector<EdgePaths::Part>& EdgePaths::reset(size_t count) {
  if (parts_.size() < count) parts_.resize(count);
  for (Part& part : parts_) part.points.clear(), part.paths.clear();
  starts_.clear();
  return parts_;
}

void EdgePaths::index() {
  // Parts with 3, 0 and 2 paths give 0, 3, 3, 5: path 3 then falls in the third part, past the
  // empty one.
  starts_.assign(1, 0);
  for (const Part& part : parts_) starts_.push_back(starts_.back() + part.paths.size());
}

void buildEdgePaths(const RenderFrame& frame, EdgePaths& paths) {
  const std::vector<edge>& edges = frame.graph.edges();
  const size_t count = edges.size();
  const int threads = renderThreads(count, ParallelThreshold);
  std::vector<EdgePaths::Part>& parts = paths.reset(size_t(threads));
  constexpr size_t Ahead = 16;
  ParallelErrors errors;
#pragma omp parallel num_threads(threads)
  errors.guard([&] {
    // Blocks in thread order: the parts one after the other keep graph
    // order. The team may be smaller than asked for.
    const size_t team = size_t(omp_get_num_threads()), t = size_t(omp_get_thread_num());
    EdgeBuilder builder{frame, parts[t], {}, {}};
    for (size_t i = count * t / team, end = count * (t + 1) / team; i < end; ++i) {
      if (i + Ahead < end) builder.prefetch(edges[i + Ahead]);
      builder.add(edges[i], uint32_t(i));
    }
  });
  errors.rethrow();
  paths.index();
}

}  // namespace mrv
