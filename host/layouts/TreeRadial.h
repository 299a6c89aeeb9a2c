// Radial tree: depth becomes the radius, each subtree an angular wedge.
//
// Follows the radial drawing of P. Eades, "Drawing Free Trees", Bulletin of the
// Institute for Combinatorics and its Applications 5, 1992 (also G. Di
// Battista et al., "Graph Drawing", 1999, section 3.1.3): the root is in the
// centre, each node's wedge is its parent's wedge shared among the children in
// proportion to their number of leaves, and a node sits on its level's ring in
// the middle of its wedge. Wedges of one ring are disjoint by construction.
//
// Ring radii. Nodes are taken as discs of diameter s = max(width, height) +
// nodeSpacing (1 + nodeSpacing without node sizes). Ring d is chosen at least
// levelGap plus half the largest diameters of levels d-1 and d beyond ring d-1,
// and large enough that every node of the ring fits inside its own wedge:
// r * sin(min(theta, pi) / 2) >= s / 2 for a wedge of angle theta. Discs inside
// disjoint wedges cannot overlap, so no two nodes of a ring do. The sine is
// replaced by its lower bound x - x^3 / 6, which keeps trigonometry out of
// that loop at the price of rings at most 8% larger than needed.
//
// Coordinates: y grows upward, the root is at (0, 0), angles are measured
// counter-clockwise from +x and wedges follow drawing order counter-clockwise.
#pragma once

#include "PlainTree.h"

#include <vector>

namespace mrv {

struct TreeRadialOptions {
  double levelGap = 1.0;
  double nodeSpacing = 0.5;
  double startAngle = 0.0;  // radians
  double angularExtent = 6.283185307179586;  // radians, at most 2 pi
  bool useNodeSizes = true;
};

struct TreeRadialResult {
  // Indexed by PlainTree node.
  std::vector<double> x, y;
  std::vector<double> angle, wedgeStart, wedgeEnd, radius;
  std::vector<double> ringRadius;  // indexed by depth
};

// Throws std::invalid_argument when the tree's arrays are inconsistent.
// The second form writes into `out`, reusing its storage.
TreeRadialResult treeRadial(const PlainTree& tree, const TreeRadialOptions& options = {});
void treeRadial(const PlainTree& tree, const TreeRadialOptions& options, TreeRadialResult& out);

}  // namespace mrv
