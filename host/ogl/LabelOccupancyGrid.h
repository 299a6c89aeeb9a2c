// The screen rectangles already taken by labels, bucketed in a grid of cells
// so that testing a new label looks only at its neighbours. A label may be
// turned (along a ray of a radial tree): boxes are oriented rectangles, and
// two of them overlap when no axis of either separates them. The glyphs
// labels must not cover, too many to keep as boxes in a crowded frame, are
// marked on a raster of small blocks instead, which a label samples.
#pragma once

#include <QRectF>

#include <cstdint>
#include <vector>

namespace mrv {

// A rectangle of half extents (hw, hh) around (cx, cy), its width along the
// direction (cos, sin) on screen.
struct LabelBox {
  double cx, cy, hw, hh;
  double cos = 1, sin = 0;
  static LabelBox of(const QRectF& r) { return {r.center().x(), r.center().y(), r.width() / 2, r.height() / 2}; }
  // The axis-aligned box around it.
  QRectF bounds() const;
};

// Open boxes: labels that only touch do not overlap.
bool overlaps(const LabelBox& a, const LabelBox& b);

class LabelOccupancyGrid {
 public:
  LabelOccupancyGrid(int width, int height, int cellSize = 32);
  bool isFree(const QRectF& box) const { return isFree(LabelBox::of(box)); }
  void occupy(const QRectF& box) { occupy(LabelBox::of(box)); }
  // Occupies `box` when it is free; true when it was.
  bool tryOccupy(const QRectF& box) { return tryOccupy(LabelBox::of(box)); }
  bool isFree(const LabelBox& box) const;
  void occupy(const LabelBox& box);
  bool tryOccupy(const LabelBox& box);
  // Marks the blocks an axis-aligned glyph touches as taken; isFree does
  // not look at the marks, meetsMarks does.
  void mark(const QRectF& glyph);
  bool meetsMarks(const LabelBox& box) const;

 private:
  struct CellRange {
    int c0, r0, c1, r1;
  };
  CellRange cellsOf(const QRectF& box) const;
  bool markedAt(double x, double y) const;

  int cellSize_, columns_, rows_;
  std::vector<std::vector<uint32_t>> cells_;  // indices into boxes_
  std::vector<LabelBox> boxes_;
  static constexpr int MarkPixels = 1;
  int markColumns_, markRows_;
  std::vector<uint8_t> marks_;  // made on the first mark
};

}  // namespace mrv
