#include "PowerPartition.h"

#include <algorithm>
#include <cmath>

#include "ConvexPolygon.h"

namespace mrv {

namespace {

// splitmix64: tiny, seedable and the same on every platform.
uint64_t nextRandom(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double nextUnit(uint64_t& state) { return static_cast<double>(nextRandom(state) >> 11) * 0x1.0p-53; }

// While sites still move, a rough fit is enough: the final fit is the exact one.
constexpr double LooseAreaError = 0.02;
constexpr uint32_t LooseWeightSteps = 1;
// Sites that move less than this fraction of a typical cell's size have settled.
constexpr double SettledMove = 1e-2;
constexpr uint32_t MaxStepHalvings = 24;

}  // namespace

void PowerPartition::run(const PlanePoint* boundary, size_t boundaryCount, const double* shares, size_t count,
                         uint64_t seed, const PowerPartitionOptions& options) {
  error_ = 0.0;
  const bool usable = normaliseBoundary(boundary, boundaryCount);
  if (count == 0) {
    writeEmptyCells(0, {});
    return;
  }
  if (!usable) {
    writeEmptyCells(count, polygonCentroid(boundary, boundaryCount));
    return;
  }
  setTargets(shares, count);
  placeInitialSites(seed);
  weights_.assign(count, 0.0);
  diagram_.compute(boundary_.data(), boundary_.size(), sites_.data(), weights_.data(), count, cells_);
  if (count > 1) {
    const double settled = SettledMove / std::sqrt(static_cast<double>(count));
    for (uint32_t iteration = 0; iteration < options.maxIterations; ++iteration) {
      fitWeights(std::max(LooseAreaError, options.areaErrorThreshold), LooseWeightSteps);
      const double moved = moveSitesToCentroids();
      keepCellsNonEmpty();
      if (moved < settled) break;
    }
    fitWeights(options.areaErrorThreshold, options.maxWeightSteps);
  }
  error_ = relativeAreaError(cells_);
  denormaliseCells();
}

bool PowerPartition::normaliseBoundary(const PlanePoint* boundary, size_t boundaryCount) {
  boundary_.assign(boundary, boundary + boundaryCount);
  const double area = polygonArea(boundary, boundaryCount);
  if (boundaryCount < 3 || !(area > 0.0) || !std::isfinite(area)) return false;
  // Unit area around the origin: tolerances and weights then mean the same
  // thing at every depth of a treemap, however small the cell.
  origin_ = polygonCentroid(boundary, boundaryCount);
  scale_ = 1.0 / std::sqrt(area);
  for (PlanePoint& p : boundary_) p = {(p.x - origin_.x) * scale_, (p.y - origin_.y) * scale_};
  return true;
}

void PowerPartition::setTargets(const double* shares, size_t count) {
  double total = 0.0;
  for (size_t i = 0; i < count; ++i) total += shares[i];
  const double area = polygonArea(boundary_.data(), boundary_.size());
  target_.resize(count);
  for (size_t i = 0; i < count; ++i) target_[i] = area * shares[i] / total;
}

void PowerPartition::placeInitialSites(uint64_t seed) {
  // Uniform in the polygon: a fan triangle picked by area, then a point in it.
  const size_t n = boundary_.size();
  const double total = polygonArea(boundary_.data(), n);
  uint64_t state = seed;
  sites_.resize(target_.size());
  for (PlanePoint& site : sites_) {
    double pick = nextUnit(state) * total;
    size_t triangle = 1;
    for (; triangle + 2 < n; ++triangle) {
      const PlanePoint fan[3] = {boundary_[0], boundary_[triangle], boundary_[triangle + 1]};
      pick -= polygonArea(fan, 3);
      if (pick <= 0.0) break;
    }
    double u = nextUnit(state), v = nextUnit(state);
    if (u + v > 1.0) {
      u = 1.0 - u;
      v = 1.0 - v;
    }
    const PlanePoint a = boundary_[0], b = boundary_[triangle], c = boundary_[triangle + 1];
    site = {a.x + u * (b.x - a.x) + v * (c.x - a.x), a.y + u * (b.y - a.y) + v * (c.y - a.y)};
  }
}

double PowerPartition::moveSitesToCentroids() {
  // The largest move squared, with one root at the end: the coordinates are
  // normalised, so the squares neither overflow nor underflow to matter.
  double moved2 = 0.0;
  for (size_t i = 0; i < sites_.size(); ++i) {
    if (!(cells_.area[i] > 0.0)) continue;
    const PlanePoint c = cells_.centroid[i];
    const double dx = c.x - sites_[i].x, dy = c.y - sites_[i].y;
    moved2 = std::max(moved2, dx * dx + dy * dy);
    sites_[i] = c;
  }
  reevaluate();
  return std::sqrt(moved2);
}

void PowerPartition::keepCellsNonEmpty() {
  // Moved sites can lose their cells to heavier neighbours. Pulling the weights
  // towards their mean always ends with plain Voronoi cells, never empty for
  // distinct sites inside the polygon.
  for (uint32_t attempt = 0; attempt <= MaxStepHalvings; ++attempt) {
    const double smallest = *std::min_element(cells_.area.begin(), cells_.area.end());
    if (smallest > 0.0) return;
    double mean = 0.0;
    for (double w : weights_) mean += w;
    mean /= static_cast<double>(weights_.size());
    const double keep = attempt == MaxStepHalvings ? 0.0 : 0.5;
    for (double& w : weights_) w = mean + keep * (w - mean);
    reevaluate();
  }
}

bool PowerPartition::fitWeights(double tolerance, uint32_t maxSteps) {
  for (uint32_t step = 0; step < maxSteps; ++step) {
    if (relativeAreaError(cells_) <= tolerance) return true;
    if (!newtonDirection(tolerance)) return false;
    double smallestArea = *std::min_element(cells_.area.begin(), cells_.area.end());
    const double smallestTarget = *std::min_element(target_.begin(), target_.end());
    const double floor = 0.5 * std::min(smallestArea, smallestTarget);
    const double startNorm = residualNorm(cells_);
    double stepLength = 1.0;
    bool accepted = false;
    for (uint32_t halving = 0; halving < MaxStepHalvings && !accepted; ++halving, stepLength *= 0.5) {
      trialWeights_.resize(weights_.size());
      for (size_t i = 0; i < weights_.size(); ++i) trialWeights_[i] = weights_[i] + stepLength * direction_[i];
      diagram_.compute(boundary_.data(), boundary_.size(), sites_.data(), trialWeights_.data(), sites_.size(), trial_,
                       &cells_);
      smallestArea = *std::min_element(trial_.area.begin(), trial_.area.end());
      accepted = smallestArea >= floor && residualNorm(trial_) <= (1.0 - 0.5 * stepLength) * startNorm;
    }
    if (!accepted) return false;
    weights_.swap(trialWeights_);
    std::swap(cells_, trial_);
  }
  return relativeAreaError(cells_) <= tolerance;
}

bool PowerPartition::newtonDirection(double tolerance) {
  // Hessian of the area map: a weighted Laplacian over the cell adjacency, built
  // as a list of (cell, neighbour, coefficient) seen from both cells, so that the
  // product below is symmetric by construction.
  const size_t count = sites_.size();
  // A cell edge gives at most one entry: room for all of them, written by index.
  edgeStart_.assign(1, 0);
  edgeTo_.resize(cells_.points.size());
  edgeCoefficient_.resize(cells_.points.size());
  diagonal_.assign(count, 0.0);
  uint32_t entries = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t begin = cells_.start[i], end = cells_.start[i + 1];
    double own = diagonal_[i];  // no edge of cell i leads back to it
    for (uint32_t v = begin; v < end; ++v) {
      const int32_t j = cells_.tags[v];
      if (j < 0) continue;
      const PlanePoint a = cells_.points[v], b = cells_.points[v + 1 == end ? begin : v + 1];
      const double ex = b.x - a.x, ey = b.y - a.y;
      const double sx = sites_[j].x - sites_[i].x, sy = sites_[j].y - sites_[i].y;
      const double length = std::sqrt(ex * ex + ey * ey);
      const double distance = std::sqrt(sx * sx + sy * sy);
      if (!(length > 0.0) || !(distance > 0.0)) continue;
      const double c = 0.25 * length / distance;  // half of |e| / (2 d): the other half comes from cell j
      edgeTo_[entries] = static_cast<uint32_t>(j);
      edgeCoefficient_[entries] = c;
      ++entries;
      own += c;
      diagonal_[j] += c;
    }
    diagonal_[i] = own;
    edgeStart_.push_back(entries);
  }
  double trace = 0.0;
  for (double d : diagonal_) trace += d;
  if (!(trace > 0.0)) return false;
  // The Laplacian is singular along constant weights (they shift every power
  // distance alike); a tiny ridge makes the system definite without changing
  // the solution for a residual that sums to zero.
  const double ridge = 1e-12 * trace / static_cast<double>(count);
  for (double& d : diagonal_) d += ridge;

