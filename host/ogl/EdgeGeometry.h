// The screen polylines of the visible edges, built in parallel over the
// graph's edge list. Edges smaller than a pixel become single dots.
#pragma once

#include <cstdint>
#include <vector>

#include "../core/Color.h"
#include "RenderFrame.h"

namespace mrv {

struct EdgePath {
  uint32_t pos;             // position in graph.edges()
  uint32_t first, count;    // its points in EdgePaths::points; one point = a dot
  float y0, y1;             // rows it spans, so that a band can skip it
  Color sourceColor, targetColor;
};

struct EdgePaths {
  std::vector<Point2> points;
  std::vector<EdgePath> paths;  // in graph order
};

EdgePaths buildEdgePaths(const RenderFrame& frame);

}  // namespace mrv
