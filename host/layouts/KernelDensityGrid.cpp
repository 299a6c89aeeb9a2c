/*
 * Turns points into a smoothed density and its gradient, held in flat arrays row after row. After
 * reset has sized the fields, add accumulates into density_, and smooth blurs that array through
 * scratch_ and back before deriving the gradients that sample interpolates. Because smooth
 * overwrites the raw counts, a fresh set of points has to start from clear or reset; adding to an
 * already smoothed field would blur the old points twice.
 */
#include "KernelDensityGrid.h"

#include <algorithm>
#include <cmath>

namespace mrv {

void KernelDensityGrid::reset(PlanePoint origin, double cellSize, uint32_t columns, uint32_t rows) {
  origin_ = origin;
  cellSize_ = cellSize;
  columns_ = columns;
  rows_ = rows;
  const size_t cells = size_t(columns) * rows;
  density_.assign(cells, 0.0);
  scratch_.assign(cells, 0.0);
  gradientX_.assign(cells, 0.0);
  gradientY_.assign(cells, 0.0);
}

// Only the counts need zeroing: the next smooth overwrites scratch_ and both gradients in full.
// Until then sample still returns the old gradients.
void KernelDensityGrid::clear() { std::fill(density_.begin(), density_.end(), 0.0); }

void KernelDensityGrid::add(PlanePoint p) {
  const double gx = (p.x - origin_.x) / cellSize_, gy = (p.y - origin_.y) / cellSize_;
  const double fx = std::floor(gx), fy = std::floor(gy);
  const int64_t c = int64_t(fx), r = int64_t(fy);
  // A point needs a whole 2 x 2 block of cells, so with 10 columns gx = 8.9 counts and gx = 9.0 is
  // dropped. Because of the floor, -0.3 becomes column -1 and is dropped too, where a plain cast
  // would give 0.
  if (c < 0 || r < 0 || c + 1 >= int64_t(columns_) || r + 1 >= int64_t(rows_)) return;
  const double tx = gx - fx, ty = gy - fy;
  double* cell = density_.data() + size_t(r) * columns_ + size_t(c);
  // The four shares add up to 1: tx = 0.25 and ty = 0.5 give 0.375, 0.125, 0.375 and 0.125.
  cell[0] += (1.0 - tx) * (1.0 - ty);
  cell[1] += tx * (1.0 - ty);
  cell[columns_] += (1.0 - tx) * ty;
  cell[columns_ + 1] += tx * ty;
}

void KernelDensityGrid::smooth(double sigma, int threads) {
  // Three sigmas to each side: sigma = 1.5 gives radius 5 and 11 weights. sigma is divided by
  // below, so it must be positive.
  const int radius = std::max(1, int(std::ceil(3.0 * sigma)));
  kernel_.resize(size_t(2 * radius + 1));
  double total = 0.0;
  for (int i = -radius; i <= radius; ++i) {
    kernel_[size_t(i + radius)] = std::exp(-0.5 * double(i * i) / (sigma * sigma));
    total += kernel_[size_t(i + radius)];
  }
  for (double& k : kernel_) k /= total;
  blurRows(threads);
  blurColumns(threads);
  differentiate(threads);
}

void KernelDensityGrid::blurRows(int threads) {
  const int radius = int(kernel_.size() / 2);
  const int64_t rows = rows_, columns = columns_;
#pragma omp parallel for schedule(static) num_threads(threads) if (threads > 1)
  for (int64_t r = 0; r < rows; ++r) {
    const double* in = density_.data() + size_t(r * columns);
    double* out = scratch_.data() + size_t(r * columns);
    for (int64_t c = 0; c < columns; ++c) {
      // The window is cut at the border without rescaling its weights, so density fades there:
      // column 0 sums only the centre weight and those to its right.
      const int64_t from = std::max<int64_t>(0, c - radius), to = std::min<int64_t>(columns - 1, c + radius);
      double sum = 0.0;
      for (int64_t k = from; k <= to; ++k) sum += kernel_[size_t(k - c + radius)] * in[k];
      out[c] = sum;
    }
  }
}

void KernelDensityGrid::blurColumns(int threads) {
  const int radius = int(kernel_.size() / 2);
  const int64_t rows = rows_, columns = columns_;
#pragma omp parallel for schedule(static) num_threads(threads) if (threads > 1)
  for (int64_t r = 0; r < rows; ++r) {
    double* out = density_.data() + size_t(r * columns);
    const int64_t from = std::max<int64_t>(0, r - radius), to = std::min<int64_t>(rows - 1, r + radius);
    // The sums below accumulate, so the row must start at zero. The counts lost here have already
    // gone into scratch_.
    std::fill(out, out + columns, 0.0);
    // Row by row rather than column by column: the same sums, read in memory order.
    for (int64_t k = from; k <= to; ++k) {
      const double weight = kernel_[size_t(k - r + radius)];
      const double* in = scratch_.data() + size_t(k * columns);
      for (int64_t c = 0; c < columns; ++c) out[c] += weight * in[c];
    }
  }
}

void KernelDensityGrid::differentiate(int threads) {
  const int64_t rows = rows_, columns = columns_;
#pragma omp parallel for schedule(static) num_threads(threads) if (threads > 1)
  for (int64_t r = 0; r < rows; ++r) {
    // Central differences inside, over two cells; on the border the missing neighbour is replaced
    // by the cell itself and the divisor drops to 1.
    const int64_t up = std::min(rows - 1, r + 1), down = std::max<int64_t>(0, r - 1);
    for (int64_t c = 0; c < columns; ++c) {
      const int64_t right = std::min(columns - 1, c + 1), left = std::max<int64_t>(0, c - 1);
      const size_t at = size_t(r * columns + c);
      gradientX_[at] = (density_[size_t(r * columns + right)] - density_[size_t(r * columns + left)]) / double(right - left);
      gradientY_[at] = (density_[size_t(up * columns + c)] - density_[size_t(down * columns + c)]) / double(up - down);
    }
  }
}

KernelDensityGrid::Sample KernelDensityGrid::sample(PlanePoint p) const {
  const double gx = (p.x - origin_.x) / cellSize_, gy = (p.y - origin_.y) / cellSize_;
  const double fx = std::floor(gx), fy = std::floor(gy);
  const int64_t c = int64_t(fx), r = int64_t(fy);
  // The same bounds as in add; outside them density and gradient read as zero.
  if (c < 0 || r < 0 || c + 1 >= int64_t(columns_) || r + 1 >= int64_t(rows_)) return {};
  const double tx = gx - fx, ty = gy - fy;
  const size_t at = size_t(r) * columns_ + size_t(c);
  auto mix = [&](const std::vector<double>& f) {
    return (1.0 - ty) * ((1.0 - tx) * f[at] + tx * f[at + 1]) +
           ty * ((1.0 - tx) * f[at + columns_] + tx * f[at + columns_ + 1]);
  };
  return {mix(density_), mix(gradientX_), mix(gradientY_)};
}

}  // namespace mrv
