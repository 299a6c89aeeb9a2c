#include "GlyphPainter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <QLineF>

#include <algorithm>
#include <cmath>

#include "GlyphRaster.h"

namespace mrv {

namespace {

QColor qcolor(const Color& c) { return QColor(c.r, c.g, c.b, c.a); }

}  // namespace

void GlyphPainter::fillArea(const QPainterPath& area, const QRectF& bounds, const GlyphStyle& style) {
  if (style.texture == nullptr) {
    painter_.fillPath(area, qcolor(style.fill));
    return;
  }
  painter_.save();
  painter_.setClipPath(area, Qt::IntersectClip);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.drawImage(bounds, *style.texture);
  painter_.restore();
}

void GlyphPainter::strokeInside(const QPainterPath& outline, const GlyphStyle& style) {
  if (style.borderWidth <= 0 || style.border.a == 0) return;
  // A stroke centred on the outline and clipped to it covers exactly the
  // inner band of the border width.
  painter_.save();
  painter_.setClipPath(outline, Qt::IntersectClip);
  QPen pen(qcolor(style.border), 2 * style.borderWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.strokePath(outline, pen);
  painter_.restore();
}

void GlyphPainter::drawBox(const QRectF& box, const GlyphStyle& style) {
  QPainterPath outline;
  outline.addRect(box);
  fillArea(outline, box, style);
  strokeInside(outline, style);
}

void GlyphPainter::drawEllipse(const QRectF& box, const GlyphStyle& style) {
  QPainterPath outline;
  outline.addEllipse(box);
  fillArea(outline, box, style);
  strokeInside(outline, style);
}

void GlyphPainter::drawBubble(const QRectF& box, const GlyphStyle& style) {
  GlyphStyle faint = style;
  faint.fill.a = uint8_t((uint32_t(style.fill.a) * BubbleFillShare + 127) / 255);
  faint.border = style.fill;
  faint.borderWidth = BubbleOutlinePixels;
  faint.texture = nullptr;
  drawEllipse(box, faint);
}

void GlyphPainter::drawWindow(const QRectF& box, double band, const GlyphStyle& style) {
  const double border = std::min(style.borderWidth, 0.5 * std::min(box.width(), box.height()));
  const QRectF inner = box.adjusted(border, border, -border, -border);
  const double bandHeight = std::clamp(band, 0.0, std::max(0.0, inner.height()));
  const QRectF body(inner.left(), inner.top() + bandHeight, inner.width(), inner.height() - bandHeight);
  QPainterPath bodyPath;
  bodyPath.addRect(body);
  fillArea(bodyPath, body, style);
  QPainterPath frame;
  frame.setFillRule(Qt::OddEvenFill);
  frame.addRect(box);
  frame.addRect(body);
  painter_.fillPath(frame, qcolor(style.border));
}

void GlyphPainter::drawPolygon(const QPolygonF& outline, const GlyphStyle& style) {
  QPainterPath path;
  path.addPolygon(outline);
  path.closeSubpath();
  fillArea(path, outline.boundingRect(), style);
  strokeShared(outline, style);
}

namespace {

double polygonArea(const QPolygonF& p) {
  double twice = 0;
  for (int i = 0, n = p.size(); i < n; ++i) {
    const QPointF& a = p[i];
    const QPointF& b = p[(i + 1) % n];
    twice += a.x() * b.y() - b.x() * a.y();
  }
  return std::abs(twice) / 2;
}

double polygonPerimeter(const QPolygonF& p) {
  double length = 0;
  for (int i = 0, n = p.size(); i < n; ++i) length += QLineF(p[i], p[(i + 1) % n]).length();
  return length;
}

bool samePoint(const QPointF& a, const QPointF& b) { return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) < 0.01; }

// The outline's edges as one open path each run, leaving out an edge that
// the closing edge runs back along: a ring closed through a zero-width seam
// has no border across itself.
QPainterPath borderOf(const QPolygonF& p) {
  const int n = p.size();
  const QPointF& closeFrom = p[n - 1];
  const QPointF& closeTo = p[0];
  int seam = -1;
  for (int i = 0; i + 2 < n && seam < 0; ++i)
    if (samePoint(p[i], closeTo) && samePoint(p[i + 1], closeFrom)) seam = i;
  QPainterPath border;
  if (seam < 0) {
    border.addPolygon(p);
    border.closeSubpath();
    return border;
  }
  // From the seam's far end round to its near end, the closing edge dropped.
  border.moveTo(p[seam + 1]);
  for (int i = seam + 2; i < n; ++i) border.lineTo(p[i]);
  border.moveTo(p[0]);
  for (int i = 1; i <= seam; ++i) border.lineTo(p[i]);
  return border;
}

}  // namespace

// Neighbouring cells share their edges. A stroke centred on the outline is
// seen once per edge (the cell drawn later covers the earlier's half),
// where a stroke inside each outline puts two borders side by side. On a
// cell too thin to show a border and its colour the border fades, so that a
// run of thin cells reads in their colours rather than as a dark band; an
// opaque cell without a border is outlined in its own colour, which closes
// the hairline that two antialiased neighbours leave between them.
void GlyphPainter::strokeShared(const QPolygonF& outline, const GlyphStyle& style) {
  if (outline.size() < 3) return;
  const double perimeter = polygonPerimeter(outline);
  if (!(perimeter > 0)) return;
  const double meanWidth = 2 * polygonArea(outline) / perimeter;
  const bool bordered = style.borderWidth > 0 && style.border.a > 0;
  QColor colour;
  double width;
  if (bordered) {
    colour = qcolor(style.border);
    width = style.borderWidth;
    const double room = meanWidth / (ThinCellBorders * width);
    if (room < 1) colour.setAlphaF(colour.alphaF() * room * std::max(0.0, room));
  } else if (style.fill.a == 255 && style.texture == nullptr) {
    colour = qcolor(style.fill);
    width = SeamPixels;
  } else {
    return;
  }
  if (colour.alpha() == 0) return;
  QPen pen(colour, width);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::FlatCap);
  painter_.strokePath(borderOf(outline), pen);
}

}  // namespace mrv
