// The curves a tree's links are drawn along, in screen pixels, as d3's link
// generators shape them: between the levels of a left-to-right tree a cubic
// leaving the parent level and arriving level at the child, half way across
// for both control points; in a radial tree a cubic whose control points
// lie on the ring half way between the ends' rings, on the ends' rays, so
// that a link leaves its parent outward and arrives along its child's ray.
#pragma once

#include <vector>

#include "ScreenMapping.h"

namespace mrv {

struct LinkControls {
  Point2 p0, p1, p2, p3;
};

LinkControls horizontalLink(const Point2& parent, const Point2& child);
LinkControls radialLink(const Point2& centre, const Point2& parent, const Point2& child);

// The cubic cut into chords that stray at most a quarter pixel from it (64
// chords at most), its points appended to `out`.
void appendCubic(const LinkControls& c, std::vector<Point2>& out);

}  // namespace mrv
