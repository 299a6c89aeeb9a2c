// The tree a layout placed, kept on the graph it ran on.
//
// A view may remove the edges it made for its hierarchy once the tree is
// laid out, so the drawn graph no longer says which node hangs under which.
// Whoever needs that afterwards (edge bundling along the tree, exporting the
// tree, a breadcrumb trail, the renderer drawing the tree's links and
// placing its names) reads it here instead of guessing from geometry.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Node.h"

namespace mrv {

class Graph;

struct LaidOutTree {
  static constexpr uint32_t NoParent = 0xFFFFFFFFu;
  // How the drawing shows who hangs under whom.
  enum class Drawing : uint8_t {
    // Each subtree inside its parent's shape (nested circles): no links.
    Nested,
    // Cells that tile their parent's cell (tree maps, a sunburst): no links,
    // and the drawing is meant to fill its frame.
    SpaceFilling,
    // Nodes as points, each level a column right of its parent's: links
    // from parent to child, and names beside the nodes, level.
    LinksLeftToRight,
    // Nodes as points on rings around `centre`: links from parent to child,
    // and names along the rays.
    LinksRadial,
  };
  Drawing drawing = Drawing::Nested;
  // The radial drawing's centre, in the layout's coordinates.
  float centreX = 0, centreY = 0;
  // The tree's nodes breadth-first from the root (index 0), children in
  // drawing order, so a parent always comes before its children.
  std::vector<node> nodeOf;
  // Index into nodeOf of each node's parent; NoParent for the root.
  std::vector<uint32_t> parent;
};

inline bool drawsLinks(LaidOutTree::Drawing d) {
  return d == LaidOutTree::Drawing::LinksLeftToRight || d == LaidOutTree::Drawing::LinksRadial;
}

// The graph attribute that holds the record.
inline const char* const LaidOutTreeAttribute = "laidOutTree";

// Keeps `tree` on `graph`, replacing an earlier record.
void recordLaidOutTree(Graph* graph, std::shared_ptr<const LaidOutTree> tree);

// The record of `graph` itself, else of the first graph of its hierarchy
// (its root, then the subgraphs breadth-first) that has one; null if none.
std::shared_ptr<const LaidOutTree> findLaidOutTree(const Graph* graph);

}  // namespace mrv
