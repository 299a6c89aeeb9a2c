// Voronoi treemap ("Geo Treemap"): Balzer & Deussen, "Voronoi Treemaps" (InfoVis
// 2005), computed with weighted power diagrams as in Nocaj & Brandes, "Computing
// Voronoi Treemaps: Faster, Simpler, and Resolution-independent" (EuroVis 2012).
//
// The root's cell is a regular polygon approximating a circle. Each inner node's
// cell is partitioned into convex cells for its children, with areas
// proportional to their weights, by PowerPartition (Lloyd steps plus a Newton
// weight fit; see PowerPartition.h).
//
// A power diagram here is cut cell by cell, which is cheap for a few dozen sites
// and quadratic beyond. A node with more than `maxCellsPerDiagram` children is
// therefore laid out through a balanced hierarchy of groups of consecutive
// children: its cell is split among s groups (s^levels >= children, s as small
// as that allows), each group's cell among its own s sub-groups, and so on down
// to the children. Every diagram stays small and a node with 100,000 children
// costs O(n log n). The price is that the children of a large family gather in
// visible blocks of neighbours in drawing order.
//
// Nodes are laid out top-down in waves (all partitions of one wave are
// independent and run in parallel); no recursion. Each partition is seeded from
// the node it partitions, so results do not depend on the thread count.
//
// Each partition works in coordinates normalised to its own cell, so area
// errors do not grow with depth; only cells smaller than about 1e-7 of the
// root's diameter, where absolute double coordinates run out of digits, lose
// accuracy.
#pragma once

#include <cstdint>
#include <vector>

#include "PlainTree.h"
#include "PlanePoint.h"

namespace mrv {

struct VoronoiTreemapOptions {
  PlanePoint center;
  double radius = 1.0;
  uint32_t rootSides = 64;
  // Lloyd steps per partition at most.
  uint32_t maxIterations = 20;
  // A partition stops adapting weights once every cell's relative area error
  // is below this, or after maxWeightSteps Newton steps.
  double areaErrorThreshold = 1e-4;
  uint32_t maxWeightSteps = 60;
  // Largest number of sites in one power diagram; larger families are grouped.
  uint32_t maxCellsPerDiagram = 48;
  uint64_t seed = 0x5EEDC0DEull;
  int maxThreads = 1;
};

struct VoronoiTreemapResult {
  // Cell of node n: polygon[polygonStart[n] .. polygonStart[n+1]), counter-clockwise.
  // Empty only under a parent whose own cell had no area.
  std::vector<uint32_t> polygonStart;
  std::vector<PlanePoint> polygon;
  std::vector<PlanePoint> centroid;
  // Extent of the cell's bounding box.
  std::vector<double> width, height;
  // Area each cell achieved.
  std::vector<double> area;

  uint32_t cellSize(uint32_t node) const { return polygonStart[node + 1] - polygonStart[node]; }
  const PlanePoint* cellBegin(uint32_t node) const { return polygon.data() + polygonStart[node]; }
};

// Throws std::invalid_argument when the tree's arrays are inconsistent or an
// option is out of range. Leaf weights that are not positive and finite count as 1.
VoronoiTreemapResult computeVoronoiTreemap(const PlainTree& tree, const VoronoiTreemapOptions& options = {});

}  // namespace mrv
