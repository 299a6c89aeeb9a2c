#include "EdgeCurve.h"

#include <algorithm>
#include <cmath>

#include "../core/Shapes.h"
#include "BSplineCurve.h"
#include "BezierCurve.h"
#include "CatmullRomCurve.h"

namespace mrv {

namespace {

// Chords of about this many pixels look smooth at any zoom.
constexpr double ChordPixels = 3.0;
// A Bézier edge's chords stray at most this far from its curve: as smooth
// as short chords, with a handful of points where the curve is straight,
// which a million bundled edges need.
constexpr double FlatnessPixels = 0.25;

int samplesFor(double lengthInPixels, int minimum, int maximum) {
  return std::clamp(int(std::ceil(lengthInPixels / ChordPixels)), minimum, maximum);
}

}  // namespace

double polylineLength(const std::vector<Point2>& points) {
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i)
    length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  return length;
}

void edgeCurvePoints(int edgeShape, const std::vector<Point2>& control, std::vector<Point2>& out) {
  out.clear();
  if (control.size() < 3 || edgeShape == EdgeShape::Polyline) {
    out = control;
    return;
  }
  const double length = polylineLength(control);
  const int segments = int(control.size()) - 1;
  switch (edgeShape) {
    case EdgeShape::BezierCurve:
      appendQuadraticBezierChain(control, FlatnessPixels, out);
      break;
    case EdgeShape::CatmullRomCurve:
      appendCatmullRomCurve(control, samplesFor(length / segments, 2, 64), out);
      break;
    case EdgeShape::CubicBSplineCurve:
      appendCubicBSplineCurve(control, samplesFor(length / segments, 2, 64), out);
      break;
    default:
      out = control;
  }
}

}  // namespace mrv
