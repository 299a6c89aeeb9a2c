// Node glyphs written straight into a PixelCanvas with exact box coverage
// (rectangles) or distance-based coverage (ellipses), a border inside the
// outline and, for windows, a title band. Used for the many small nodes of
// a frame; big and textured glyphs go through QPainter.
#pragma once

#include <cstdint>

#include "PixelCanvas.h"

namespace mrv {

struct GlyphStamp {
  // A bubble is the outline of a circle in the node's colour (`fill`), one
  // pixel wide, and nothing inside: bubbles nest a million deep, and each
  // costs its circumference, not its area.
  enum Kind : uint8_t { Dot, Box, Ellipse, Bubble };
  float cx, cy, hw, hh;  // centre and half extents in pixels
  float border;          // border width in pixels, inside the outline
  float band;            // title band height in pixels below the top border (boxes)
  Argb fill, line;       // body; border and band
  Kind kind;
};

void drawGlyphStamp(PixelCanvas& canvas, const GlyphStamp& stamp, const RowBand& band);

constexpr float BubbleOutlinePixels = 1;

}  // namespace mrv
