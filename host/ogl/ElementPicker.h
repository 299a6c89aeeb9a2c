// Which drawn element is under a pixel: the topmost node whose glyph holds
// it (the last drawn), else the edge whose drawn curve passes nearest, within
// a few pixels.
#pragma once

#include <vector>

#include "../core/Node.h"
#include "EdgeGeometry.h"
#include "NodeProjection.h"
#include "RenderFrame.h"

namespace mrv {

// Pixels around a glyph or a curve that still pick it, so that small
// elements can be hit at all.
constexpr double PickTolerance = 3.0;

// Whether the glyph of `box` (in screen pixels), widened by PickTolerance,
// holds (px, py).
bool nodeHolds(const RenderFrame& frame, const NodeBox& box, double px, double py);

// The topmost node under (px, py), or the invalid node.
// `boxes` in drawing order.
node pickNode(const RenderFrame& frame, const std::vector<NodeBox>& boxes, double px, double py);
// The edge whose polyline passes nearest to (px, py) within PickTolerance,
// the last drawn among equals, or the invalid edge.
edge pickEdge(const RenderFrame& frame, const EdgePaths& edges, double px, double py);

}  // namespace mrv
