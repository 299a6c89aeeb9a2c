// Bubble tree: every subtree is drawn inside its own circle, the circles of a
// node's children packed around the node.
//
// Follows the bubble tree drawing of S. Grivet, D. Auber, J.-P. Domenger,
// G. Melançon, "Bubble Tree Drawing Algorithm", ICCVG 2004 (a subtree is a
// bubble; bubbles are composed bottom-up and placed top-down), with the
// children's bubbles arranged by front-chain circle packing (Wang et al.,
// CHI 2006, see FrontChainPacking.h) around the node's own circle instead of
// on a single ring, which keeps wide nodes compact. Each node's bubble is the
// smallest circle enclosing its own circle and its children's bubbles
// (Welzl 1991, see SmallestEnclosingCircle.h).
//
// Guarantees: bubbles of siblings are disjoint (at least `spacing` apart) and
// lie inside their parent's bubble, at least `padding` inside; a node's own circle lies inside its
// bubble and is disjoint from its children's bubbles. O(n log n) overall.
//
// Circle radii: a node's own circle has radius max(width, height) / 2, or for
// leaves sqrt(weight) * weightRadiusScale when leafRadiusFromWeight is set. With
// innerNodesTakeSpace off, an inner node takes no room and sits at the centre
// of its bubble (the arrangement of area-based circle packing).
//
// Coordinates: y grows upward; the root's bubble is centred on (0, 0).
#pragma once

#include "PlainTree.h"

#include <vector>

namespace mrv {

struct BubbleTreeOptions {
  double spacing = 0.1;
  bool leafRadiusFromWeight = false;
  double weightRadiusScale = 1.0;
  bool innerNodesTakeSpace = true;
  // Children are packed largest first, which packs tighter; off keeps the
  // tree's drawing order.
  bool sortBySize = true;
  // How far an inner node's bubble reaches beyond its children's, so that a
  // bubble drawn around one child stays apart from it.
  double padding = 0.0;
};

struct BubbleTreeResult {
  // Indexed by PlainTree node: the node's centre, the centre and radius of the
  // bubble that encloses its subtree, and the radius of the node's own circle.
  std::vector<double> x, y;
  std::vector<double> bubbleX, bubbleY, bubbleRadius;
  std::vector<double> nodeRadius;
};

// Throws std::invalid_argument when the tree's arrays are inconsistent.
// The second form writes into `out`, reusing its storage.
BubbleTreeResult bubbleTree(const PlainTree& tree, const BubbleTreeOptions& options = {});
void bubbleTree(const PlainTree& tree, const BubbleTreeOptions& options, BubbleTreeResult& out);

}  // namespace mrv
