// Tidy tree drawing in linear time.
//
// Follows C. Buchheim, M. Jünger, S. Leipert, "Improving Walker's Algorithm to
// Run in Linear Time", Graph Drawing 2002 (LNCS 2528), which makes
// J. Q. Walker II's algorithm (1990) linear: subtrees are placed left to right
// as close as their contours allow, threads link the contours, and when a
// subtree is pushed right the smaller subtrees between it and the one it
// collided with are spread evenly. Both walks are loops over a depth-first
// numbering built with an explicit stack (bottom-up, then top-down), without
// recursion.
//
// Aesthetics kept: nodes of a level never overlap (neighbours are at least
// separation(left, right) apart), a parent is centred over its first and last
// child, isomorphic subtrees are drawn identically and a mirrored tree is drawn
// mirrored. With unit nodes, siblingGap = 0 and cousinGap = 1 the x positions
// are those of the usual tidy-tree libraries' default (separation 1 for
// siblings, 2 for cousins).
//
// Names. A node's name, when given, lies beside the node along the level
// axis: a leaf's on its deeper side and, as innerNames says, an inner node's
// there too or on the side of its parent. Turned so that levels run left to
// right, leaves are named to the right of their node and inner nodes (with
// innerNames = TowardsParent) to the left, as tidy trees with names are
// drawn. The node then takes at least the name's thickness along its level,
// and the gap between two levels holds the deeper names of the one and the
// names towards the parent of the other: no two names of one level overlap,
// nor a name and a node.
//
// Coordinates: the root is at (0, 0) and y grows upward, so deeper levels have
// smaller y. Level d is at distance (h[d-1] + h[d]) / 2 + levelGap below level
// d-1, h[d] being the tallest node of the level (with names: the largest
// half height plus deeper name of level d-1, plus the largest half height
// plus name towards the parent of d); with evenLevels, at the largest of
// those distances.
#pragma once

#include "PlainTree.h"

#include <functional>
#include <vector>

#include "core/HugePageAllocator.h"

namespace mrv {

struct ImprovedWalkerOptions {
  // Built-in separation of horizontal neighbours:
  //   (width[left] + width[right]) / 2 + (siblings ? siblingGap : cousinGap),
  // a named node being at least nameThickness wide.
  double siblingGap = 0.5;
  double cousinGap = 1.0;
  double levelGap = 1.0;
  // Off: every node counts as 1 x 1 whatever tree.width / tree.height say.
  bool useNodeSizes = true;
  // Per node, the length of its name (scene units, 0 for none); empty: no
  // names. nameThickness is every name's extent across its length.
  std::vector<float> nameLength;
  double nameThickness = 0.0;
  double nameGap = 0.25;
  enum class InnerNames { Deeper, TowardsParent };
  InnerNames innerNames = InnerNames::Deeper;
  // Every level as far from the next as the two levels that need the most
  // room, as tidy trees drawn to a size are: a level of many children then
  // fans out from its parent over as much room as any other.
  bool evenLevels = false;
  // When set, replaces the built-in separation (it gets the left and the
  // right node's index and must return a positive distance between centres).
  std::function<double(uint32_t left, uint32_t right)> separation;
};

namespace detail {
// Working state of one node during the walks, stored in depth-first order so
// that the contours of a subtree lie in one block of memory: walking them
// stays in cache for all but the largest subtrees. Indices in here are
// depth-first numbers.
struct alignas(16) WalkerNode {
  double prelim, mod;
  uint32_t thread, ancestor, number, parent, firstChild, lastChild, nextSibling;
  float width;
};
// 64 bytes a node: a million-node tree's workspace is best on huge pages,
// both to fault it in and to walk it.
using WalkerWorkspace = std::vector<WalkerNode, HugePageAllocator<WalkerNode>>;
}  // namespace detail

struct ImprovedWalkerResult {
  std::vector<double> x, y;  // indexed by PlainTree node
  // Not part of the answer: kept so that laying out again allocates nothing.
  detail::WalkerWorkspace workspace;
  std::vector<uint32_t> workspaceOrigin;  // PlainTree node of each workspace entry
};

// Throws std::invalid_argument when the tree's arrays are inconsistent. The
// second form writes into `out`, reusing its storage.
ImprovedWalkerResult improvedWalker(const PlainTree& tree,
                                    const ImprovedWalkerOptions& options = {});
void improvedWalker(const PlainTree& tree, const ImprovedWalkerOptions& options,
                    ImprovedWalkerResult& out);

}  // namespace mrv
