// Kernel density estimate of points on a regular grid: points are splatted
// bilinearly, then blurred by a separable Gaussian, then differentiated, so
// that density and gradient can be read anywhere by bilinear interpolation.
//
// Splatting is serial (a sum in a fixed order); the blur and the gradient write
// each cell from read-only input. Results therefore do not depend on the thread
// count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PlanePoint.h"

namespace mrv {

class KernelDensityGrid {
 public:
  // Cell (0, 0) is centred on `origin`; cell (c, r) on origin + (c, r) * cellSize.
  void reset(PlanePoint origin, double cellSize, uint32_t columns, uint32_t rows);
  void clear();
  void add(PlanePoint p);
  // Blurs the splatted counts with a Gaussian of `sigma` cells, then takes the gradient.
  void smooth(double sigma, int threads);

  struct Sample {
    double density = 0.0;
    // Per cell, not per unit of the plane.
    double gradientX = 0.0, gradientY = 0.0;
  };
  Sample sample(PlanePoint p) const;

  double cellSize() const { return cellSize_; }

 private:
  void blurRows(int threads);
  void blurColumns(int threads);
  void differentiate(int threads);

  PlanePoint origin_;
  double cellSize_ = 1.0;
  uint32_t columns_ = 0, rows_ = 0;
  std::vector<double> density_, scratch_, gradientX_, gradientY_, kernel_;
};

}  // namespace mrv
