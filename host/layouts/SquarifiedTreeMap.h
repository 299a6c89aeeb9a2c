// Squarified tree map, nested, with a header band for each inner node's label.
//
// Follows M. Bruls, K. Huizing, J. J. van Wijk, "Squarified Treemaps",
// Proc. Joint Eurographics and IEEE TCVG Symposium on Visualization, 2000:
// children, sorted by decreasing weight, are laid in rows along the shorter
// side of the free rectangle; a row grows while its worst aspect ratio does not
// get worse. As in common treemap libraries, "worst" is measured against a
// target ratio (the golden ratio by default) rather than against 1, which
// gives slightly more readable cells.
//
// Area invariant. Every inner node spends exactly `frameFraction` of its own
// rectangle on its frame; the rest, its content rectangle, is tiled by its
// children with areas proportional to their "layout weights"
//   S(leaf) = weight(leaf),   S(inner) = sum of S(children) / (1 - frameFraction).
// So every node's rectangle has area  totalArea * S(node) / S(root), and every
// leaf's area is proportional to its weight over the whole map, whatever its
// depth.
//
// Frame. The content rectangle is the node's rectangle shrunk by the factor
// k = sqrt(1 - frameFraction) on both axes, so it keeps the node's aspect ratio
// and chains of single children do not thin out into slivers. The horizontal
// margin (1 - k) * width is split evenly left and right; of the vertical margin
// (1 - k) * height the header band takes headerFraction * (smaller side), capped
// at maxHeaderFraction * (root's smaller side), and the rest is split evenly
// above the header and below the content. headerFraction is clamped to 1 - k,
// which makes the header fit on any rectangle.
//
// Coordinates: y grows upward, the root rectangle is [0, width] x [0, height].
#pragma once

#include "PlainTree.h"

#include <vector>

namespace mrv {

struct SquarifiedTreeMapOptions {
  double width = 1.0;
  double height = 1.0;
  // Target aspect ratio of the row cells; values below 1 count as 1.
  double ratio = 1.6180339887498949;
  double frameFraction = 0.10;
  double headerFraction = 0.05;
  double maxHeaderFraction = 0.05;
  // Sort siblings by decreasing weight first, as the paper does. Off keeps
  // the tree's drawing order (rows are then less square).
  bool sortByWeight = true;
};

struct SquarifiedTreeMapResult {
  // All indexed by PlainTree node. (x, y) is the rectangle's centre.
  std::vector<double> x, y, z, width, height;
  // Frame of inner nodes (0 for leaves). For a rectangle [x0, x1] x [y0, y1]
  // the header band is [x0, x1] x [y1 - endPadding - headerHeight, y1 - endPadding]
  // and the content rectangle is
  // [x0 + sidePadding, x1 - sidePadding] x [y0 + endPadding, y1 - endPadding - headerHeight].
  std::vector<double> headerHeight, sidePadding, endPadding;
};

// Throws std::invalid_argument when the tree's arrays are inconsistent.
// Reads tree.weight as computeWeights() leaves it. The second form writes into
// `out`, reusing its storage, so repeated layouts allocate nothing.
SquarifiedTreeMapResult squarifiedTreeMap(const PlainTree& tree,
                                          const SquarifiedTreeMapOptions& options = {});
void squarifiedTreeMap(const PlainTree& tree, const SquarifiedTreeMapOptions& options,
                       SquarifiedTreeMapResult& out);

}  // namespace mrv
