// Draws edge polylines as one-pixel lines: straight into the image when it
// can (in parallel bands), else with QPainter. Interpolated colours run from
// the source's colour to the target's along the drawn length.
#pragma once

#include "EdgeGeometry.h"

class QPainter;

namespace mrv {

class PixelCanvas;

void drawEdgePaths(const EdgePaths& edges, QPainter& painter, PixelCanvas* canvas, bool antialiased);

}  // namespace mrv
