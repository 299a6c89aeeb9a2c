// The links of a tree drawn as nodes and links (core/LaidOutTree.h), drawn
// faint beneath the nodes and the graph's own edges, as d3's tidy and radial
// trees draw theirs. The view that built the hierarchy removes its edges once
// the tree is laid out, and a tidy or radial tree without them is a cloud of
// dots. A parent and child that an edge of the graph already joins (a tree
// read from the graph's own edges) get no second line, and a link to a node
// the graph no longer holds (a root the view made and removed) none at all.
#pragma once

#include "../core/Color.h"
#include "EdgeGeometry.h"
#include "RenderFrame.h"

namespace mrv {

class HierarchyLinks {
 public:
  // Fills `paths` (storage reused) with the links of the frame's tree
  // (frame.tree) that meet the viewport; false, with `paths` empty, when
  // the tree is not drawn with links.
  static bool build(const RenderFrame& frame, EdgePaths& paths);
  // The colour of the links over `background`: a grey a little darker or
  // lighter, translucent so that bundles of links show.
  static Color colourOver(const Color& background);
};

}  // namespace mrv
