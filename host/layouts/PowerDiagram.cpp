#include "PowerDiagram.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

double farthestSquaredDistance(const PlanePoint* points, size_t count, PlanePoint from) {
  double best = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double dx = points[i].x - from.x, dy = points[i].y - from.y;
    best = std::max(best, dx * dx + dy * dy);
  }
  return best;
}

// The bisector of sites p and q lies at distance t = (d2 + w_p - w_q) / (2 d)
// from p, along the line to q; it misses a cell around p whose farthest vertex
// is nearer than that. Compared squared, without a root: 4 * reach2 is passed in.
inline bool bisectorOutOfReach(double offset, double d2, double fourReach2) {
  return offset > 0.0 && offset * offset >= d2 * fourReach2;
}

}  // namespace

void PowerDiagram::compute(const PlanePoint* boundary, size_t boundaryCount, const PlanePoint* sites,
                           const double* weights, size_t count, PowerCells& cells, const PowerCells* hint) {
  if (hint && hint->cellCount() != count) hint = nullptr;
  if (stamp_.size() < count) stamp_.assign(count, 0);
  cells.start.assign(1, 0);
  cells.points.clear();
  cells.tags.clear();
  cells.area.assign(count, 0.0);
  cells.centroid.resize(count);
  for (size_t i = 0; i < count; ++i) {
    startCell(boundary, boundaryCount);
    if (hint) {
      cutCellFromHint(sites, weights, count, i, *hint);
    } else {
      cutCellNearestFirst(sites, weights, count, i);
    }
    const PlanePoint* cell = cellPoints_.data();
    cells.points.insert(cells.points.end(), cell, cell + cellSize_);
    cells.tags.insert(cells.tags.end(), cellTags_.data(), cellTags_.data() + cellSize_);
    cells.start.push_back(static_cast<uint32_t>(cells.points.size()));
    cells.centroid[i] = cellSize_ == 0 ? sites[i] : polygonCentroid(cell, cellSize_, &cells.area[i]);
  }
}

void PowerDiagram::startCell(const PlanePoint* boundary, size_t boundaryCount) {
  cellSize_ = boundaryCount;
  reserveCut();
  std::copy(boundary, boundary + boundaryCount, cellPoints_.begin());
  std::fill(cellTags_.begin(), cellTags_.begin() + boundaryCount, BoundaryEdgeTag);
}

void PowerDiagram::growScratch() {
  // A cut adds at most one vertex to a convex cell; twice the size also covers
  // a cell that rounding has left slightly non-convex.
  const size_t needed = 2 * cellSize_;
  for (std::vector<PlanePoint>* v : {&cellPoints_, &clippedPoints_}) v->resize(std::max(v->size(), needed));
  for (std::vector<int32_t>* v : {&cellTags_, &clippedTags_}) v->resize(std::max(v->size(), needed));
}

bool PowerDiagram::cutBy(const PlanePoint* sites, const double* weights, size_t cell, size_t j,
                         bool likelyMiss) {
  const PlanePoint p = sites[cell];
  const double dx = sites[j].x - p.x, dy = sites[j].y - p.y;
  const double d2 = dx * dx + dy * dy;
  if (d2 <= 0.0) return true;
  const double offset = d2 + weights[cell] - weights[j];
  if (bisectorOutOfReach(offset, d2, 4.0 * reach2_)) return true;
  const HalfPlane h{dx, dy, dx * p.x + dy * p.y + 0.5 * offset};
  if (likelyMiss && !halfPlaneCutsOff(cellPoints_.data(), cellSize_, h)) return true;
  reserveCut();
  double farthest2 = 0.0;
  cellSize_ =
      clipConvexPolygonInto(cellPoints_.data(), cellTags_.data(), cellSize_, h, static_cast<int32_t>(j), p,
                            clippedPoints_.data(), clippedTags_.data(), farthest2);
  cellPoints_.swap(clippedPoints_);
  cellTags_.swap(clippedTags_);
  if (cellSize_ == 0) return false;
  reach2_ = farthest2;
  return true;
}

