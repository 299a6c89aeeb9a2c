// Where the names of point-like nodes go when they do not fit inside their
// glyph. In a drawing whose nodes lie on a few rows (a tidy tree) a name
// sits to the right of its node; in one whose nodes spread around a centre
// (a radial tree) it runs outward along the ray from the centre, turned on
// the left half so that it still reads left to right, or, where that would
// cover another node (an inner node's children), level to its right or left.
// Drawings of nodes of
// many sizes (nested circles) get no names beside: their names go inside.
#pragma once

#include <vector>

#include "LabelOccupancyGrid.h"
#include "NodeProjection.h"
#include "RenderFrame.h"

namespace mrv {

class BesideLabels {
 public:
  enum class Mode { None, Rows, Rays };

  // Looks at the labelled circles of `boxes`.
  BesideLabels(const RenderFrame& frame, const std::vector<NodeBox>& boxes);
  Mode mode() const { return mode_; }
  // The places tried for a name, best first.
  int spots() const { return mode_ == Mode::Rays ? 3 : 1; }
  // The box of a label `width` x `height` beside `node`, at place `spot`.
  LabelBox place(const NodeBox& node, double width, double height, int spot = 0) const;
  // Larger for the names placed first: the outermost ring, the lowest row.
  double priority(const NodeBox& node) const;

 private:
  Mode mode_ = Mode::None;
  double centreX_ = 0, centreY_ = 0;  // screen
};

}  // namespace mrv
