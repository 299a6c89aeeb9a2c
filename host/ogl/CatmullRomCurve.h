// A centripetal Catmull-Rom spline through every point of a polygon
// (Barry and Goldman's pyramidal form with the parameter spacing |Pi+1-Pi|^½,
// which neither loops nor cusps inside a segment). The ends are extended by
// mirroring the neighbouring point, so the curve starts and ends on the ends.
#pragma once

#include <vector>

#include "ScreenMapping.h"

namespace mrv {

// `samplesPerSegment` + 1 points per segment (shared ends counted once),
// appended to `out`.
void appendCatmullRomCurve(const std::vector<Point2>& points, int samplesPerSegment, std::vector<Point2>& out);

}  // namespace mrv
