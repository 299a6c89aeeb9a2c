#include "GlyphPainter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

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
  strokeInside(path, style);
}

}  // namespace mrv
