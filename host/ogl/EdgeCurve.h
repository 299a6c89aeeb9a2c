// The polyline an edge is drawn along, in screen pixels, for each edge shape:
// the control polygon itself (polyline), or the curve it defines, sampled
// finely enough that the chords stay a few pixels long.
#pragma once

#include <vector>

#include "ScreenMapping.h"

namespace mrv {

// `control` is source, bends, target in screen pixels; the points are
// appended to `out` (cleared first).
void edgeCurvePoints(int edgeShape, const std::vector<Point2>& control, std::vector<Point2>& out);

// Length in pixels of a polyline.
double polylineLength(const std::vector<Point2>& points);

}  // namespace mrv
