// Where each node lands on screen this frame and how it looks, gathered in
// one parallel pass over the graph's node list, in the order the properties
// are stored: the drawing passes then read these boxes in drawing order
// instead of jumping through a dozen property arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "../core/Color.h"
#include "../core/Node.h"
#include "RadixSort.h"
#include "RenderFrame.h"

namespace mrv {

class LabelWidthBound;

struct NodeBox {
  enum Flag : uint8_t { Textured = 1, Labelled = 2, LabelOnPath = 4, Outlined = 8 };
  // Screen centre and half extents of the glyph's box: the node's position
  // and size, or for a polygon the box of its outline.
  float cx, cy, hw, hh;
  float z;                 // scene depth, for the drawing order
  float borderWidth;       // pixels
  float labelBound;        // lower bound of the label's width at a 1-pixel font
  Color fill, border;
  node n;
  uint16_t fontSize;
  uint8_t shape;           // glyph code
  uint8_t flags;
  bool has(Flag f) const { return (flags & f) != 0; }
  float area() const { return hw * hh; }
  float x0() const { return cx - hw; }
  float x1() const { return cx + hw; }
  float y0() const { return cy - hh; }
  float y1() const { return cy + hh; }
};

// Projects the nodes of a frame and puts them in drawing order, keeping its
// arrays from one frame to the next: a million boxes are tens of megabytes,
// which fresh memory would have the kernel clear page by page every frame.
// A first pass keeps only each visible node's place in the node list and
// its drawing-order key; the boxes are made once, in drawing order, after
// the sort: one box per node instead of a box in graph order and its copy.
class NodeProjector {
 public:
  // The nodes whose box meets the viewport (all when `cull` is false), in
  // drawing order: increasing z, then larger first, then graph order.
  // Label bounds are computed when `labels` is given. Valid until the next
  // call.
  const std::vector<NodeBox>& inDrawOrder(const RenderFrame& frame, bool cull = true,
                                          const LabelWidthBound* labels = nullptr);

 private:
  void keepVisible(const RenderFrame& frame, bool cull);
  void boxesInOrder(const RenderFrame& frame, const LabelWidthBound* labels, const std::vector<uint32_t>& order);

  std::vector<uint32_t> visible_;  // places in the node list, in graph order
  std::vector<uint64_t> keys_;     // of the visible nodes
  std::vector<size_t> kept_;       // visible nodes of each thread's block
  std::vector<uint32_t> drawPlace_;  // of each visible node in drawing order
  RadixSorter sorter_;
  std::vector<NodeBox> sorted_;
};

// Whether the box meets the viewport, given an allowance in pixels.
inline bool meetsViewport(float x0, float y0, float x1, float y1, int width, int height, float margin = 1) {
  return x1 >= -margin && y1 >= -margin && x0 <= width + margin && y0 <= height + margin;
}

}  // namespace mrv
