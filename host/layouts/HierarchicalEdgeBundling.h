// Edge bundling along a laid-out tree.
//
// Follows D. Holten, "Hierarchical Edge Bundles: Visualization of Adjacency
// Relations in Hierarchical Data", IEEE TVCG 12(5), 2006 (InfoVis 2006):
// an edge between two tree nodes is drawn as a curve whose control polygon
// is the tree path between them, through their lowest common ancestor,
// the ancestor itself left out (edges through one hub would all pass one
// point and could not be told apart). The bundling strength beta
// straightens each control polygon towards the edge's straight line,
//   P'_i = beta P_i + (1 - beta) (P_0 + i / (N - 1) (P_{N-1} - P_0)),
// so that bundles keep a width and single edges can be followed.
//
// Every bend is a convex combination of tree positions and edge ends, so it
// lies within the tree drawing's bounds. A curve that follows its control
// polygon (a B-spline, or Bézier pieces between the polygon's midpoints)
// turns no more than the polygon does: along a path that climbs towards the
// root and comes down again, about half a turn.
//
// Cost: per edge, the path to the ancestor and back. On a deep tree the path
// is sampled (at most maxSidePoints nodes on each side, evenly by depth)
// through ancestor jumps, so an edge costs O(maxSidePoints log depth)
// however deep the tree.
#pragma once

#include <cstdint>
#include <vector>

#include "EdgeBundling.h"

namespace mrv {

struct BundlingTree {
  static constexpr uint32_t NoParent = 0xFFFFFFFFu;
  // Breadth-first from the root (node 0): parent[i] < i, parent[0] == NoParent.
  std::vector<uint32_t> parent;
  std::vector<double> x, y;  // each tree node's position
};

struct HierarchicalBundlingOptions {
  double beta = 0.85;
  // Tree nodes kept on each side of the ancestor, ends included.
  uint32_t maxSidePoints = 12;
};

// Ends are tree node indices; an edge with an end outside the tree
// (NoParent), a loop, or an edge between a node and its parent gets no
// bends. Throws std::invalid_argument naming the first bad entry.
EdgeBundlingResult bundleAlongTree(const BundlingTree& tree, const std::vector<uint32_t>& source,
                                   const std::vector<uint32_t>& target,
                                   const HierarchicalBundlingOptions& options = {});

}  // namespace mrv
