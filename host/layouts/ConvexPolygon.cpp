#include "ConvexPolygon.h"

#include <algorithm>
#include <cmath>

namespace mrv {

double twiceSignedArea(const PlanePoint* points, size_t count) {
  if (count < 3) return 0.0;
  // Measured from the first vertex: sums of small cross products keep their
  // precision even when the polygon lies far from the origin.
  const PlanePoint o = points[0];
  double sum = 0.0;
  for (size_t i = 1; i + 1 < count; ++i) {
    const double ax = points[i].x - o.x, ay = points[i].y - o.y;
    const double bx = points[i + 1].x - o.x, by = points[i + 1].y - o.y;
    // For the unit square from (0, 0), the two triangles add 1 each, giving 2.
    sum += ax * by - ay * bx;
  }
  return sum;
}

double polygonArea(const PlanePoint* points, size_t count) {
  return std::fabs(twiceSignedArea(points, count)) * 0.5;
}

PlanePoint polygonCentroid(const PlanePoint* points, size_t count, double* area) {
  if (area) *area = 0.0;
  if (count == 0) return {};
  const PlanePoint o = points[0];
  double twiceArea = 0.0, cx = 0.0, cy = 0.0;
  for (size_t i = 1; i + 1 < count; ++i) {
    const double ax = points[i].x - o.x, ay = points[i].y - o.y;
    const double bx = points[i + 1].x - o.x, by = points[i + 1].y - o.y;
    const double cross = ax * by - ay * bx;
    twiceArea += cross;
    cx += (ax + bx) * cross;
    cy += (ay + by) * cross;
  }
  if (area) *area = std::fabs(twiceArea) * 0.5;
  if (std::fabs(twiceArea) > 0.0) return {o.x + cx / (3.0 * twiceArea), o.y + cy / (3.0 * twiceArea)};
  double mx = 0.0, my = 0.0;
  for (size_t i = 0; i < count; ++i) {
    mx += points[i].x;
    my += points[i].y;
  }
  return {mx / static_cast<double>(count), my / static_cast<double>(count)};
}

bool halfPlaneCutsOff(const PlanePoint* points, size_t count, const HalfPlane& h) {
  double largest = 0.0;
  for (size_t i = 0; i < count; ++i) largest = std::max(largest, h.a * points[i].x + h.b * points[i].y - h.c);
  return largest > 0.0;
}

namespace {

template <bool TrackFarthest>
size_t clipInto(const PlanePoint* points, const int32_t* tags, size_t count, const HalfPlane& h,
                int32_t cutTag, PlanePoint from, PlanePoint* outPoints, int32_t* outTags, double& farthest2) {
  farthest2 = 0.0;
  if (count == 0) return 0;
  size_t kept = 0;
  double farthest = 0.0;
  auto keep = [&](PlanePoint point, int32_t tag) {
    outPoints[kept] = point;
    outTags[kept] = tag;
    ++kept;
    if (TrackFarthest) {
      const double dx = point.x - from.x, dy = point.y - from.y;
      farthest = std::max(farthest, dx * dx + dy * dy);
    }
  };
  double previousSide = h.a * points[count - 1].x + h.b * points[count - 1].y - h.c;
  for (size_t i = 0; i < count; ++i) {
    const size_t previous = i == 0 ? count - 1 : i - 1;
    const PlanePoint& p = points[previous];
    const PlanePoint& q = points[i];
    const double side = h.a * q.x + h.b * q.y - h.c;
    const bool previousInside = previousSide <= 0.0;
    const bool inside = side <= 0.0;
    if (previousInside != inside) {
      const double t = previousSide / (previousSide - side);
      // Leaving the half-plane starts the cut edge; entering it resumes the old edge.
      keep({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)}, previousInside ? cutTag : tags[previous]);
    }
    if (inside) keep(q, tags[i]);
    previousSide = side;
  }
  if (kept < 3) return 0;
  farthest2 = farthest;
  return kept;
}

}  // namespace

size_t clipConvexPolygonInto(const PlanePoint* points, const int32_t* tags, size_t count, const HalfPlane& h,
                             int32_t cutTag, PlanePoint from, PlanePoint* outPoints, int32_t* outTags,
                             double& farthest2) {
  return clipInto<true>(points, tags, count, h, cutTag, from, outPoints, outTags, farthest2);
}

size_t clipConvexPolygonInto(const PlanePoint* points, const int32_t* tags, size_t count, const HalfPlane& h,
                             int32_t cutTag, PlanePoint* outPoints, int32_t* outTags) {
  double unused = 0.0;
  return clipInto<false>(points, tags, count, h, cutTag, {}, outPoints, outTags, unused);
}

void clipConvexPolygon(const PlanePoint* points, const int32_t* tags, size_t count, const HalfPlane& h,
                       int32_t cutTag, std::vector<PlanePoint>& outPoints, std::vector<int32_t>& outTags) {
  outPoints.resize(2 * count);
  outTags.resize(2 * count);
  const size_t kept = clipConvexPolygonInto(points, tags, count, h, cutTag, outPoints.data(), outTags.data());
  outPoints.resize(kept);
  outTags.resize(kept);
}

void appendRegularPolygon(PlanePoint center, double radius, uint32_t sides, std::vector<PlanePoint>& out) {
  // Vertices start at angle 0: four sides give (r, 0), (0, r), (-r, 0), (0, -r) around the centre.
  const double step = 2.0 * M_PI / static_cast<double>(sides);
  for (uint32_t i = 0; i < sides; ++i) {
    const double angle = step * static_cast<double>(i);
    out.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
  }
}

}  // namespace mrv
