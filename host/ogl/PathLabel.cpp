/*
 * Lays a string out along a polyline and paints it one grapheme at a time. layoutAlongPath
 * measures path and text, picks the start that centres one on the other, and moves a cursor over
 * the segments to give each glyph a centre and an angle. drawAlongPath then replays the stored
 * glyphs on a painter. The advances come from the metrics given at layout, so the painter's font
 * has to match them.
 */
#include "PathLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

std::vector<QString> graphemes(const QString& text) {
  std::vector<QString> parts;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int start = 0;
  while (finder.toNextBoundary() != -1) {
    const int end = finder.position();
    if (end > start) parts.push_back(text.mid(start, end - start));
    start = end;
  }
  return parts;
}

// Walks the path by arc length; queries must not go backwards.
class PathWalker {
 public:
  explicit PathWalker(const std::vector<Point2>& path) : path_(path) {}
  // Stops at the last segment, so segment_ + 1 stays a valid index as long as the path has two
  // points. With segments of 10 and 20, s = 15 moves to the second one: start_ is 10 and u is 5 /
  // 20 = 0.25.
  void at(double s, QPointF& point, double& angleDegrees) {
    while (segment_ + 2 < path_.size() && start_ + length(segment_) < s) start_ += length(segment_++);
    const Point2& a = path_[segment_];
    const Point2& b = path_[segment_ + 1];
    const double len = length(segment_);
    // Before the start or past the end the text continues along the end
    // segments' directions.
    const double u = len > 0 ? (s - start_) / len : 0;
    point = QPointF(a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u);
    angleDegrees = std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI;
  }

 private:
  double length(size_t i) const { return std::hypot(path_[i + 1].x - path_[i].x, path_[i + 1].y - path_[i].y); }
  // Held by reference: the path must outlive the walker.
  const std::vector<Point2>& path_;
  size_t segment_ = 0;
  double start_ = 0;
};

}  // namespace

double pathLength(const std::vector<Point2>& path) {
  double total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
  return total;
}

bool layoutAlongPath(std::vector<Point2> path, const QString& text, const QFontMetricsF& metrics,
                     PathLabelLayout& layout) {
  layout.glyphs.clear();
  const double total = pathLength(path);
  // Written as a negation so that a NaN length is refused too.
  if (path.size() < 2 || !(total > 0) || text.isEmpty()) return false;
  // A path running leftwards would put the text upside down.
  if (path.back().x < path.front().x) std::reverse(path.begin(), path.end());
  const double width = metrics.horizontalAdvance(text);
  PathWalker walker(path);
  // Negative when the text is longer than the path: 100 of path and 140 of text start at -20 and
  // overhang both ends by 20.
  double s = (total - width) / 2;
  const double extent = std::max(metrics.ascent() + metrics.descent(), 1.0);
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const QString& g : graphemes(text)) {
    PathGlyph glyph;
    glyph.text = g;
    glyph.advance = metrics.horizontalAdvance(g);
    walker.at(s + glyph.advance / 2, glyph.centre, glyph.angle);
    s += glyph.advance;
    const double r = std::max(glyph.advance, extent) / 2;
    x0 = std::min(x0, glyph.centre.x() - r), x1 = std::max(x1, glyph.centre.x() + r);
    y0 = std::min(y0, glyph.centre.y() - r), y1 = std::max(y1, glyph.centre.y() + r);
    layout.glyphs.push_back(glyph);
  }
  layout.bounds = QRectF(QPointF(x0, y0), QPointF(x1, y1));
  return !layout.glyphs.empty();
}

void drawAlongPath(QPainter& painter, const PathLabelLayout& layout, const QFontMetricsF& metrics) {
  // Puts the middle of the line height on the path: ascent 12 and descent 4 give 4, so the text
  // reaches from 8 above to 8 below.
  const double baseline = (metrics.ascent() - metrics.descent()) / 2;
  const QTransform base = painter.transform();
  for (const PathGlyph& g : layout.glyphs) {
    // Starts from the caller's transform for each glyph, so moves and turns do not add up.
    QTransform t = base;
    t.translate(g.centre.x(), g.centre.y());
    t.rotate(g.angle);
    painter.setTransform(t);
    painter.drawText(QPointF(-g.advance / 2, baseline), g.text);
  }
  painter.setTransform(base);
}

}  // namespace mrv
