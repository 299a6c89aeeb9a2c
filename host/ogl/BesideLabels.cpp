#include "BesideLabels.h"

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "../core/Shapes.h"

namespace mrv {

namespace {

// Gap between a node's glyph and its name, pixels.
constexpr double Gap = 3;
// The rows are counted on this many labelled nodes at most.
constexpr size_t RowSample = 4096;
// Sizes within this ratio count as one size.
constexpr float SizeTolerance = 1.1f;

bool isLabelledCircle(const NodeBox& b) { return b.shape == NodeShape::Circle && b.has(NodeBox::Labelled); }

}  // namespace

BesideLabels::BesideLabels(const RenderFrame& frame, const std::vector<NodeBox>& boxes) {
  float smallest = INFINITY, largest = 0;
  std::vector<float> rows;
  size_t count = 0;
  for (const NodeBox& b : boxes) {
    if (!isLabelledCircle(b)) continue;
    ++count;
    smallest = std::min(smallest, b.hw), largest = std::max(largest, b.hw);
    if (rows.size() < RowSample) rows.push_back(std::round(b.cy * 2) / 2);
  }
  if (count == 0 || largest > smallest * SizeTolerance + 0.5f) return;
  std::sort(rows.begin(), rows.end());
  const size_t distinct = size_t(std::unique(rows.begin(), rows.end()) - rows.begin());
  if (distinct * 3 <= rows.size() || rows.size() <= 2) {
    mode_ = Mode::Rows;
    return;
  }
  mode_ = Mode::Rays;
  // The centre of the whole drawing, not of what the frame shows, so that
  // the rays stay put while the picture is panned.
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (node n : frame.graph.nodes()) {
    const Point2 p = frame.mapping.map(frame.properties.position(n));
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  centreX_ = (x0 + x1) / 2, centreY_ = (y0 + y1) / 2;
}

LabelBox BesideLabels::place(const NodeBox& node, double width, double height, int spot) const {
  const double radius = std::max(node.hw, node.hh);
  double dx = spot == 2 ? -1 : 1, dy = 0;
  if (mode_ == Mode::Rays && spot == 0) {
    const double ex = node.cx - centreX_, ey = node.cy - centreY_;
    const double length = std::hypot(ex, ey);
    if (length > radius) dx = ex / length, dy = ey / length;
  }
  const double along = radius + Gap + width / 2;
  LabelBox box{node.cx + dx * along, node.cy + dy * along, width / 2, height / 2};
  // Text on the left half runs towards its node, upright.
  box.cos = dx >= 0 ? dx : -dx;
  box.sin = dx >= 0 ? dy : -dy;
  return box;
}

double BesideLabels::priority(const NodeBox& node) const {
  if (mode_ == Mode::Rays) return std::hypot(node.cx - centreX_, node.cy - centreY_);
  return node.cy;
}

}  // namespace mrv
