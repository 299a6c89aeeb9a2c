#include "GlyphPainter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "GlyphRaster.h"
#include "LineRaster.h"
#include "PixelCanvas.h"

namespace mrv {

namespace {

QColor qcolor(const Color& c) { return QColor(c.r, c.g, c.b, c.a); }

}  // namespace

void GlyphPainter::fillArea(const QPainterPath& area, const QRectF& bounds, const GlyphStyle& style) {
  if (style.texture == nullptr && style.fill.a == 0) return;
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
  GlyphStyle outline = style;
  outline.fill.a = 0;
  outline.border = style.fill;
  outline.borderWidth = BubbleOutlinePixels;
  outline.texture = nullptr;
  drawEllipse(box, outline);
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

// A number in [0, 1) from the bits of a polygon's first two points: the
// same polygon always gets the same number, neighbours unrelated ones.
double unitHash(const QPolygonF& p) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < std::min(2, int(p.size())); ++i)
    for (const double v : {p[i].x(), p[i].y()}) {
      uint64_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      h = (h ^ bits) * 0xBF58476D1CE4E5B9ull;
      h ^= h >> 31;
    }
  return double(h >> 11) * 0x1.0p-53;
}

}  // namespace

void GlyphPainter::drawPolygon(const QPolygonF& outline, const GlyphStyle& style) {
  const double thin = thinCellOpacity(outline, style);
  if (thin == 0) return;
  if (thin > 0) {
    drawThinCell(outline, style.fill, thin);
    return;
  }
  QPainterPath path;
  path.addPolygon(outline);
  path.closeSubpath();
  fillArea(path, outline.boundingRect(), style);
  strokeShared(outline, style);
}

bool GlyphPainter::drawsNothing(const QPolygonF& outline, const GlyphStyle& style) const {
  return thinCellOpacity(outline, style) == 0;
}

// A cell thinner than a pixel (the rings of a deep sunburst) is, to the
// eye, a line of its colour as opaque as it is wide. Its outline runs there
// and back within that pixel, so drawn as a one-pixel line at half that
// opacity it puts down the ink its area would; QPainter would scan every
// row of the cell's box to fill it.
double GlyphPainter::thinCellOpacity(const QPolygonF& outline, const GlyphStyle& style) const {
  if (outline.size() < 3 || canvas_ == nullptr || style.texture != nullptr) return -1;
  const double perimeter = polygonPerimeter(outline);
  const double meanWidth = perimeter > 0 ? 2 * polygonArea(outline) / perimeter : 0;
  if (!(meanWidth < ThinCellPixels)) return -1;
  const double opacity = style.fill.a * std::clamp(meanWidth, 0.0, 1.0) / 2;
  if (opacity >= FaintestOpacity) return opacity;
  // Eight-bit blending loses an opacity of a few units: a thousand rings
  // each a thousandth of a pixel wide would leave nothing. Such a cell is
  // drawn at a level that blending keeps, with the chance that keeps its
  // ink on average, the chance drawn from the cell's exact outline.
  const double chance = unitHash(outline);
  return chance >= opacity / FaintestOpacity ? 0 : FaintestOpacity;
}

void GlyphPainter::drawThinCell(const QPolygonF& outline, Color colour, double opacity) {
  colour.a = uint8_t(std::lround(opacity));
  const Argb ink = premultiplied(colour);
  const RowBand all{0, canvas_->height()};
  for (const QPolygonF& run : borderOf(outline).toSubpathPolygons())
    for (int i = 1; i < run.size(); ++i)
      drawLine(*canvas_, {run[i - 1].x(), run[i - 1].y()}, {run[i].x(), run[i].y()}, ink, ink, true, all);
}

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
    // No wider than a quarter of the cell: on a thin cell the hairline would
    // be most of what is drawn.
    colour = qcolor(style.fill);
    width = std::min(SeamPixels, meanWidth / 4);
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
