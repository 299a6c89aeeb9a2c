/*
 * Works out how much room a glyph leaves for text. The band and body rectangles both start from
 * windowInside and cut it at the same clamped height, so they share an edge and together fill the
 * inside. For cells, convexLineSpan intersects the chords that chordAt finds at the text's top and
 * bottom.
 */
#include "LabelAnchors.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

// The x interval where the horizontal line at `y` crosses the outline.
bool chordAt(const std::vector<Point2>& outline, double y, double& x0, double& x1) {
  x0 = INFINITY, x1 = -INFINITY;
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const Point2& a = outline[i];
    const Point2& b = outline[(i + 1) % n];
    // Skips edges that stay on one side of y, horizontal ones included, so the division below
    // never has a zero divisor.
    if ((a.y > y) == (b.y > y)) continue;
    const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    x0 = std::min(x0, x), x1 = std::max(x1, x);
  }
  return x0 < x1;
}

}  // namespace

QRectF windowInside(const NodeBox& box) {
  const double border = std::min<double>(box.borderWidth, std::min(box.hw, box.hh));
  return QRectF(box.cx - box.hw + border, box.cy - box.hh + border, 2 * (box.hw - border), 2 * (box.hh - border));
}

QRectF windowBandRect(const NodeBox& box, double band) {
  const QRectF inside = windowInside(box);
  return QRectF(inside.left(), inside.top(), inside.width(), std::min(band, inside.height()));
}

QRectF windowBodyRect(const NodeBox& box, double band) {
  const QRectF inside = windowInside(box);
  const double b = std::min(band, inside.height());
  return QRectF(inside.left(), inside.top() + b, inside.width(), inside.height() - b);
}

double discLineWidth(double radius, double height) {
  const double half = height / 2;
  // Half the chord by Pythagoras: radius 5 and height 6 give 2 * sqrt(25 - 9) = 8.
  return half < radius ? 2 * std::sqrt(radius * radius - half * half) : 0;
}

bool convexLineSpan(const std::vector<Point2>& outline, double top, double bottom, double& x0, double& x1) {
  double a0, a1, b0, b1;
  if (outline.size() < 3 || !chordAt(outline, top, a0, a1) || !chordAt(outline, bottom, b0, b1)) return false;
  x0 = std::max(a0, b0), x1 = std::min(a1, b1);
  return x0 < x1;
}

}  // namespace mrv
