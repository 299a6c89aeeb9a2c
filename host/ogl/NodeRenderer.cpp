#include "NodeRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "GlyphPainter.h"
#include "Parallelism.h"
#include "PixelCanvas.h"
#include "TextureCache.h"
#include "CellNesting.h"

namespace mrv {

namespace {

// Below this size (pixels, smaller side) a texture is seen as its average
// colour, and a polygon as its box.
constexpr float TextureMinimumPixels = 4;
constexpr float PolygonMinimumPixels = 2;

QColor qcolor(const Color& c) { return QColor(c.r, c.g, c.b, c.a); }

}  // namespace

// Frame, painter and `bandMembers` are held by reference and must outlive the renderer; a null
// canvas selects painting only.
NodeRenderer::NodeRenderer(const RenderFrame& frame, QPainter& painter, PixelCanvas* canvas,
                           std::vector<uint32_t>& bandMembers)
    : frame_(frame), painter_(painter), canvas_(canvas), bandMembers_(bandMembers) {}

void NodeRenderer::draw(const std::vector<NodeBox>& boxes) {
  if (canvas_ == nullptr) {
    for (size_t i = 0; i < boxes.size(); ++i)
      if (!hiddenByNext(boxes, i)) drawNode(boxes[i]);
    return;
  }
  // Runs of stamped glyphs between the painted ones are made in parallel,
  // and so is the search for painted cells that would put down no ink.
  const std::vector<char> inkless = inklessCells(boxes);
  size_t runStart = 0;
  for (size_t i = 0; i <= boxes.size(); ++i) {
    if (i < boxes.size() && !needsPainter(boxes[i])) continue;
    stampRun(boxes, runStart, i);
    if (i < boxes.size() && !inkless[i] && !hiddenByNext(boxes, i)) drawNode(boxes[i]);
    runStart = i + 1;
  }
}

std::vector<char> NodeRenderer::inklessCells(const std::vector<NodeBox>& boxes) const {
  return flagsOf(boxes.size(), 16384, [&](size_t i) {
    const NodeBox& box = boxes[i];
    if (box.shape != NodeShape::Polygon || box.has(NodeBox::Textured) || !needsPainter(box)) return false;
    const std::vector<Coord>& outline = frame_.properties.nodePolygon(box.n);
    if (outline.empty()) return false;
    const GlyphPainter glyphs(painter_, canvas_);
    return glyphs.drawsNothing(screenPolygon(outline), styleOf(box, box.fill, nullptr));
  });
}

QPolygonF NodeRenderer::screenPolygon(const std::vector<Coord>& outline) const {
  QPolygonF polygon;
  polygon.reserve(int(outline.size()));
  for (const Coord& c : outline) {
    const Point2 q = frame_.mapping.map(c);
    polygon << QPointF(q.x, q.y);
  }
  return polygon;
}

GlyphStyle NodeRenderer::styleOf(const NodeBox& box, const Color& fill, const QImage* texture) {
  GlyphStyle style;
  style.fill = fill;
  style.border = box.border;
  style.borderWidth = box.borderWidth;
  style.texture = texture;
  return style;
}

// Tells whether the next box covers this one completely, so that drawing it would be wasted. Looks
// one place ahead only, and only at polygons; every doubtful case answers false, which merely
// costs a redundant draw.
bool NodeRenderer::hiddenByNext(const std::vector<NodeBox>& boxes, size_t i) const {
  if (i + 1 >= boxes.size()) return false;
  const NodeBox& box = boxes[i];
  const NodeBox& next = boxes[i + 1];
  if (box.shape != NodeShape::Polygon || next.shape != NodeShape::Polygon || next.has(NodeBox::Textured)) return false;
  if (next.fill.a != 255 || box.cx != next.cx || box.cy != next.cy || box.hw != next.hw || box.hh != next.hh)
    return false;
  const bool boxBordered = box.borderWidth > 0 && box.border.a > 0;
  // A visible border is covered only by an opaque one at least as wide: a 3-pixel border under a
  // 2-pixel one keeps its box drawn.
  if (boxBordered && (next.border.a != 255 || next.borderWidth < box.borderWidth)) return false;
  // Compared last, since it may walk both outlines point by point.
  return frame_.properties.nodePolygon(box.n) == frame_.properties.nodePolygon(next.n);
}

// Texture goes by the smaller side, polygon by the larger: a textured 20 by 3 box is stamped in
// its average colour, yet a 1 by 30 outline is still painted.
bool NodeRenderer::needsPainter(const NodeBox& box) const {
  if (box.has(NodeBox::Textured) && 2 * std::min(box.hw, box.hh) >= TextureMinimumPixels) return true;
  return box.shape == NodeShape::Polygon && box.has(NodeBox::Outlined) &&
         2 * std::max(box.hw, box.hh) >= PolygonMinimumPixels;
}

Color NodeRenderer::stampColor(const NodeBox& box) const {
  Color fill = box.fill;
  // Too small to show its texture, a glyph shows the texture's average.
  if (box.has(NodeBox::Textured))
    TextureCache::instance().averageTint(frame_.properties.nodeTexture(box.n), fill, fill);
  return fill;
}

void NodeRenderer::stampRun(const std::vector<NodeBox>& boxes, size_t begin, size_t end) {
  // Two painted boxes in a row leave an empty run between them.
  if (begin >= end) return;
  PixelCanvas& canvas = *canvas_;
  const NodeBox* run = boxes.data() + begin;
  // The bands list their boxes by place, 4 bytes each, rather than as
  // stamps of 36: a band reads its boxes forward, and the stamp of a box is
  // a few operations.
  canvas.drawInBands(
      end - begin, bandMembers_,
      [&](size_t i, float& y0, float& y1) {
        y0 = run[i].cy - run[i].hh;
        y1 = run[i].cy + run[i].hh;
      },
      [](size_t i) { return uint32_t(i); },
      [&](uint32_t i, const RowBand& band) { drawGlyphStamp(canvas, stampOf(run[i], stampColor(run[i])), band); },
      [&](uint32_t i) { __builtin_prefetch(&run[i]); });
}

void NodeRenderer::drawNode(const NodeBox& box) {
  // With a canvas, only painted glyphs come here; stamps go in runs.
  if (!needsPainter(box)) {
    paintStamp(stampOf(box, stampColor(box)));
    return;
  }
  const QImage* texture = nullptr;
  if (box.has(NodeBox::Textured))
    texture = TextureCache::instance().tinted(frame_.properties.nodeTexture(box.n), box.fill);
  paintGlyph(box, box.fill, texture);
}

GlyphStamp NodeRenderer::stampOf(const NodeBox& box, const Color& fill) const {
  GlyphStamp s;
  s.cx = box.cx, s.cy = box.cy, s.hw = box.hw, s.hh = box.hh;
  s.fill = premultiplied(fill);
  s.line = premultiplied(box.border);
  s.border = box.borderWidth;
  s.band = 0;
  // Both sides must be under a pixel; a glyph 0.4 wide and 20 high stays a full shape.
  if (s.hw < 0.5f && s.hh < 0.5f) {
    s.kind = GlyphStamp::Dot;
    return s;
  }
  // A border wider than a third of the glyph would hide its colour.
  s.border = std::min(s.border, std::min(s.hw, s.hh) * 2 / 3);
  s.kind = box.shape == NodeShape::Circle   ? GlyphStamp::Ellipse
           : box.shape == NodeShape::Bubble ? GlyphStamp::Bubble
                                            : GlyphStamp::Box;
  // A window keeps the Box kind and is told apart by a band above zero, which paintStamp relies
  // on.
  if (box.shape == NodeShape::Window) s.band = windowBandOf(frame_, box);
  return s;
}

void NodeRenderer::paintGlyph(const NodeBox& box, const Color& fill, const QImage* texture) {
  const GlyphStyle style = styleOf(box, fill, texture);
  GlyphPainter glyphs(painter_, canvas_);
  const QRectF rect(box.cx - box.hw, box.cy - box.hh, 2 * box.hw, 2 * box.hh);
  switch (box.shape) {
    case NodeShape::Circle:
      glyphs.drawEllipse(rect, style);
      break;
    case NodeShape::Bubble:
      glyphs.drawBubble(rect, style);
      break;
    case NodeShape::Window:
      glyphs.drawWindow(rect, windowBandOf(frame_, box), style);
      break;
    case NodeShape::Polygon: {
      const std::vector<Coord>& outline = frame_.properties.nodePolygon(box.n);
      if (outline.empty()) {
        glyphs.drawBox(rect, style);
        break;
      }
      glyphs.drawPolygon(screenPolygon(outline), style);
      break;
    }
    default:
      glyphs.drawBox(rect, style);
  }
}

void NodeRenderer::paintStamp(const GlyphStamp& s) {
  if (s.kind == GlyphStamp::Dot) {
    painter_.setPen(qcolor(unpremultiplied(s.fill)));
    painter_.drawPoint(QPointF(s.cx, s.cy));
    return;
  }
  GlyphStyle style;
  // Stamps carry premultiplied colours, so they are converted back for the painter.
  style.fill = unpremultiplied(s.fill);
  style.border = unpremultiplied(s.line);
  style.borderWidth = s.border;
  GlyphPainter glyphs(painter_);
  const QRectF rect(s.cx - s.hw, s.cy - s.hh, 2 * s.hw, 2 * s.hh);
  if (s.kind == GlyphStamp::Ellipse)
    glyphs.drawEllipse(rect, style);
  else if (s.kind == GlyphStamp::Bubble)
    glyphs.drawBubble(rect, style);
  else if (s.band > 0)
    glyphs.drawWindow(rect, s.band, style);
  else
    glyphs.drawBox(rect, style);
}

}  // namespace mrv
