#include "GlGraphComposite.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "EdgeGeometry.h"
#include "EdgeRenderer.h"
#include "ElementPicker.h"
#include "LabelRenderer.h"
#include "NodeProjection.h"
#include "NodeRenderer.h"
#include "PixelCanvas.h"
#include "RenderFrame.h"

namespace mrv {

namespace {

struct BoxAccumulator {
  Vec3f min{INFINITY, INFINITY, INFINITY}, max{-INFINITY, -INFINITY, -INFINITY};
  bool empty = true;
  void add(const Coord& c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return;
    for (int i = 0; i < 3; ++i) {
      min[i] = std::min(min[i], c[i]);
      max[i] = std::max(max[i], c[i]);
    }
    empty = false;
  }
};

void addNodeExtent(BoxAccumulator& box, const VisualProperties& p, node n) {
  if (p.nodeShape(n) == NodeShape::Polygon && !p.nodePolygon(n).empty()) {
    for (const Coord& c : p.nodePolygon(n)) box.add(c);
    return;
  }
  const Coord c = p.position(n);
  const Size s = p.nodeSize(n);
  const Vec3f half(std::fabs(s.x) / 2, std::fabs(s.y) / 2, std::fabs(s.z) / 2);
  box.add(c - half);
  box.add(c + half);
}

}  // namespace

GlGraphComposite::GlGraphComposite(Graph* graph) : graph_(graph) {}

GlGraphComposite::~GlGraphComposite() = default;

void GlGraphComposite::draw(QPainter& painter, const Camera& camera) const {
  if (graph_ == nullptr) return;
  const RenderFrame frame(*graph_, camera, parameters_);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, parameters_.isAntialiased());
  PixelCanvas canvasStorage;
  PixelCanvas* canvas = PixelCanvas::ofPainter(painter, canvasStorage) ? &canvasStorage : nullptr;
  LabelRenderer labels(frame, painter);
  const bool withLabels = parameters_.isViewNodeLabel() && frame.properties.label != nullptr;
  const std::vector<NodeBox> boxes = inDrawOrder(projectNodes(frame, true, withLabels ? &labels.widthBound() : nullptr));
  if (parameters_.isDisplayEdges()) drawEdgePaths(buildEdgePaths(frame), painter, canvas, parameters_.isAntialiased());
  if (parameters_.isDisplayNodes()) NodeRenderer(frame, painter, canvas).draw(boxes);
  if (withLabels) labels.draw(boxes);
  painter.restore();
}

void GlGraphComposite::boundingBox(Vec3f& min, Vec3f& max) const {
  BoxAccumulator box;
  if (graph_ != nullptr) {
    const VisualProperties p = VisualProperties::of(*graph_);
    for (node n : graph_->nodes()) addNodeExtent(box, p, n);
    if (p.layout != nullptr)
      for (edge e : graph_->edges())
        for (const Coord& bend : p.bends(e)) box.add(bend);
  }
  if (box.empty) {
    min = max = Vec3f();
    return;
  }
  min = box.min;
  max = box.max;
}

bool GlGraphComposite::pick(const Camera& camera, double px, double py, node& n, edge& e) const {
  n = node();
  e = edge();
  if (graph_ == nullptr) return false;
  const RenderFrame frame(*graph_, camera, parameters_);
  if (parameters_.isDisplayNodes()) {
    n = pickNode(frame, inDrawOrder(projectNodes(frame)), px, py);
    if (n.isValid()) return true;
  }
  if (parameters_.isDisplayEdges()) e = pickEdge(frame, buildEdgePaths(frame), px, py);
  return e.isValid();
}

}  // namespace mrv
