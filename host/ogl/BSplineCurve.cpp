/*
 * Slides a window of four points along the padded control polygon and samples one cubic piece per
 * window. With fewer than three points the input is copied as it is. Otherwise n points give n + 1
 * pieces, so three points at two samples each append 1 + 4 * 2 = 9.
 */
#include "BSplineCurve.h"

#include <algorithm>

namespace mrv {

namespace {

Point2 segmentPoint(const Point2& p0, const Point2& p1, const Point2& p2, const Point2& p3, double u) {
  const double u2 = u * u, u3 = u2 * u;
  // For u in [0, 1] the four weights are non-negative and sum to 1; at u = 0 they are 1/6, 4/6,
  // 1/6 and 0.
  const double b0 = (1 - u) * (1 - u) * (1 - u) / 6;
  const double b1 = (3 * u3 - 6 * u2 + 4) / 6;
  const double b2 = (-3 * u3 + 3 * u2 + 3 * u + 1) / 6;
  const double b3 = u3 / 6;
  return {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
}

}  // namespace

void appendCubicBSplineCurve(const std::vector<Point2>& control, int samplesPerSegment, std::vector<Point2>& out) {
  const size_t n = control.size();
  if (n < 3) {
    out.insert(out.end(), control.begin(), control.end());
    return;
  }
  samplesPerSegment = std::max(1, samplesPerSegment);
  std::vector<Point2> padded;
  padded.reserve(n + 4);
  padded.insert(padded.end(), 2, control.front());
  padded.insert(padded.end(), control.begin(), control.end());
  padded.insert(padded.end(), 2, control.back());
  out.push_back(control.front());
  // k starts at 1 because a piece's point at u = 0 is the last one already appended.
  for (size_t i = 0; i + 3 < padded.size(); ++i)
    for (int k = 1; k <= samplesPerSegment; ++k)
      out.push_back(segmentPoint(padded[i], padded[i + 1], padded[i + 2], padded[i + 3], double(k) / samplesPerSegment));
}

}  // namespace mrv
