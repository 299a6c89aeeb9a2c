// Power diagram of weighted sites restricted to a convex polygon.
//
// The cell of site i is { x : |x - p_i|^2 - w_i <= |x - p_j|^2 - w_j for all j },
// cut out of the boundary polygon one bisector half-plane at a time. Bisectors
// are taken nearest first and the cut stops as soon as the next one lies beyond
// the cell's farthest vertex, so a cell only meets the sites around it. That is
// quadratic in the worst case, which is why callers keep the number of sites of
// one diagram small (see VoronoiTreemap.h for how a large family is split).
//
// Every cell edge is tagged with the neighbouring site (or BoundaryEdgeTag), which
// gives the shared border lengths the weight adaptation needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ConvexPolygon.h"
#include "PlanePoint.h"

namespace mrv {

struct PowerCells {
  // Cell i is points[start[i] .. start[i+1]), counter-clockwise, edge tags alongside.
  std::vector<uint32_t> start;
  std::vector<PlanePoint> points;
  std::vector<int32_t> tags;
  std::vector<double> area;
  std::vector<PlanePoint> centroid;

  size_t cellCount() const { return area.size(); }
  uint32_t vertexCount(size_t cell) const { return start[cell + 1] - start[cell]; }
};

class PowerDiagram {
 public:
  // Fills `cells` for `count` sites; sites must be pairwise distinct. `hint`,
  // when given, is an earlier diagram of the same sites (possibly moved or
  // reweighted): its neighbours are cut first, which leaves every other site
  // a cheap test instead of a sort.
  void compute(const PlanePoint* boundary, size_t boundaryCount, const PlanePoint* sites,
               const double* weights, size_t count, PowerCells& cells, const PowerCells* hint = nullptr);

 private:
  struct Candidate {
    double distance;
    uint32_t site;
  };

  void cutCellNearestFirst(const PlanePoint* sites, const double* weights, size_t count, size_t cell);
  void cutCellFromHint(const PlanePoint* sites, const double* weights, size_t count, size_t cell,
                       const PowerCells& hint);
  // Cuts by the bisector with site j unless it cannot reach the cell; false once
  // the cell is empty. `likelyMiss` says that the bisector, though within reach,
  // probably passes the cell by: then its vertices are tested before any cut.
  bool cutBy(const PlanePoint* sites, const double* weights, size_t cell, size_t j, bool likelyMiss = false);
  // Cuts by the bisector with site j, a neighbour in an earlier diagram; leaves
  // reach2_ stale. False once the cell is empty.
  bool cutByNeighbour(const PlanePoint* sites, const double* weights, size_t cell, size_t j);
  // Puts the sites not stamped whose bisector may still reach the cell, ascending,
  // at the front of reaching_; returns how many.
  size_t collectReachingSites(const PlanePoint* sites, const double* weights, size_t count, size_t cell);
  void startCell(const PlanePoint* boundary, size_t boundaryCount);
  // Keeps the scratch arrays large enough for one more cut of the cell.
  void reserveCut() {
    if (clippedPoints_.size() < 2 * cellSize_ || cellPoints_.size() < 2 * cellSize_) growScratch();
  }
  void growScratch();

  // Scratch kept between calls so that repeated diagrams allocate nothing. The
  // cell is the first cellSize_ entries of cellPoints_ / cellTags_; the arrays
  // stay large enough for any cut of it.
  std::vector<PlanePoint> cellPoints_, clippedPoints_;
  std::vector<int32_t> cellTags_, clippedTags_;
  size_t cellSize_ = 0;
  std::vector<Candidate> candidates_;
  std::vector<double> margin_;
  std::vector<uint32_t> reaching_;
  std::vector<uint32_t> stamp_;
  uint32_t stampValue_ = 0;
  double reach2_ = 0.0;
};

}  // namespace mrv
