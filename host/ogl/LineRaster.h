// One-pixel lines written straight into a PixelCanvas: Xiaolin Wu's
// antialiased lines (two pixels per step, weighted by the distance to the
// line), or one pixel per step without antialiasing. Colours may vary along
// the line.
#pragma once

#include "PixelCanvas.h"
#include "ScreenMapping.h"

namespace mrv {

// Draws the part of segment a-b inside `band`, with colours `ca` at a and
// `cb` at b. Each pixel column (or row, for steep lines) in [a, b) is
// drawn once, so consecutive segments of a polyline do not double their
// shared point.
void drawLine(PixelCanvas& canvas, const Point2& a, const Point2& b, Argb ca, Argb cb, bool antialiased,
              const RowBand& band);

}  // namespace mrv
