// Kernel density estimation on a regular grid by splatting: each point adds
// one unit of mass to the four cells around it (bilinear weights), then a
// separable Gaussian blur spreads it. Cost: O(points + cells * kernel width),
// so a million points stay cheap.
#pragma once

#include <cstddef>
#include <vector>

namespace mrv {

class DensityGrid {
 public:
  DensityGrid(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Adds a point at cell coordinates (x, y); cell (i, j) has its centre at
  // (i + 0.5, j + 0.5). Mass that falls outside the grid is dropped.
  void splat(double x, double y);
  // Convolves with a Gaussian of standard deviation `sigma` cells, cut at
  // three deviations, with weights summing to one: mass is kept away from
  // the borders, and a cell farther than the cut from every point stays 0.
  void blur(double sigma);
  float at(int column, int row) const { return values_[index(column, row)]; }
  float maximum() const;
  double total() const;

  // Number of cells on each side of the centre the blur reaches.
  static int kernelRadius(double sigma);

 private:
  std::size_t index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }
  void add(int column, int row, float mass);
  static std::vector<float> kernel(double sigma);
  void blurRows(const std::vector<float>& weights);
  void blurColumns(const std::vector<float>& weights);

  int columns_, rows_;
  std::vector<float> values_;
};

}  // namespace mrv
