/*
 * Finds the element under a pixel from the boxes and paths a frame was drawn with. Nodes are tried
 * from the last drawn backwards and the first hit wins, whereas edges are all compared for the
 * least distance. Both work in screen pixels, so the tolerance is the same at any zoom.
 */
#include "ElementPicker.h"

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"

namespace mrv {

namespace {

// Counts the sides crossed by a ray towards greater x; an odd count means inside. Comparing with >
// on both ends counts a shared corner once and skips level sides, which would divide by zero.
bool insidePolygon(const std::vector<Point2>& polygon, double px, double py) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point2& a = polygon[i];
    const Point2& b = polygon[j];
    if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

double segmentDistance(const Point2& a, const Point2& b, double px, double py) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
  // gives t = 1 and a distance of 5. A segment of no length is measured from a.
  const double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(a.x + t * dx - px, a.y + t * dy - py);
}

}  // namespace

bool nodeHolds(const RenderFrame& frame, const NodeBox& box, double px, double py) {
  const double t = PickTolerance;
  if (px < box.x0() - t || px > box.x1() + t || py < box.y0() - t || py > box.y1() + t) return false;
  const node n = box.n;
  if (box.shape == NodeShape::Circle) {
    // The tolerance widens both half axes, which also keeps the divisors above zero for a node of
    // no size.
    const double a = box.hw + t, b = box.hh + t;
    const double dx = (px - box.cx) / a, dy = (py - box.cy) / b;
    return dx * dx + dy * dy <= 1;
  }
  if (box.shape == NodeShape::Polygon) {
    const std::vector<Coord>& outline = frame.properties.nodePolygon(n);
    // Too few corners to enclose anything: the box test already passed decides.
    if (outline.size() < 3) return true;
    std::vector<Point2> polygon;
    polygon.reserve(outline.size());
    for (const Coord& c : outline) polygon.push_back(frame.mapping.map(c));
    if (insidePolygon(polygon, px, py)) return true;
    for (size_t i = 0; i < polygon.size(); ++i)
      if (segmentDistance(polygon[i], polygon[(i + 1) % polygon.size()], px, py) <= t) return true;
    return false;
  }
  return true;
}

node pickNode(const RenderFrame& frame, const std::vector<NodeBox>& boxes, double px, double py) {
  for (size_t k = boxes.size(); k-- > 0;)
    if (nodeHolds(frame, boxes[k], px, py)) return boxes[k].n;
  return node();
}

edge pickEdge(const RenderFrame& frame, const EdgePaths& edges, double px, double py) {
  edge best;
  // Starting at the tolerance makes it the limit: a curve farther away never becomes the best.
  double bestDistance = PickTolerance;
  edges.forEach([&](const EdgePath& path, const Point2* pts) {
    if (py < path.y0 - PickTolerance || py > path.y1 + PickTolerance) return;
    double distance = path.count == 1 ? std::hypot(pts[0].x - px, pts[0].y - py) : INFINITY;
    for (uint32_t k = 1; k < path.count; ++k) distance = std::min(distance, segmentDistance(pts[k - 1], pts[k], px, py));
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = frame.graph.edges()[path.pos];
    }
  });
  return best;
}

}  // namespace mrv
