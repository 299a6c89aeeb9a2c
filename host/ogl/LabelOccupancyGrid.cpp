#include "LabelOccupancyGrid.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

// Open boxes: labels that only touch do not overlap, and a box of zero width
// (a lower bound of a label) still meets the boxes it crosses, which
// QRectF::intersects would deny.
bool overlaps(const QRectF& a, const QRectF& b) {
  return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

}  // namespace

LabelOccupancyGrid::LabelOccupancyGrid(int width, int height, int cellSize)
    : cellSize_(std::max(1, cellSize)),
      columns_(std::max(1, (width + cellSize_ - 1) / cellSize_)),
      rows_(std::max(1, (height + cellSize_ - 1) / cellSize_)),
      cells_(size_t(columns_) * rows_) {}

LabelOccupancyGrid::CellRange LabelOccupancyGrid::cellsOf(const QRectF& box) const {
  // Boxes reaching past the screen share the border cells.
  auto cell = [&](double v, int count) {
    if (!(v >= 0)) return 0;
    return std::min(count - 1, int(v / cellSize_));
  };
  return {cell(box.left(), columns_), cell(box.top(), rows_), cell(box.right(), columns_),
          cell(box.bottom(), rows_)};
}

bool LabelOccupancyGrid::isFree(const QRectF& box) const {
  const CellRange r = cellsOf(box);
  for (int row = r.r0; row <= r.r1; ++row)
    for (int col = r.c0; col <= r.c1; ++col)
      for (uint32_t i : cells_[size_t(row) * columns_ + col])
        if (overlaps(boxes_[i], box)) return false;
  return true;
}

void LabelOccupancyGrid::occupy(const QRectF& box) {
  const uint32_t index = uint32_t(boxes_.size());
  boxes_.push_back(box);
  const CellRange r = cellsOf(box);
  for (int row = r.r0; row <= r.r1; ++row)
    for (int col = r.c0; col <= r.c1; ++col) cells_[size_t(row) * columns_ + col].push_back(index);
}

bool LabelOccupancyGrid::tryOccupy(const QRectF& box) {
  if (!isFree(box)) return false;
  occupy(box);
  return true;
}

}  // namespace mrv
