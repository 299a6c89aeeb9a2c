// Draws the visible nodes in drawing order. Small untextured glyphs are
// collected and written straight into the image, band by band in parallel;
// textured and polygon glyphs, and everything when the device is not a raster
// image, go through QPainter. A run of collected glyphs is written before the
// next QPainter glyph, so the drawing order holds across both paths.
#pragma once

#include <QPolygonF>

#include <vector>

#include "GlyphPainter.h"
#include "GlyphRaster.h"
#include "NodeProjection.h"
#include "RenderFrame.h"

class QImage;
class QPainter;

namespace mrv {

class PixelCanvas;

class NodeRenderer {
 public:
  // `canvas` is null when the painter's device cannot be written directly.
  // `bandMembers` is working storage, kept by the caller from frame to frame.
  NodeRenderer(const RenderFrame& frame, QPainter& painter, PixelCanvas* canvas, std::vector<uint32_t>& bandMembers);
  // `boxes` in drawing order (inDrawOrder).
  void draw(const std::vector<NodeBox>& boxes);

 private:
  void drawNode(const NodeBox& box);
  // A polygon cell that the next one in drawing order hides whole: the same
  // outline, opaque, with a border at least as wide (the nested cells of a
  // chain of only children).
  bool hiddenByNext(const std::vector<NodeBox>& boxes, size_t i) const;
  // Textured glyphs big enough to show the texture, and polygons.
  bool needsPainter(const NodeBox& box) const;
  Color stampColor(const NodeBox& box) const;
  // Boxes [begin, end), all of which are stamped.
  void stampRun(const std::vector<NodeBox>& boxes, size_t begin, size_t end);
  GlyphStamp stampOf(const NodeBox& box, const Color& fill) const;
  void paintGlyph(const NodeBox& box, const Color& fill, const QImage* texture);
  // For each box, whether it is a painted cell that would put down no ink
  // (GlyphPainter::drawsNothing), told on all threads.
  std::vector<char> inklessCells(const std::vector<NodeBox>& boxes) const;
  QPolygonF screenPolygon(const std::vector<Coord>& outline) const;
  static GlyphStyle styleOf(const NodeBox& box, const Color& fill, const QImage* texture);
  void paintStamp(const GlyphStamp& stamp);

  const RenderFrame& frame_;
  QPainter& painter_;
  PixelCanvas* canvas_;
  std::vector<uint32_t>& bandMembers_;
};

}  // namespace mrv
