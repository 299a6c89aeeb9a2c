/*
 * Interpolates a polygon segment by segment, each from its two end points and one neighbour on
 * either side, with a mirrored point standing in beyond the ends. Fewer than three points are
 * copied unchanged.
 */
#include "CatmullRomCurve.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

// Also extrapolates: t may lie outside [ta, tb], as it does for a1 and a3 below.
Point2 lerp(const Point2& a, const Point2& b, double ta, double tb, double t) {
  if (tb - ta <= 0) return a;
  const double w = (t - ta) / (tb - ta);
  return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w};
}

// Points 4 and 9 apart get knot steps of 2 and 3.
double knotStep(const Point2& a, const Point2& b) {
  // Coincident points would give a zero step and a division by zero.
  return std::max(1e-9, std::sqrt(std::hypot(b.x - a.x, b.y - a.y)));
}

Point2 segmentPoint(const Point2& p0, const Point2& p1, const Point2& p2, const Point2& p3, double u) {
  const double t0 = 0, t1 = t0 + knotStep(p0, p1), t2 = t1 + knotStep(p1, p2), t3 = t2 + knotStep(p2, p3);
  // u runs over the middle knot interval only, so the curve goes from p1 to p2.
  const double t = t1 + (t2 - t1) * u;
  const Point2 a1 = lerp(p0, p1, t0, t1, t), a2 = lerp(p1, p2, t1, t2, t), a3 = lerp(p2, p3, t2, t3, t);
  const Point2 b1 = lerp(a1, a2, t0, t2, t), b2 = lerp(a2, a3, t1, t3, t);
  return lerp(b1, b2, t1, t2, t);
}

// An end (0, 0) with neighbour (3, 1) gives (-3, -1).
Point2 mirror(const Point2& end, const Point2& next) { return {2 * end.x - next.x, 2 * end.y - next.y}; }

}  // namespace

void appendCatmullRomCurve(const std::vector<Point2>& points, int samplesPerSegment, std::vector<Point2>& out) {
  const size_t n = points.size();
  if (n < 3) {
    out.insert(out.end(), points.begin(), points.end());
    return;
  }
  samplesPerSegment = std::max(1, samplesPerSegment);
  out.push_back(points.front());
  for (size_t i = 0; i + 1 < n; ++i) {
    const Point2 p0 = i == 0 ? mirror(points[0], points[1]) : points[i - 1];
    const Point2 p3 = i + 2 < n ? points[i + 2] : mirror(points[n - 1], points[n - 2]);
    // Stops short of u = 1 so that the input point itself is appended, unrounded; one sample per
    // segment reproduces the polygon.
    for (int k = 1; k < samplesPerSegment; ++k)
      out.push_back(segmentPoint(p0, points[i], points[i + 1], p3, double(k) / samplesPerSegment));
    out.push_back(points[i + 1]);
  }
}

}  // namespace mrv
