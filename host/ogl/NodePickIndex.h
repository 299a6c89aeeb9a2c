// Which node lies under a pixel, answered from an index of the nodes' scene
// boxes instead of by projecting every node of the picture.
//
// A node's box on screen is the camera's affine map of its box in the scene,
// and the drawing order (depth, then larger first, then graph order) does
// not depend on the camera: one index, built once per picture, serves every
// camera, and a pick reads a handful of grid cells. It answers what pickNode
// answers over the frame's drawing order.
#pragma once

#include <cstdint>
#include <vector>

#include "../core/Node.h"
#include "RenderFrame.h"

namespace mrv {

class Graph;

class NodePickIndex {
 public:
  // Indexes the nodes of `graph` as they are drawn from its visual properties.
  void build(const Graph& graph);
  void clear();
  bool built() const { return built_; }
  size_t size() const { return entries_.size(); }

  // The topmost node holding pixel (px, py) in `frame`, or the invalid node.
  // `frame` must show the graph the index was built from.
  node pick(const RenderFrame& frame, double px, double py) const;

 private:
  // In drawing order: the index of an entry is its rank. A polygon's box is
  // its outline's (a..d = x0, y0, x1, y1); any other node's is its position
  // and size (a, b = centre; c, d = width, height).
  struct Entry {
    float a, b, c, d;
    node n;
    bool outlined;
  };
  struct SceneBox {
    double x0, y0, x1, y1;
  };
  SceneBox sceneBox(const Entry& e) const;
  bool holds(const RenderFrame& frame, uint32_t rank, double px, double py) const;
  void buildGrid();
  // The cells a scene box covers, clamped to the grid.
  void cellRange(const SceneBox& box, uint32_t& c0, uint32_t& r0, uint32_t& c1, uint32_t& r1) const;

  bool built_ = false;
  std::vector<Entry> entries_;
  double originX_ = 0, originY_ = 0, cellSize_ = 1;
  uint32_t columns_ = 0, rows_ = 0;
  // For each cell, the ranks of the boxes meeting it, highest first.
  std::vector<uint32_t> cellStart_;
  std::vector<uint32_t> cellRanks_;
  // Boxes that would fill too many cells (a treemap's top groups), highest first.
  std::vector<uint32_t> large_;
};

}  // namespace mrv
