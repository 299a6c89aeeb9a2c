// The room a ring segment's name has along its label path (the path's
// length on screen by the thickness of its ring) and across it, and whether
// any name could show there at all: told without shaping text, so that a
// frame of a million segments, most far too small for a name, rules those
// out on all threads before placing the others one by one.
#pragma once

#include <vector>

#include "LabelText.h"
#include "NodeProjection.h"
#include "RenderFrame.h"

namespace mrv {

class PathLabelRooms {
 public:
  // A name takes up to `widthShare` of the room's width and `heightShare`
  // of its height.
  PathLabelRooms(const RenderFrame& frame, const LabelText::RoomTest& test, double widthShare,
                 double heightShare)
      : frame_(frame), test_(test), widthShare_(widthShare), heightShare_(heightShare) {}

  // The length of the node's label path on screen, pixels.
  double length(node n) const;
  // The height a name along the path may take, pixels.
  double thickness(const NodeBox& box) const;
  // False when no name fits along nor across a path of `length`.
  bool mayShow(const NodeBox& box, double length) const;
  // For each labelled box with a label path, whether its name may show;
  // false for the others.
  std::vector<char> mayShow(const std::vector<NodeBox>& boxes) const;

 private:
  const RenderFrame& frame_;
  const LabelText::RoomTest& test_;
  double widthShare_, heightShare_;
};

}  // namespace mrv
