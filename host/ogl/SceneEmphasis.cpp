/*
 * Paints a translucent veil, outlines and markers over a finished picture. paintEmphasis dims
 * everything but the matches, then outlines the selected nodes, then rings the current match, so
 * later marks lie over earlier ones. Each step works out a node's outline from the frame's
 * properties and mapping, drops it when it is off screen, and uses a marker of fixed size when it
 * is tiny. The veil and the ring need a search to be on; the selection outline does not.
 */
#include "SceneEmphasis.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "../core/Properties.h"
#include "RenderFrame.h"

namespace mrv {

namespace {

// How much of the background covers what a search did not match.
constexpr int DimAlpha = 200;
// Below this half extent (pixels) an element gets a marker instead of an outline.
constexpr double MarkerBelow = 2.0;
const QColor MatchColor(255, 128, 0);
const QColor SelectionColor(255, 214, 0);
const QColor RingShadow(20, 20, 20, 220);

// The glyph's outline on screen, as the renderer places it.
struct ScreenGlyph {
  enum Kind { Rect, Ellipse, Polygon } kind = Rect;
  QRectF box;
  QPolygonF outline;
  // Both sides must be under 4 pixels: a 1 x 50 sliver still gets its real outline.
  bool tiny() const { return box.width() < 2 * MarkerBelow && box.height() < 2 * MarkerBelow; }
};

ScreenGlyph glyphOf(const RenderFrame& frame, node n) {
  const VisualProperties& p = frame.properties;
  ScreenGlyph g;
  const int shape = p.nodeShape(n);
  const std::vector<Coord>& polygon = p.nodePolygon(n);
  // With fewer than three points a polygon node falls through to the rectangle given by its
  // position and size.
  if (shape == NodeShape::Polygon && polygon.size() >= 3) {
    g.kind = ScreenGlyph::Polygon;
    g.outline.reserve(int(polygon.size()));
    for (const Coord& c : polygon) {
      const Point2 s = frame.mapping.map(c);
      g.outline.append(QPointF(s.x, s.y));
    }
    g.box = g.outline.boundingRect();
    return g;
  }
  const Point2 c = frame.mapping.map(p.position(n));
  const Size s = p.nodeSize(n);
  // Absolute values, so a negative size gives the same box. A side of 10 at zoom 0.3 has a half
  // extent of 1.5 and counts as tiny.
  const double hw = std::fabs(s.x) * 0.5 * frame.mapping.zoom(), hh = std::fabs(s.y) * 0.5 * frame.mapping.zoom();
  g.box = QRectF(c.x - hw, c.y - hh, 2 * hw, 2 * hh);
  g.kind = shape == NodeShape::Circle ? ScreenGlyph::Ellipse : ScreenGlyph::Rect;
  return g;
}

// The finite tests also turn away infinite boxes, which could pass the overlap tests. The 4 pixel
// margin keeps glyphs just outside the view whose stroke may reach into it.
bool onScreen(const ScreenGlyph& g, const RenderFrame& frame) {
  const QRectF& b = g.box;
  return std::isfinite(b.x()) && std::isfinite(b.y()) && std::isfinite(b.width()) && std::isfinite(b.height()) &&
         b.right() >= -4 && b.bottom() >= -4 && b.left() <= frame.width + 4 && b.top() <= frame.height + 4;
}

void drawGlyph(QPainter& painter, const ScreenGlyph& g) {
  switch (g.kind) {
    case ScreenGlyph::Ellipse:
      painter.drawEllipse(g.box);
      break;
    case ScreenGlyph::Polygon:
      painter.drawPolygon(g.outline);
      break;
    default:
      painter.drawRect(g.box);
  }
}

// Sets up to 3 x 3 pixels, cut at the image's edges, without blending. The image is premultiplied,
// so an opaque colour can be stored as it is. The centre is converted to int, so it should have
// passed onScreen.
void fillMarker(QImage& image, const QPointF& centre, QRgb colour) {
  const int cx = int(std::floor(centre.x())), cy = int(std::floor(centre.y()));
  for (int y = std::max(0, cy - 1); y <= std::min(image.height() - 1, cy + 1); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = std::max(0, cx - 1); x <= std::min(image.width() - 1, cx + 1); ++x) line[x] = colour;
  }
}

// A ring that shows on any fill: a dark stroke with a coloured one on it.
void ring(QPainter& painter, const ScreenGlyph& g, const QColor& colour, double width) {
  // A tiny glyph is ringed as a circle 12 pixels across, whatever its own shape.
  ScreenGlyph shown = g;
  if (g.tiny()) {
    shown.kind = ScreenGlyph::Ellipse;
    shown.box = QRectF(g.box.center() - QPointF(6, 6), QSizeF(12, 12));
  }
  painter.setBrush(Qt::NoBrush);
  // Two pixels wider than the coloured stroke, so one dark pixel shows on each side of it.
  painter.setPen(QPen(RingShadow, width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  drawGlyph(painter, shown);
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  drawGlyph(painter, shown);
}

// The background over everything but the matches, with a marker for each
// match too small to see.
void dimAllButMatches(QPainter& painter, const RenderFrame& frame, const SceneEmphasis& emphasis) {
  // At least 1 x 1, since a painter cannot start on an empty image.
  QImage veil(std::max(1, frame.width), std::max(1, frame.height), QImage::Format_ARGB32_Premultiplied);
  const Color background = frame.parameters.getBackgroundColor();
  veil.fill(QColor(background.r, background.g, background.b, DimAlpha));
  std::vector<QPointF> markers;
  {
    // Scoped so that this painter has finished before the veil's pixels are written directly and
    // the veil is drawn.
    QPainter holes(&veil);
    // Clear makes the covered pixels transparent whatever the brush colour; the brush only has to
    // be there for the shapes to be filled.
    holes.setCompositionMode(QPainter::CompositionMode_Clear);
    holes.setPen(Qt::NoPen);
    holes.setBrush(Qt::black);
    for (node n : emphasis.matches) {
      // Tested before the node's properties are read, as the match list is kept apart from the
      // graph.
      if (!frame.graph.isElement(n)) continue;
      const ScreenGlyph g = glyphOf(frame, n);
      if (!onScreen(g, frame)) continue;
      if (g.tiny())
        markers.push_back(g.box.center());
      else
        drawGlyph(holes, g);
    }
  }
  // Written after all the holes, so that a large match overlapping a tiny one does not erase its
  // marker.
  for (const QPointF& m : markers) fillMarker(veil, m, MatchColor.rgb());
  painter.drawImage(0, 0, veil);
}

void outlineSelection(QPainter& painter, const RenderFrame& frame) {
  // The cast gives null when the property is not a boolean one, and nothing is outlined then.
  auto* selection = dynamic_cast<BooleanProperty*>(frame.graph.getProperty("viewSelection"));
  if (selection == nullptr) return;
  // Tiny nodes are collected and drawn in a single call, after the rings, as squares 4 pixels
  // wide.
  std::vector<QPointF> dots;
  for (node n : frame.graph.nodes()) {
    if (!selection->getNodeValue(n)) continue;
    const ScreenGlyph g = glyphOf(frame, n);
    if (!onScreen(g, frame)) continue;
    if (g.tiny()) {
      dots.push_back(g.box.center());
      continue;
    }
    ring(painter, g, SelectionColor, 2);
  }
  if (dots.empty()) return;
  painter.setPen(QPen(SelectionColor, 4, Qt::SolidLine, Qt::SquareCap));
  painter.drawPoints(dots.data(), int(dots.size()));
}

}  // namespace

void paintEmphasis(QPainter& painter, const RenderFrame& frame, const SceneEmphasis& emphasis) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (emphasis.searching) dimAllButMatches(painter, frame, emphasis);
  outlineSelection(painter, frame);
  if (emphasis.searching && emphasis.current.isValid() && frame.graph.isElement(emphasis.current)) {
    const ScreenGlyph g = glyphOf(frame, emphasis.current);
    if (onScreen(g, frame)) ring(painter, g, MatchColor, 3);
  }
  painter.restore();
}

}  // namespace mrv
