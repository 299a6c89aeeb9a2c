/*
 * Accumulates point mass in a row-by-row array of cells and smooths it in place. Points are
 * splatted first and blur is then applied to the whole grid, one pass along rows and one along
 * columns, which equals a two-dimensional Gaussian at far lower cost.
 */
#include "DensityGrid.h"

#include <algorithm>
#include <cmath>

namespace mrv {

// Negative sizes become 0, giving an empty grid on which splat and blur do nothing.
DensityGrid::DensityGrid(int columns, int rows)
    : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)),
      values_(static_cast<size_t>(columns_) * rows_, 0.0f) {}

void DensityGrid::add(int column, int row, float mass) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  values_[index(column, row)] += mass;
}

void DensityGrid::splat(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  // Shifting by half a cell makes whole numbers fall on cell centres. The point (2.75, 1.5) gives
  // gx 2.25 and gy 1, so cell (2, 1) receives 0.75 and cell (3, 1) receives 0.25.
  const double gx = x - 0.5, gy = y - 0.5;
  const double fx = std::floor(gx), fy = std::floor(gy);
  // Tested before the cast, since converting a double outside the int range is undefined. -1 is
  // let through because cell 0 still gets a share; add drops the rest.
  if (fx < -1 || fy < -1 || fx >= columns_ || fy >= rows_) return;
  const int c = static_cast<int>(fx), r = static_cast<int>(fy);
  const float tx = static_cast<float>(gx - fx), ty = static_cast<float>(gy - fy);
  add(c, r, (1 - tx) * (1 - ty));
  add(c + 1, r, tx * (1 - ty));
  add(c, r + 1, (1 - tx) * ty);
  add(c + 1, r + 1, tx * ty);
}

// A sigma of 1.5 gives ceil(4.5) = 5, hence 11 weights.
int DensityGrid::kernelRadius(double sigma) {
  return sigma > 0 ? static_cast<int>(std::ceil(3 * sigma)) : 0;
}

std::vector<float> DensityGrid::kernel(double sigma) {
  const int radius = kernelRadius(sigma);
  std::vector<float> weights(2 * static_cast<size_t>(radius) + 1, 1.0f);
  if (radius == 0) return weights;
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    const double w = std::exp(-0.5 * (i * i) / (sigma * sigma));
    weights[static_cast<size_t>(i + radius)] = static_cast<float>(w);
    sum += w;
  }
  for (float& w : weights) w = static_cast<float>(w / sum);
  return weights;
}

void DensityGrid::blurRows(const std::vector<float>& weights) {
  const int radius = static_cast<int>(weights.size() / 2);
  std::vector<float> line(static_cast<size_t>(columns_));
  for (int r = 0; r < rows_; ++r) {
    // The row is spread into a scratch line, because writing into values_ directly would spread
    // mass already blurred.
    std::fill(line.begin(), line.end(), 0.0f);
    for (int c = 0; c < columns_; ++c) {
      const float v = values_[index(c, r)];
      if (v == 0) continue;
      const int from = std::max(0, c - radius), to = std::min(columns_ - 1, c + radius);
      for (int k = from; k <= to; ++k) line[static_cast<size_t>(k)] += v * weights[static_cast<size_t>(k - c + radius)];
    }
    std::copy(line.begin(), line.end(), values_.begin() + static_cast<long>(index(0, r)));
  }
}

void DensityGrid::blurColumns(const std::vector<float>& weights) {
  const int radius = static_cast<int>(weights.size() / 2);
  std::vector<float> out(values_.size(), 0.0f);
  for (int r = 0; r < rows_; ++r) {
    const int from = std::max(0, r - radius), to = std::min(rows_ - 1, r + radius);
    // Source row r is added to each row k in reach, so the inner loop runs along contiguous memory
    // rather than down a column.
    for (int k = from; k <= to; ++k) {
      const float w = weights[static_cast<size_t>(k - r + radius)];
      const float* source = &values_[index(0, r)];
      float* target = &out[index(0, k)];
      for (int c = 0; c < columns_; ++c) target[c] += source[c] * w;
    }
  }
  values_.swap(out);
}

void DensityGrid::blur(double sigma) {
  if (values_.empty() || kernelRadius(sigma) == 0) return;
  const std::vector<float> weights = kernel(sigma);
  blurRows(weights);
  blurColumns(weights);
}

float DensityGrid::maximum() const {
  return values_.empty() ? 0.0f : *std::max_element(values_.begin(), values_.end());
}

double DensityGrid::total() const {
  double sum = 0;
  for (float v : values_) sum += v;
  return sum;
}

}  // namespace mrv
