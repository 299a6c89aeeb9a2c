#include "LinkCurve.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

constexpr double FlatnessPixels = 0.25;
// 2^MaxDepth chords at most.
constexpr int MaxDepth = 6;

Point2 half(const Point2& a, const Point2& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The larger distance of the inner control points from the chord.
double offChord(const LinkControls& c) {
  const double dx = c.p3.x - c.p0.x, dy = c.p3.y - c.p0.y, length = std::hypot(dx, dy);
  auto distance = [&](const Point2& p) {
    const double ex = p.x - c.p0.x, ey = p.y - c.p0.y;
    return length > 0 ? std::fabs(ex * dy - ey * dx) / length : std::hypot(ex, ey);
  };
  return std::max(distance(c.p1), distance(c.p2));
}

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
  // Halved where it bends (de Casteljau), until each piece lies within the
  // flatness of its chord: a piece strays from its chord by at most 3/4 of
  // its inner control points' distance from it. A link between levels at
  // one height is one chord, however long. The halves wait on a stack of
  // their own, right above left, so that the points come out in order.
  struct Piece {
    LinkControls c;
    int depth;
  };
  Piece stack[MaxDepth + 1];
  int top = 0;
  stack[top++] = {c, 0};
  out.push_back(c.p0);
  while (top > 0) {
    const Piece piece = stack[--top];
    if (piece.depth == MaxDepth || 0.75 * offChord(piece.c) <= FlatnessPixels) {
      out.push_back(piece.c.p3);
      continue;
    }
    const LinkControls& q = piece.c;
    const Point2 a = half(q.p0, q.p1), b = half(q.p1, q.p2), d = half(q.p2, q.p3);
    const Point2 ab = half(a, b), bd = half(b, d), m = half(ab, bd);
    stack[top++] = {{m, bd, d, q.p3}, piece.depth + 1};
    stack[top++] = {{q.p0, a, ab, m}, piece.depth + 1};
  }
}

}  // namespace mrv
