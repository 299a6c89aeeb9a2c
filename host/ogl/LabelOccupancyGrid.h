// The screen rectangles already taken by labels, bucketed in a grid of cells
// so that testing a new label looks only at its neighbours.
#pragma once

#include <QRectF>

#include <cstdint>
#include <vector>

namespace mrv {

class LabelOccupancyGrid {
 public:
  LabelOccupancyGrid(int width, int height, int cellSize = 32);
  bool isFree(const QRectF& box) const;
  void occupy(const QRectF& box);
  // Occupies `box` when it is free; true when it was.
  bool tryOccupy(const QRectF& box);

 private:
  struct CellRange {
    int c0, r0, c1, r1;
  };
  CellRange cellsOf(const QRectF& box) const;

  int cellSize_, columns_, rows_;
  std::vector<std::vector<uint32_t>> cells_;  // indices into boxes_
  std::vector<QRectF> boxes_;
};

}  // namespace mrv
