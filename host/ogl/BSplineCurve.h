// The uniform cubic B-spline of a control polygon, clamped to its ends by
// repeating the first and last points three times, so that it starts on the
// source and ends on the target and otherwise stays inside the polygon's hull.
#pragma once

#include <vector>

#include "ScreenMapping.h"

namespace mrv {

// `samplesPerSegment` + 1 points per spline segment (shared ends counted
// once), appended to `out`.
void appendCubicBSplineCurve(const std::vector<Point2>& control, int samplesPerSegment, std::vector<Point2>& out);

}  // namespace mrv
