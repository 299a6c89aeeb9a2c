// Which cells of one frame hold other nodes (the inner cells of a tree map
// or a Voronoi treemap: a window or a polygon holds the nodes of greater
// depth, z, whose centre lies inside it, inside a polygon's outline and not
// only its box), and the title bands of "2D - Window" glyphs. A window
// holding other nodes shows a band for its name by the rule of
// core/TitleBands.h, which the tree map's headers follow too. A window
// holding nothing (a leaf) has no band: its name goes in its body.
#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

#include "../core/TitleBands.h"
#include "NodeProjection.h"

namespace mrv {

class CellNesting {
 public:
  static constexpr double BandShare = TitleBandShare;
  static constexpr double RootBandShare = TitleBandCapShare;

  // `boxes` of `frame`; `sceneBox` gives the box around the whole drawing
  // (not only what the frame shows), asked for when there are windows:
  // the map's root, or its content when the view took the root away.
  void measure(const RenderFrame& frame, const std::vector<NodeBox>& boxes,
               const std::function<void(Vec3f&, Vec3f&)>& sceneBox);
  // Band height in pixels: 0 for other glyphs and for windows holding nothing.
  float bandOf(const NodeBox& box) const;
  // Known for windows and polygons at least a few pixels large.
  bool holdsOthers(const NodeBox& box) const { return holders_.count(box.n.id) != 0; }

 private:
  float nominalBand(const NodeBox& box) const;

  double cap_ = 0;
  std::unordered_set<uint32_t> holders_;  // node ids
};

// The band of `box` in `frame`: none before the bands are measured.
inline float windowBandOf(const RenderFrame& frame, const NodeBox& box) {
  return frame.nesting != nullptr ? frame.nesting->bandOf(box) : 0.0f;
}

}  // namespace mrv
