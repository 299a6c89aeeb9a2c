// Radial tree: depth becomes the radius, each subtree an angular wedge.
//
// Follows the radial drawing of P. Eades, "Drawing Free Trees", Bulletin of the
// Institute for Combinatorics and its Applications 5, 1992 (also G. Di
// Battista et al., "Graph Drawing", 1999, section 3.1.3): the root is in the
// centre, the nodes of depth d lie on the ring of radius d * spacing, each
// node's wedge is a share of its parent's wedge, and a node sits on its ring
// in the middle of its wedge. Wedges of one ring are disjoint by construction.
//
// Wedges. Eades shares a wedge by the subtrees' leaf counts, which gives a
// leaf near the centre as wide an angle as one on the outer ring although
// its ring is shorter. Here a node asks for the angle its room takes on its
// own ring, room / depth (in units of the ring spacing), and a subtree for
// the larger of its root's and the sum of its children's; children share
// their parent's wedge in proportion to what they ask. With alike nodes and
// every leaf on one ring, that is Eades' leaf count wherever a subtree's
// leaves ask for more than its root. A node's room is its disc, of diameter
// s = max(width, height) + nodeSpacing (1 + nodeSpacing without node sizes);
// a leaf with a name, which the renderer writes along the ray outward from
// the leaf, needs at least the name's height and nameSpacing of it. Nothing
// else lies in a leaf's wedge beyond its ring, so a name that fits the wedge
// where it starts fits all along.
//
// Ring spacing. The rings are evenly spaced, the spacing chosen at least
// levelGap plus half the largest discs of every two neighbouring levels, and
// large enough that every node fits inside its own wedge: r * sin(min(theta,
// pi) / 2) >= room / 2 for a wedge of angle theta on the ring of radius r.
// Discs inside disjoint wedges cannot overlap, so no two nodes of a ring do.
// The sine is replaced by its lower bound x - x^3 / 6, which keeps
// trigonometry out of that loop at the price of rings at most 8% larger than
// needed.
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
  // Per node, the height of the name written along its ray (scene units, 0
  // for none); empty: no names. Only leaves' names are given room.
  std::vector<float> nameHeight;
  // Space between neighbouring names, as a share of a name's height: fonts
  // drawn a few pixels tall round their ascent and descent up.
  double nameSpacing = 0.12;
};

struct TreeRadialResult {
  // Indexed by PlainTree node.
  std::vector<double> x, y;
  std::vector<double> angle, wedgeStart, wedgeEnd, radius;
  std::vector<double> ringRadius;  // indexed by depth: depth * ringSpacing
  double ringSpacing = 0.0;
};

// Throws std::invalid_argument when the tree's arrays are inconsistent.
// The second form writes into `out`, reusing its storage.
TreeRadialResult treeRadial(const PlainTree& tree, const TreeRadialOptions& options = {});
void treeRadial(const PlainTree& tree, const TreeRadialOptions& options, TreeRadialResult& out);

}  // namespace mrv
