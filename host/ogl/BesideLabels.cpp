#include "BesideLabels.h"

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "../core/Shapes.h"
#include "DrawnTree.h"

namespace mrv {

namespace {

// Gap between a node's glyph and its name, pixels.
constexpr double Gap = 3;
// The rows are counted on this many labelled nodes at most.
constexpr size_t RowSample = 4096;
// Sizes within this ratio count as one size.
constexpr float SizeTolerance = 1.1f;

bool isLabelledCircle(const NodeBox& b) { return b.shape == NodeShape::Circle && b.has(NodeBox::Labelled); }

// Fewer distinct values than a third of the sample: nodes lined up.
bool linedUp(std::vector<float>& values) {
  std::sort(values.begin(), values.end());
  const size_t distinct = size_t(std::unique(values.begin(), values.end()) - values.begin());
  return distinct * 3 <= values.size() || values.size() <= 2;
}

}  // namespace

BesideLabels::BesideLabels(const RenderFrame& frame, const std::vector<NodeBox>& boxes) : frame_(frame) {
  if (frame.tree == nullptr || !frame.tree->known()) {
    guess(frame, boxes);
    return;
  }
  switch (frame.tree->drawing()) {
    case LaidOutTree::Drawing::LinksLeftToRight:
      mode_ = Mode::LeftToRight;
      break;
    case LaidOutTree::Drawing::LinksRadial: {
      mode_ = Mode::Rays;
      const Point2 c = frame.mapping.map(Coord(frame.tree->record()->centreX, frame.tree->record()->centreY, 0));
      centreX_ = c.x, centreY_ = c.y;
      break;
    }
    default:
      mode_ = Mode::None;
  }
  overLinks_ = frame.tree->drawsLinks() && frame.parameters.isDisplayEdges();
}

void BesideLabels::guess(const RenderFrame& frame, const std::vector<NodeBox>& boxes) {
  float smallest = INFINITY, largest = 0;
  std::vector<float> rows, columns;
  size_t count = 0;
  for (const NodeBox& b : boxes) {
    if (!isLabelledCircle(b)) continue;
    ++count;
    smallest = std::min(smallest, b.hw), largest = std::max(largest, b.hw);
    if (rows.size() < RowSample) {
      rows.push_back(std::round(b.cy * 2) / 2);
      columns.push_back(std::round(b.cx * 2) / 2);
    }
  }
  if (count == 0 || largest > smallest * SizeTolerance + 0.5f) return;
  if (linedUp(rows) || linedUp(columns)) {
    mode_ = Mode::Rows;
    return;
  }
  mode_ = Mode::Rays;
  findCentre(frame);
}

void BesideLabels::findCentre(const RenderFrame& frame) {
  // The centre of the whole drawing, not of what the frame shows, so that
  // the rays stay put while the picture is panned.
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (node n : frame.graph.nodes()) {
    const Point2 p = frame.mapping.map(frame.properties.position(n));
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  centreX_ = (x0 + x1) / 2, centreY_ = (y0 + y1) / 2;
}

bool BesideLabels::isInner(const NodeBox& node) const {
  return frame_.tree != nullptr && frame_.tree->hasChildren(node.n);
}

int BesideLabels::spots(const NodeBox& node) const {
  switch (mode_) {
    case Mode::Rays:
      return 3;
    case Mode::LeftToRight:
      return isInner(node) ? 2 : 1;
    default:
      return 1;
  }
}

LabelBox BesideLabels::place(const NodeBox& node, double width, double height, int spot) const {
  const double radius = std::max(node.hw, node.hh);
  if (mode_ == Mode::LeftToRight && isInner(node)) {
    // Left of the node and ending there, or above it, ending over its right
    // side (the links leave it to the right), and clear of a name level
    // with the node.
    if (spot == 0) return {node.cx - radius - Gap - width / 2, node.cy, width / 2, height / 2};
    const double rise = std::max(radius + Gap / 2, height / 2 + 0.5);
    return {node.cx + radius - width / 2, node.cy - rise - height / 2, width / 2, height / 2};
  }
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
  switch (mode_) {
    case Mode::Rays:
      return std::hypot(node.cx - centreX_, node.cy - centreY_);
    case Mode::LeftToRight:
      // Boxes lie within a few viewports of the frame: the leaves, from the
      // top, all come before the inner nodes, from the left, which can
      // still go above their node where a leaf's name took their left.
      return isInner(node) ? -1e5 - node.cx : -node.cy;
    default:
      return node.cy;
  }
}

}  // namespace mrv