  residual_.resize(count);
  double mean = 0.0;
  for (size_t i = 0; i < count; ++i) mean += target_[i] - cells_.area[i];
  mean /= static_cast<double>(count);
  // An inexact direction is enough, but it must be good for every cell, not
  // just in a norm that the large cells dominate: each cell's predicted
  // residual must fall to a tenth of its own (or well below the tolerance).
  // With shares a billion times apart, a plain norm would leave the small cells
  // a direction that is noise, or the large ones one that undoes their fit.
  allowed_.resize(count);
  double largest = 0.0;
  for (size_t i = 0; i < count; ++i) {
    residual_[i] = target_[i] - cells_.area[i] - mean;
    allowed_[i] = 0.1 * std::fabs(residual_[i]) + 0.1 * tolerance * target_[i];
    largest = std::max(largest, std::fabs(residual_[i]));
  }
  direction_.assign(count, 0.0);
  if (!(largest > 0.0)) return false;

  preconditioned_.resize(count);
  search_.resize(count);
  product_.resize(count);
  double rz = 0.0;
  for (size_t i = 0; i < count; ++i) {
    preconditioned_[i] = residual_[i] / diagonal_[i];
    search_[i] = preconditioned_[i];
    rz += residual_[i] * preconditioned_[i];
  }
  const uint32_t maxRounds = static_cast<uint32_t>(4 * count + 20);
  for (uint32_t round = 0; round < maxRounds; ++round) {
    for (size_t i = 0; i < count; ++i) product_[i] = ridge * search_[i];
    multiplyByLaplacian();
    double curvature = 0.0;
    for (size_t i = 0; i < count; ++i) curvature += search_[i] * product_[i];
    if (!(curvature > 0.0)) break;
    const double alpha = rz / curvature;
    bool goodEnough = true;
    for (size_t i = 0; i < count; ++i) {
      direction_[i] += alpha * search_[i];
      residual_[i] -= alpha * product_[i];
      goodEnough = goodEnough && std::fabs(residual_[i]) <= allowed_[i];
    }
    if (goodEnough) break;
    double rzNext = 0.0;
    for (size_t i = 0; i < count; ++i) {
      preconditioned_[i] = residual_[i] / diagonal_[i];
      rzNext += residual_[i] * preconditioned_[i];
    }
    const double beta = rzNext / rz;
    rz = rzNext;
    for (size_t i = 0; i < count; ++i) search_[i] = preconditioned_[i] + beta * search_[i];
  }
  for (double d : direction_) {
    if (!std::isfinite(d)) return false;
  }
  return true;
}

void PowerPartition::multiplyByLaplacian() {
  // product += L search, edge by edge. A cell's edges come together, and none
  // leads back to the cell, so its own entry is summed in a register: the
  // same additions in the same order as through memory, without waiting on it.
  const size_t count = sites_.size();
  for (size_t i = 0; i < count; ++i) {
    const double own = search_[i];
    double sum = product_[i];
    for (uint32_t e = edgeStart_[i]; e < edgeStart_[i + 1]; ++e) {
      const double flow = edgeCoefficient_[e] * (own - search_[edgeTo_[e]]);
      sum += flow;
      product_[edgeTo_[e]] -= flow;
    }
    product_[i] = sum;
  }
}

void PowerPartition::reevaluate() {
  diagram_.compute(boundary_.data(), boundary_.size(), sites_.data(), weights_.data(), sites_.size(), trial_, &cells_);
  std::swap(cells_, trial_);
}

double PowerPartition::relativeAreaError(const PowerCells& cells) const {
  double worst = 0.0;
  for (size_t i = 0; i < target_.size(); ++i) worst = std::max(worst, std::fabs(cells.area[i] - target_[i]) / target_[i]);
  return worst;
}

double PowerPartition::residualNorm(const PowerCells& cells) const {
  // Relative to each target, like the stopping test: an absolute norm would let
  // the large cells' rounding hide the small cells' progress.
  double sum = 0.0;
  for (size_t i = 0; i < target_.size(); ++i) {
    const double r = (target_[i] - cells.area[i]) / target_[i];
    sum += r * r;
  }
  return std::sqrt(sum);
}

void PowerPartition::writeEmptyCells(size_t count, PlanePoint at) {
  cells_.start.assign(count + 1, 0);
  cells_.points.clear();
  cells_.tags.clear();
  cells_.area.assign(count, 0.0);
  cells_.centroid.assign(count, at);
}

void PowerPartition::denormaliseCells() {
  const double unscale = 1.0 / scale_;
  auto toCaller = [&](PlanePoint p) { return PlanePoint{origin_.x + p.x * unscale, origin_.y + p.y * unscale}; };
  for (PlanePoint& p : cells_.points) p = toCaller(p);
  for (PlanePoint& c : cells_.centroid) c = toCaller(c);
  for (double& a : cells_.area) a *= unscale * unscale;
}

}  // namespace mrv
