// What the window makes stand out in the picture, painted over what the
// graph composite drew: the nodes a search matched, with the rest of the
// picture dimmed and the current match ringed, and the selected nodes (the
// drawn graph's "viewSelection"), outlined. Elements too small to see get a
// marker of a few pixels so that a match on a million-node picture shows.
#pragma once

#include <vector>

#include "../core/Node.h"

class QPainter;

namespace mrv {

struct RenderFrame;

struct SceneEmphasis {
  // While true the picture outside the matches is dimmed, even when nothing
  // matched (the search found nothing, and the picture says so).
  bool searching = false;
  std::vector<node> matches;
  node current;
};

// Paints the emphasis and the selection of `frame`'s graph on `painter`,
// whose device is the frame's viewport.
void paintEmphasis(QPainter& painter, const RenderFrame& frame, const SceneEmphasis& emphasis);

}  // namespace mrv
