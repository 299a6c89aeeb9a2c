// Splits a convex polygon into power cells of prescribed areas.
//
// The iteration of Nocaj & Brandes, "Computing Voronoi Treemaps: Faster, Simpler,
// and Resolution-independent" (EuroVis 2012): power diagram of the sites, move
// each site to its cell's centroid (a Lloyd step, for round cells), adapt the
// weights so that each cell approaches its target area, repeat.
//
// The weight adaptation is where we depart from their multiplicative update,
// which leaves errors of several percent on skewed weights. For fixed sites,
// the weights giving exact areas maximise a concave function whose gradient is
// (target - area) and whose Hessian is the Laplacian of the cell adjacency with
// coefficients |shared edge| / (2 |p_i - p_j|) (Aurenhammer, Hoffmann, Aronov,
// "Minkowski-type theorems and least-squares clustering", 1998). We take damped
// Newton steps on it (Kitagawa, Mérigot, Thibert, "Convergence of a Newton
// algorithm for semi-discrete optimal transport", 2019): the step is halved
// until no cell shrinks below half the smallest area or target and the residual
// falls. Residuals are measured relative to each target, and the Newton system
// (preconditioned conjugate gradients) is solved until every cell's predicted
// residual has dropped tenfold, so that cells a billion times smaller than
// their siblings converge as surely as the large ones.
//
// While the sites still move, each Lloyd step gets one Newton step; the final
// fit then runs to `areaErrorThreshold`. Every cell stays non-empty throughout.
//
// Deterministic: initial sites come from a seeded generator inside the polygon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PlanePoint.h"
#include "PowerDiagram.h"

namespace mrv {

struct PowerPartitionOptions {
  // Lloyd steps at most; fewer when the sites stop moving.
  uint32_t maxIterations = 20;
  // The run ends once every cell's |area - target| / target is below this...
  double areaErrorThreshold = 1e-4;
  // ...or after this many Newton steps of the final weight fit.
  uint32_t maxWeightSteps = 60;
};

class PowerPartition {
 public:
  // `boundary` is convex and counter-clockwise; shares are positive. Cell i of
  // cells() then has an area of about area(boundary) * shares[i] / sum(shares).
  void run(const PlanePoint* boundary, size_t boundaryCount, const double* shares, size_t count,
           uint64_t seed, const PowerPartitionOptions& options);

  // In the boundary's coordinates.
  const PowerCells& cells() const { return cells_; }
  // Largest |area - target| / target reached by the last run.
  double areaError() const { return error_; }

 private:
  bool normaliseBoundary(const PlanePoint* boundary, size_t boundaryCount);
  void setTargets(const double* shares, size_t count);
  void placeInitialSites(uint64_t seed);
  double moveSitesToCentroids();
  void keepCellsNonEmpty();
  bool fitWeights(double tolerance, uint32_t maxSteps);
  bool newtonDirection(double tolerance);
  void multiplyByLaplacian();
  // Recomputes cells_ for the current sites and weights, guided by the old ones.
  void reevaluate();
  double relativeAreaError(const PowerCells& cells) const;
  double residualNorm(const PowerCells& cells) const;
  void writeEmptyCells(size_t count, PlanePoint at);
  void denormaliseCells();

  PowerDiagram diagram_;
  PowerCells cells_, trial_;
  std::vector<PlanePoint> boundary_, sites_;
  std::vector<double> target_, weights_, trialWeights_, direction_;
  // Conjugate gradient scratch for the Newton system.
  // The edges of cell i are edgeStart_[i] .. edgeStart_[i+1].
  std::vector<uint32_t> edgeStart_, edgeTo_;
  std::vector<double> edgeCoefficient_, diagonal_, residual_, allowed_, preconditioned_, search_, product_;
  PlanePoint origin_;
  double scale_ = 1.0;
  double error_ = 0.0;
};

}  // namespace mrv
