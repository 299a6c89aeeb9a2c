// Smallest circle enclosing a set of circles.
//
// Follows E. Welzl, "Smallest enclosing disks (balls and ellipsoids)", LNCS 555,
// 1991, in its iterative move-to-front form: circles are visited in a seeded
// pseudo-random order, and a circle found outside the current answer becomes
// part of the boundary basis (at most three circles) of the next answer.
// Expected linear time; deterministic because the shuffle's seed is fixed.
// The basis of three circles is Apollonius' problem for the circle internally
// tangent to all three.
#pragma once

#include <cstdint>
#include <vector>

namespace mrv {

struct Circle {
  double x = 0.0, y = 0.0, r = 0.0;
};

// `scratch` is reused between calls to avoid allocating once per sibling set.
Circle smallestEnclosingCircle(const Circle* circles, uint32_t count,
                               std::vector<uint32_t>& scratch);

}  // namespace mrv
