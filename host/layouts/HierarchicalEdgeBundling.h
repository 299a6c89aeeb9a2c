// Edge bundling along a laid-out tree.
//
// Follows D. Holten, "Hierarchical Edge Bundles: Visualization of Adjacency
// Relations in Hierarchical Data", IEEE TVCG 12(5), 2006 (InfoVis 2006):
// an edge between two tree nodes is drawn as a curve whose control polygon
// is the tree path between them, through their lowest common ancestor, and
// a bundling strength beta straightens the polygon,
//   P'_i = beta P_i + (1 - beta) (A + t_i (B - A)),
// so that bundles keep apart and single edges can be followed. Three
// choices, each made for a figure measured on shallow trees (a table grouped
// on two columns, bench/README.md):
//
// - The ancestor stays in the polygon. Left out, a tree of two levels gives
//   one bundle per pair of groups, straight across the drawing, and saves
//   no ink; kept, the bundles gather where the tree does.
// - A node on the path that is drawn as a region (a tree map's cell) is
//   passed where its box comes nearest to the ancestor, not at its centre:
//   through the centre, an edge from the far side of the cell would turn
//   back on itself. In nested boxes these points step towards the ancestor
//   coordinate by coordinate, so no turn on the way up is sharper than a
//   right angle. A node drawn as a dot is passed at the dot.
// - The straightening runs from A = P_1 to B = P_{N-2}, the first and last
//   nodes above the ends, t_i = (i - 1) / (N - 3): edges between the same
//   two groups share one curve between them and fan out at their ends only,
//   instead of each spreading by its own chord. With a single inner node
//   (two siblings) it runs between the ends, as in the paper.
//
// Every bend is a convex combination of points inside node boxes, so it
// lies within the bounds of the tree's drawing; a curve that keeps to its
// control polygon (Bézier pieces between the polygon's midpoints, or a
// B-spline) turns no more than the polygon does.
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
  // Half the width and height of each node's drawn box, centred on its
  // position; both empty when every node is drawn as a point.
  std::vector<double> halfWidth, halfHeight;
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
