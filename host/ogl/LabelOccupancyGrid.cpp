/*
 * Keeps label boxes, which may be rotated, from covering one another. occupy files a box under
 * each cell its upright bounds touch, and isFree looks through cells found the same way, so
 * overlapping boxes share a cell and reach the exact test. Glyph areas live apart in marks_,
 * filled by mark and sampled by meetsMarks; tryOccupy does not consult them, so a caller that
 * cares about glyphs must ask separately.
 */
#include "LabelOccupancyGrid.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

// Half the length of the projection of `b` on the unit axis (ax, ay).
double reach(const LabelBox& b, double ax, double ay) {
  // The box's own axes are (cos, sin) and (-sin, cos). With hw 10 and hh 2, an unrotated box
  // reaches 10 along x, and one turned by 90 degrees reaches 2.
  return b.hw * std::fabs(b.cos * ax + b.sin * ay) + b.hh * std::fabs(-b.sin * ax + b.cos * ay);
}

bool separatedAlong(const LabelBox& a, const LabelBox& b, double ax, double ay) {
  const double distance = std::fabs((b.cx - a.cx) * ax + (b.cy - a.cy) * ay);
  // Touching is not overlapping; a box of no width (a lower bound of a
  // label) still meets the boxes it crosses.
  return distance >= reach(a, ax, ay) + reach(b, ax, ay);
}

}  // namespace

QRectF LabelBox::bounds() const {
  const double rx = hw * std::fabs(cos) + hh * std::fabs(sin);
  const double ry = hw * std::fabs(sin) + hh * std::fabs(cos);
  return QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry);
}

bool overlaps(const LabelBox& a, const LabelBox& b) {
  // Two rectangles are disjoint exactly when a side direction of one of them separates them, so a
  // single separating axis among these four settles it.
  return !separatedAlong(a, b, a.cos, a.sin) && !separatedAlong(a, b, -a.sin, a.cos) &&
         !separatedAlong(a, b, b.cos, b.sin) && !separatedAlong(a, b, -b.sin, b.cos);
}

// Sizes round up so that a partial cell at the edge counts: width 130 with cells of 64 gives 3
// columns. columns_ and rows_ divide by cellSize_, which therefore has to be declared before them.
LabelOccupancyGrid::LabelOccupancyGrid(int width, int height, int cellSize)
    : cellSize_(std::max(1, cellSize)),
      columns_(std::max(1, (width + cellSize_ - 1) / cellSize_)),
      rows_(std::max(1, (height + cellSize_ - 1) / cellSize_)),
      cells_(size_t(columns_) * rows_),
      markColumns_(std::max(1, (width + MarkPixels - 1) / MarkPixels)),
      markRows_(std::max(1, (height + MarkPixels - 1) / MarkPixels)) {}

void LabelOccupancyGrid::mark(const QRectF& glyph) {
  // Allocated on the first mark, so an empty marks_ means that nothing is marked.
  if (marks_.empty()) marks_.assign(size_t(markColumns_) * markRows_, 0);
  const int c0 = std::max(0, int(std::floor(glyph.left() / MarkPixels)));
  // Ceil minus one leaves out a block the glyph only touches: an extent from 1.0 to 3.0 blocks
  // marks blocks 1 and 2.
  const int c1 = std::min(markColumns_ - 1, int(std::ceil(glyph.right() / MarkPixels)) - 1);
  const int r0 = std::max(0, int(std::floor(glyph.top() / MarkPixels)));
  const int r1 = std::min(markRows_ - 1, int(std::ceil(glyph.bottom() / MarkPixels)) - 1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) marks_[size_t(r) * markColumns_ + c] = 1;
}

bool LabelOccupancyGrid::markedAt(double x, double y) const {
  // Checked before the casts, which would truncate -0.5 to block 0; the negated form also turns
  // away NaN.
  if (!(x >= 0 && y >= 0)) return false;
  const int c = int(x / MarkPixels), r = int(y / MarkPixels);
  return c < markColumns_ && r < markRows_ && marks_[size_t(r) * markColumns_ + c] != 0;
}

bool LabelOccupancyGrid::meetsMarks(const LabelBox& box) const {
  if (marks_.empty()) return false;
  // Samples a block apart meet every block the box covers by a block in
  // both directions; in a crowded frame the first few meet a mark already.
  constexpr double step = MarkPixels;
  // At least one step each way keeps the divisions below valid for a box of no width or height.
  const int across = std::max(1, int(std::ceil(2 * box.hh / step))), along = std::max(1, int(std::ceil(2 * box.hw / step)));
  for (int i = 0; i <= along; ++i) {
    const double u = -box.hw + 2 * box.hw * i / along;
    for (int j = 0; j <= across; ++j) {
      const double v = -box.hh + 2 * box.hh * j / across;
      if (markedAt(box.cx + u * box.cos - v * box.sin, box.cy + u * box.sin + v * box.cos)) return true;
    }
  }
  return false;
}

LabelOccupancyGrid::CellRange LabelOccupancyGrid::cellsOf(const QRectF& box) const {
  // Boxes reaching past the screen share the border cells.
  auto cell = [&](double v, int count) {
    if (!(v >= 0)) return 0;
    return std::min(count - 1, int(v / cellSize_));
  };
  return {cell(box.left(), columns_), cell(box.top(), rows_), cell(box.right(), columns_),
          cell(box.bottom(), rows_)};
}

bool LabelOccupancyGrid::isFree(const LabelBox& box) const {
  const CellRange r = cellsOf(box.bounds());
  for (int row = r.r0; row <= r.r1; ++row)
    for (int col = r.c0; col <= r.c1; ++col)
      for (uint32_t i : cells_[size_t(row) * columns_ + col])
        if (overlaps(boxes_[i], box)) return false;
  return true;
}

void LabelOccupancyGrid::occupy(const LabelBox& box) {
  // Cells hold indices into boxes_, which stay valid when the vector grows.
  const uint32_t index = uint32_t(boxes_.size());
  boxes_.push_back(box);
  const CellRange r = cellsOf(box.bounds());
  for (int row = r.r0; row <= r.r1; ++row)
    for (int col = r.c0; col <= r.c1; ++col) cells_[size_t(row) * columns_ + col].push_back(index);
}

bool LabelOccupancyGrid::tryOccupy(const LabelBox& box) {
  if (!isFree(box)) return false;
  occupy(box);
  return true;
}

}  // namespace mrv
