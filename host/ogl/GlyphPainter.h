// Node glyphs drawn with QPainter: the path for textured and polygon glyphs,
// and for every glyph when the device is not a raster image (SVG). The look
// matches GlyphRaster: the border lies inside the outline, a window's title
// band sits under its top border. Polygons are cells that tile a drawing
// (Voronoi and sunburst cells): their border lies on the outline, shared
// with their neighbours.
#pragma once

#include <QPolygonF>
#include <QRectF>

#include "../core/Color.h"

class QImage;
class QPainter;
class QPainterPath;

namespace mrv {

struct GlyphStyle {
  Color fill, border;
  double borderWidth = 0;     // pixels
  const QImage* texture = nullptr;  // already tinted; replaces the fill
};

class PixelCanvas;

class GlyphPainter {
 public:
  // With `canvas` (the pixels `painter` draws on), cells thinner than a
  // pixel are drawn straight into it.
  explicit GlyphPainter(QPainter& painter, PixelCanvas* canvas = nullptr) : painter_(painter), canvas_(canvas) {}
  void drawBox(const QRectF& box, const GlyphStyle& style);
  void drawEllipse(const QRectF& box, const GlyphStyle& style);
  // GlyphRaster's bubbles: the outline alone, in style.fill.
  void drawBubble(const QRectF& box, const GlyphStyle& style);
  // `band`: title band height in pixels.
  void drawWindow(const QRectF& box, double band, const GlyphStyle& style);
  void drawPolygon(const QPolygonF& outline, const GlyphStyle& style);
  // Whether drawPolygon puts down no ink at all: a cell thinner than a pixel
  // whose faint line the draw of chance leaves out. It draws nothing, so it
  // may be asked from any thread.
  bool drawsNothing(const QPolygonF& outline, const GlyphStyle& style) const;

 private:
  void fillArea(const QPainterPath& area, const QRectF& bounds, const GlyphStyle& style);
  void strokeInside(const QPainterPath& outline, const GlyphStyle& style);
  void strokeShared(const QPolygonF& outline, const GlyphStyle& style);
  // The opacity a cell thinner than a pixel is drawn at as a line, 0 when
  // it is left out; negative for a cell drawn as an area.
  double thinCellOpacity(const QPolygonF& outline, const GlyphStyle& style) const;
  void drawThinCell(const QPolygonF& outline, Color colour, double opacity);
  // A cell narrower than this many border widths shows its border faded.
  static constexpr double ThinCellBorders = 4;
  static constexpr double SeamPixels = 1;
  // Below this mean width (pixels) a cell is as thin as a line, and drawn as
  // one.
  static constexpr double ThinCellPixels = 1;
  static constexpr double FaintestOpacity = 24;  // of 255
  QPainter& painter_;
  PixelCanvas* canvas_;
};

}  // namespace mrv