bool PowerDiagram::cutByNeighbour(const PlanePoint* sites, const double* weights, size_t cell, size_t j) {
  // An old neighbour nearly always still reaches the cell, so there is no reach
  // test, nor a reach to keep: a bisector beyond the cell leaves it as it is.
  const PlanePoint p = sites[cell];
  const double dx = sites[j].x - p.x, dy = sites[j].y - p.y;
  const double d2 = dx * dx + dy * dy;
  if (d2 <= 0.0) return true;
  const HalfPlane h{dx, dy, dx * p.x + dy * p.y + 0.5 * (d2 + weights[cell] - weights[j])};
  reserveCut();
  cellSize_ = clipConvexPolygonInto(cellPoints_.data(), cellTags_.data(), cellSize_, h,
                                    static_cast<int32_t>(j), clippedPoints_.data(), clippedTags_.data());
  cellPoints_.swap(clippedPoints_);
  cellTags_.swap(clippedTags_);
  return cellSize_ > 0;
}

void PowerDiagram::cutCellNearestFirst(const PlanePoint* sites, const double* weights, size_t count,
                                       size_t cell) {
  // Without an earlier diagram: bisectors nearest to the site first, so that
  // the cell shrinks fast and the scan can stop at the first one out of reach.
  const PlanePoint p = sites[cell];
  candidates_.clear();
  for (size_t j = 0; j < count; ++j) {
    if (j == cell) continue;
    const double dx = sites[j].x - p.x, dy = sites[j].y - p.y;
    const double d2 = dx * dx + dy * dy;
    if (d2 <= 0.0) continue;
    candidates_.push_back(
        {(d2 + weights[cell] - weights[j]) / (2.0 * std::sqrt(d2)), static_cast<uint32_t>(j)});
  }
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.site < b.site);
  });
  reach2_ = farthestSquaredDistance(cellPoints_.data(), cellSize_, p);
  for (const Candidate& c : candidates_) {
    if (c.distance > 0.0 && c.distance * c.distance >= reach2_) break;
    if (!cutBy(sites, weights, cell, c.site)) return;
  }
}

void PowerDiagram::cutCellFromHint(const PlanePoint* sites, const double* weights, size_t count, size_t cell,
                                   const PowerCells& hint) {
  if (++stampValue_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0);
    stampValue_ = 1;
  }
  stamp_[cell] = stampValue_;
  for (uint32_t v = hint.start[cell]; v < hint.start[cell + 1]; ++v) {
    const int32_t j = hint.tags[v];
    if (j < 0 || stamp_[size_t(j)] == stampValue_) continue;
    stamp_[size_t(j)] = stampValue_;
    if (!cutByNeighbour(sites, weights, cell, size_t(j))) return;
  }
  reach2_ = farthestSquaredDistance(cellPoints_.data(), cellSize_, sites[cell]);
  // Neighbours change little between iterations: after the old ones the cell is
  // nearly final, and every other site fails the reach test at once unless it
  // has become a neighbour. Checking them all keeps the diagram exact. Most of
  // those left within reach still pass the cell by, so their cuts test first.
  const size_t reaching = collectReachingSites(sites, weights, count, cell);
  for (size_t k = 0; k < reaching; ++k) {
    if (!cutBy(sites, weights, cell, reaching_[k], true)) return;
  }
}

size_t PowerDiagram::collectReachingSites(const PlanePoint* sites, const double* weights, size_t count,
                                          size_t cell) {
  // The reach test of every site in one pass without branches, then the
  // survivors in order. The cell only shrinks from here, so a site out of reach
  // now stays out of reach; cutBy tests the others again, in full.
  const PlanePoint p = sites[cell];
  const double w = weights[cell], fourReach2 = 4.0 * reach2_;
  if (margin_.size() < count) margin_.resize(count);
  if (reaching_.size() < count) reaching_.resize(count);
  double* margin = margin_.data();
  for (size_t j = 0; j < count; ++j) {
    const double dx = sites[j].x - p.x, dy = sites[j].y - p.y;
    const double d2 = dx * dx + dy * dy;
    const double offset = d2 + w - weights[j];
    const double excess = offset * offset - d2 * fourReach2;
    // Not negative exactly when bisectorOutOfReach holds.
    margin[j] = offset > 0.0 ? excess : -1.0;
  }
  size_t found = 0;
  for (size_t j = 0; j < count; ++j) {
    reaching_[found] = static_cast<uint32_t>(j);
    found += !(margin[j] >= 0.0) & (stamp_[j] != stampValue_);
  }
  return found;
}

}  // namespace mrv
