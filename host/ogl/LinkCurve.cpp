#include "LinkCurve.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

constexpr double FlatnessPixels = 0.25;
constexpr int MostChords = 64;

Point2 along(const Point2& centre, const Point2& direction, double radius) {
  const double dx = direction.x - centre.x, dy = direction.y - centre.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return centre;
  return {centre.x + dx / length * radius, centre.y + dy / length * radius};
}

}  // namespace

LinkControls horizontalLink(const Point2& parent, const Point2& child) {
  const double middle = (parent.x + child.x) / 2;
  return {parent, {middle, parent.y}, {middle, child.y}, child};
}

LinkControls radialLink(const Point2& centre, const Point2& parent, const Point2& child) {
  const double r0 = std::hypot(parent.x - centre.x, parent.y - centre.y);
  const double r1 = std::hypot(child.x - centre.x, child.y - centre.y);
  const double middle = (r0 + r1) / 2;
  // A parent at the centre has no ray of its own: its link is its child's.
  const Point2& parentRay = r0 > 1e-9 ? parent : child;
  return {parent, along(centre, parentRay, middle), along(centre, child, middle), child};
}

void appendCubic(const LinkControls& c, std::vector<Point2>& out) {
  // The chords of n equal steps stray from a cubic by at most
  // 3/4 * max |second difference| / n^2.
  const double ax = c.p0.x - 2 * c.p1.x + c.p2.x, ay = c.p0.y - 2 * c.p1.y + c.p2.y;
  const double bx = c.p1.x - 2 * c.p2.x + c.p3.x, by = c.p1.y - 2 * c.p2.y + c.p3.y;
  const double bend = std::max(std::hypot(ax, ay), std::hypot(bx, by));
  const int chords = std::clamp(int(std::ceil(std::sqrt(0.75 * bend / FlatnessPixels))), 1, MostChords);
  out.push_back(c.p0);
  for (int k = 1; k <= chords; ++k) {
    const double t = double(k) / chords, u = 1 - t;
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    out.push_back({w0 * c.p0.x + w1 * c.p1.x + w2 * c.p2.x + w3 * c.p3.x,
                   w0 * c.p0.y + w1 * c.p1.y + w2 * c.p2.y + w3 * c.p3.y});
  }
}

}  // namespace mrv
