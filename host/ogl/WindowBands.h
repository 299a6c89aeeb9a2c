// The title bands of "2D - Window" glyphs in one frame. A window holding
// other nodes (an inner cell of a tree map) shows a band for its name: a
// tenth of its smaller side, capped by a share of the largest window's
// smaller side (the map's root) so that the top of the map does not spend a
// tenth of the picture on one name. The tree map reserves its headers by the
// same rule. A window holding nothing (a leaf) has no band: its name goes
// in its body.
#pragma once

#include <unordered_set>
#include <vector>

#include "NodeProjection.h"

namespace mrv {

class WindowBands {
 public:
  static constexpr double BandShare = 0.1;
  static constexpr double RootBandShare = 0.025;

  // `boxes` of one frame of `width` x `height` pixels; a window holds the
  // nodes of greater depth (z) whose centre lies inside it.
  void measure(const std::vector<NodeBox>& boxes, int width, int height);
  // Band height in pixels: 0 for other glyphs and for windows holding nothing.
  float bandOf(const NodeBox& box) const;
  bool holdsOthers(const NodeBox& box) const { return holders_.count(box.n.id) != 0; }

 private:
  float nominalBand(const NodeBox& box) const;

  double cap_ = 0;
  std::unordered_set<uint32_t> holders_;  // node ids
};

// The band of `box` in `frame`: none before the bands are measured.
inline float windowBandOf(const RenderFrame& frame, const NodeBox& box) {
  return frame.windowBands != nullptr ? frame.windowBands->bandOf(box) : 0.0f;
}

}  // namespace mrv
