#include "DrawingFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "../core/Graph.h"
#include "../core/LaidOutTree.h"
#include "GlGraphComposite.h"
#include "LabelText.h"
#include "VisualProperties.h"

namespace mrv {

namespace {

// The size a name beside a node is drawn at when there is room, and the gap
// between it and its node, pixels (LabelRenderer, BesideLabels).
constexpr double BesideNamePixels = 9;
constexpr double BesideGapPixels = 3;
// Names never take more than this share of the width together.
constexpr double MostNameShare = 0.4;

struct NameRoom {
  double left = 0, right = 0;  // pixels
};

// The longest names at the drawing's first and last levels, as drawn beside
// their nodes: to the left of the first level's, to the right of the last's.
NameRoom nameRoomOf(const Graph& graph, const Vec3f& min, const Vec3f& max) {
  const VisualProperties p = VisualProperties::of(graph);
  NameRoom room;
  if (p.label == nullptr || p.layout == nullptr) return room;
  LabelText text;
  const LabelWidthBound& bound = text.widthBound();
  double firstX = INFINITY, lastX = -INFINITY;
  for (node n : graph.nodes()) {
    const double x = p.position(n).x;
    firstX = std::min(firstX, x), lastX = std::max(lastX, x);
  }
  const double tolerance = 1e-4 * std::max(1.0, double(max.x) - min.x);
  double firstLongest = 0, lastLongest = 0;
  for (node n : graph.nodes()) {
    const double x = p.position(n).x;
    if (x > firstX + tolerance && x < lastX - tolerance) continue;
    const double width = bound.perPixel(p.nodeLabel(n));
    if (x <= firstX + tolerance) firstLongest = std::max(firstLongest, width);
    if (x >= lastX - tolerance) lastLongest = std::max(lastLongest, width);
  }
  if (firstLongest > 0) room.left = firstLongest * BesideNamePixels + BesideGapPixels;
  if (lastLongest > 0) room.right = lastLongest * BesideNamePixels + BesideGapPixels;
  return room;
}

}  // namespace

void fitDrawing(Camera& camera, const GlGraphComposite& composite) {
  Vec3f min, max;
  composite.boundingBox(min, max);
  const Graph* graph = composite.getGraph();
  const std::shared_ptr<const LaidOutTree> tree = graph != nullptr ? findLaidOutTree(graph) : nullptr;
  const LaidOutTree::Drawing drawing = tree != nullptr ? tree->drawing : LaidOutTree::Drawing::Nested;
  if (drawing == LaidOutTree::Drawing::SpaceFilling) {
    camera.fitTo(min, max, FillingMargin);
    return;
  }
  const double width = camera.viewportWidth(), height = camera.viewportHeight();
  NameRoom room;
  if (drawing == LaidOutTree::Drawing::LinksLeftToRight && composite.getRenderingParameters().isViewNodeLabel() &&
      max.x > min.x) {
    room = nameRoomOf(*graph, min, max);
    // In a narrow frame the drawing keeps most of it; the longest names are
    // cut short there anyway.
    const double shrink = room.left + room.right > 0 ? std::min(1.0, MostNameShare * width / (room.left + room.right)) : 1;
    room.left *= shrink, room.right *= shrink;
  }
  // One margin all round, a share of the smaller side: a picture as tall as
  // a tidy tree's leaves need keeps no wide empty bands at its ends.
  const double margin = DrawingMargin * std::min(width, height);
  const double usableWidth = width - 2 * margin - room.left - room.right, usableHeight = height - 2 * margin;
  const double inf = std::numeric_limits<double>::infinity();
  const double zx = max.x > min.x ? usableWidth / (double(max.x) - min.x) : inf;
  const double zy = max.y > min.y ? usableHeight / (double(max.y) - min.y) : inf;
  Vec3f centre = (min + max) * 0.5f;
  camera.setCenter(centre);
  // A box flat in both directions (one point) keeps the zoom it had.
  const double zoom = std::min(zx, zy);
  if (!(zoom < inf)) return;
  camera.setZoom(zoom);
  // Shifted so that the names' room on both sides is centred with the box.
  centre.x += float((room.right - room.left) / 2 / zoom);
  camera.setCenter(centre);
}

}  // namespace mrv
