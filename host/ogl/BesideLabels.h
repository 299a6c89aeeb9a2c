// Where the names of point-like nodes go when they do not fit inside their
// glyph, as the tree the graph was laid out as says (DrawnTree):
// - a tidy tree drawn left to right names a leaf to the right of its node
//   and an inner node to its left, right-aligned, or else just above it,
//   always level;
// - a radial tree runs a name outward along the ray from the centre, turned
//   on the left half so that it still reads left to right, or, where that
//   would cover another node (an inner node's children), level to its right
//   or left;
// - nested and space-filling drawings name their nodes inside.
// A graph laid out by no tree layout is judged by its nodes: on a few rows
// or columns, names go to the right; spread around a centre, along the rays;
// of many sizes (nested circles), inside.
#pragma once

#include <vector>

#include "LabelOccupancyGrid.h"
#include "NodeProjection.h"
#include "RenderFrame.h"

namespace mrv {

class BesideLabels {
 public:
  enum class Mode { None, Rows, LeftToRight, Rays };

  // Looks at the frame's tree, else at the labelled circles of `boxes`.
  BesideLabels(const RenderFrame& frame, const std::vector<NodeBox>& boxes);
  Mode mode() const { return mode_; }
  // The places tried for the name of `node`, best first.
  int spots(const NodeBox& node) const;
  // The box of a label `width` x `height` beside `node`, at place `spot`.
  LabelBox place(const NodeBox& node, double width, double height, int spot = 0) const;
  // Larger for the names placed first: a tidy tree's leaves from the top,
  // then its inner nodes from the root on; the outermost ring; the lowest
  // row.
  double priority(const NodeBox& node) const;
  // Whether the name of `node` is one of a column stacked one line apart (a
  // tidy tree's leaves), which the layout leaves room for at a size that
  // follows the zoom: one size for the whole column reads better than
  // every other name shrunk to fit between its neighbours.
  bool stacked(const NodeBox& node) const { return mode_ == Mode::LeftToRight && !isInner(node); }
  // Whether names lie over the tree's links, which they then mask.
  bool overLinks() const { return overLinks_; }

 private:
  void guess(const RenderFrame& frame, const std::vector<NodeBox>& boxes);
  void findCentre(const RenderFrame& frame);
  bool isInner(const NodeBox& node) const;

  const RenderFrame& frame_;
  Mode mode_ = Mode::None;
  bool overLinks_ = false;
  double centreX_ = 0, centreY_ = 0;  // screen
};

}  // namespace mrv
