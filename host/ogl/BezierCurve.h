// The Bézier curve of a whole control polygon (degree = points - 1), as the
// edge shape "Bézier curve through the bends" draws it: it starts at the
// source, ends at the target and is pulled towards every bend.
#pragma once

#include <vector>

#include "ScreenMapping.h"

namespace mrv {

// The point at parameter t in [0, 1]. Up to 64 control points the Bernstein
// form is evaluated with a Horner scheme in O(n); beyond, where binomials
// would lose precision, by de Casteljau's construction in O(n^2).
Point2 bezierPoint(const std::vector<Point2>& control, double t);

// samples + 1 points at evenly spaced parameters, appended to `out`.
void appendBezierCurve(const std::vector<Point2>& control, int samples, std::vector<Point2>& out);

}  // namespace mrv
