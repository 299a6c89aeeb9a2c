// Sunburst: a space-filling radial partition of a tree.
//
// Follows J. Stasko, E. Zhang, "Focus+Context Display and Navigation
// Techniques for Enhancing Radial, Space-Filling Hierarchy Visualizations",
// Proc. IEEE InfoVis 2000: each depth is a ring of equal thickness, the root
// the disc in the middle, and each node's sector spans the angle of its parent
// times its share of the parent's weight, children in drawing order.
//
// Besides each sector's angles and radii the result holds what a polygon
// renderer needs: the outline (outer arc counter-clockwise, inner arc back; a
// full ring is closed through a zero-width seam at its start angle so the
// nonzero fill rule draws it as an annulus) and a label path along the middle
// of the ring, running so that text laid on it from its first point reads
// upright. Arcs get one point every `arcStepDegrees` and at least two.
//
// With arcPointBudget, the arcs of all nodes together get at most about
// that many points: where the finest step would exceed it (a deep tree,
// whose every ring spans the whole circle), an arc of outer radius r steps
// by c / sqrt(r), c being the least that keeps the budget. That keeps the
// gap between an arc and its chords about the same on every ring, so the
// rings far out stay as round as those near the centre; a segment's points
// still grow with its angle.
//
// Coordinates: y grows upward, the centre is (0, 0), angles are measured
// counter-clockwise from +x and sectors run counter-clockwise from startAngle.
#pragma once

#include "PlainTree.h"

#include <vector>

namespace mrv {

struct SunBurstOptions {
  double radius = 1.0;  // outer radius of the deepest ring
  double startAngle = 0.0;  // radians
  double arcStepDegrees = 3.0;
  // Points of all arcs together, about; 0 for no limit.
  double arcPointBudget = 0.0;
  // How much of the result to fill: the partition alone (angles and radii),
  // plus centroids and boxes, plus outlines and label paths. Each step costs
  // more than the one before; the vectors of the steps not taken stay empty
  // (outlineStart and labelStart then hold zeros).
  enum class Detail { Partition, Centroids, Outlines };
  Detail detail = Detail::Outlines;
};

struct SunBurstResult {
  // Indexed by PlainTree node.
  std::vector<double> startAngle, endAngle;  // radians, endAngle >= startAngle
  std::vector<double> innerRadius, outerRadius;
  // Area centroid of the sector, z = depth, and its axis-aligned bounding box.
  std::vector<double> x, y, z, boxWidth, boxHeight;
  // Outline of node i: points [outlineStart[i], outlineStart[i + 1]) of
  // outlineXY, as x, y pairs (so coordinates 2k and 2k + 1). Label paths alike.
  std::vector<uint32_t> outlineStart, labelStart;
  std::vector<float> outlineXY, labelXY;
  // Ring thickness of the node, the height a label along the path may take
  // (filled with the outlines).
  std::vector<double> labelPathSize;

  uint32_t outlinePointCount(uint32_t i) const { return outlineStart[i + 1] - outlineStart[i]; }
  uint32_t labelPointCount(uint32_t i) const { return labelStart[i + 1] - labelStart[i]; }
};

// Throws std::invalid_argument when the tree's arrays are inconsistent.
// Reads tree.weight as computeWeights() leaves it.
// The second form writes into `out`, reusing its storage.
SunBurstResult sunBurst(const PlainTree& tree, const SunBurstOptions& options = {});
void sunBurst(const PlainTree& tree, const SunBurstOptions& options, SunBurstResult& out);

}  // namespace mrv
