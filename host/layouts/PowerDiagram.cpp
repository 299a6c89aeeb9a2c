#include "PowerDiagram.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

double farthestSquaredDistance(const std::vector<PlanePoint>& points, PlanePoint from) {
  double best = 0.0;
  for (const PlanePoint& p : points) {
    const double dx = p.x - from.x, dy = p.y - from.y;
    best = std::max(best, dx * dx + dy * dy);
  }
  return best;
}

}  // namespace

void PowerDiagram::compute(const PlanePoint* boundary, size_t boundaryCount, const PlanePoint* sites,
                           const double* weights, size_t count, PowerCells& cells, const PowerCells* hint) {
  if (hint && hint->cellCount() != count) hint = nullptr;
  if (stamp_.size() < count) stamp_.assign(count, 0);
  boundaryTags_.assign(boundaryCount, BoundaryEdgeTag);
  cells.start.assign(1, 0);
  cells.points.clear();
  cells.tags.clear();
  cells.area.assign(count, 0.0);
  cells.centroid.resize(count);
  for (size_t i = 0; i < count; ++i) {
    cellPoints_.assign(boundary, boundary + boundaryCount);
    cellTags_ = boundaryTags_;
    if (hint) {
      cutCellFromHint(sites, weights, count, i, *hint);
    } else {
      cutCellNearestFirst(sites, weights, count, i);
    }
    cells.points.insert(cells.points.end(), cellPoints_.begin(), cellPoints_.end());
    cells.tags.insert(cells.tags.end(), cellTags_.begin(), cellTags_.end());
    cells.start.push_back(static_cast<uint32_t>(cells.points.size()));
    cells.area[i] = polygonArea(cellPoints_.data(), cellPoints_.size());
    cells.centroid[i] = cellPoints_.empty() ? sites[i] : polygonCentroid(cellPoints_.data(), cellPoints_.size());
  }
}

bool PowerDiagram::cutBy(const PlanePoint* sites, const double* weights, size_t cell, size_t j) {
  const PlanePoint p = sites[cell];
  const double dx = sites[j].x - p.x, dy = sites[j].y - p.y;
  const double d2 = dx * dx + dy * dy;
  if (d2 <= 0.0) return true;
  // The bisector lies at distance t = (d2 + w_i - w_j) / (2 d) from the site,
  // along the line to site j; it misses the cell when the cell's farthest
  // vertex is nearer than that. Compared squared, without a root.
  const double offset = d2 + weights[cell] - weights[j];
  if (offset > 0.0 && offset * offset >= 4.0 * d2 * reach2_) return true;
  const HalfPlane h{dx, dy, dx * p.x + dy * p.y + 0.5 * offset};
  clipConvexPolygon(cellPoints_.data(), cellTags_.data(), cellPoints_.size(), h, static_cast<int32_t>(j),
                    clippedPoints_, clippedTags_);
  cellPoints_.swap(clippedPoints_);
  cellTags_.swap(clippedTags_);
  if (cellPoints_.empty()) return false;
  reach2_ = farthestSquaredDistance(cellPoints_, p);
  return true;
}

void PowerDiagram::cutCellNearestFirst(const PlanePoint* sites, const double* weights, size_t count, size_t cell) {
  // Without an earlier diagram: bisectors nearest to the site first, so that
  // the cell shrinks fast and the scan can stop at the first one out of reach.
  const PlanePoint p = sites[cell];
  candidates_.clear();
  for (size_t j = 0; j < count; ++j) {
    if (j == cell) continue;
    const double dx = sites[j].x - p.x, dy = sites[j].y - p.y;
    const double d2 = dx * dx + dy * dy;
    if (d2 <= 0.0) continue;
    candidates_.push_back({(d2 + weights[cell] - weights[j]) / (2.0 * std::sqrt(d2)), static_cast<uint32_t>(j)});
  }
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.site < b.site);
  });
  reach2_ = farthestSquaredDistance(cellPoints_, p);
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
  reach2_ = farthestSquaredDistance(cellPoints_, sites[cell]);
  for (uint32_t v = hint.start[cell]; v < hint.start[cell + 1]; ++v) {
    const int32_t j = hint.tags[v];
    if (j < 0 || stamp_[size_t(j)] == stampValue_) continue;
    stamp_[size_t(j)] = stampValue_;
    if (!cutBy(sites, weights, cell, size_t(j))) return;
  }
  // Neighbours change little between iterations: after the old ones the cell is
  // nearly final, and every other site fails the reach test at once unless it
  // has become a neighbour. Checking them all keeps the diagram exact.
  for (size_t j = 0; j < count; ++j) {
    if (stamp_[j] == stampValue_) continue;
    if (!cutBy(sites, weights, cell, j)) return;
  }
}

}  // namespace mrv
