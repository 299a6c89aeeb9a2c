// Draws edge polylines as one-pixel lines: straight into the image when it
// can (in parallel bands), else with QPainter. Interpolated colours run from
// the source's colour to the target's along the drawn length.
#pragma once

#include <vector>

#include "EdgeGeometry.h"

class QPainter;

namespace mrv {

class PixelCanvas;

// A path as a band of the picture reads it.
struct EdgeInBand {
  EdgePath path;
  const Point2* points;
};

// `storage` is working storage, kept by the caller from frame to frame.
void drawEdgePaths(const EdgePaths& edges, QPainter& painter, PixelCanvas* canvas, bool antialiased,
                   std::vector<EdgeInBand>& storage);

}  // namespace mrv
