/*
 * Paints one graph, measures its extent and finds the element under a pixel. Painting and picking
 * both project the nodes and build the edge paths through a RenderFrame made from the same
 * parameters, so an element kind that is switched off is neither drawn nor picked. Edges are
 * painted first, then nodes, then labels; picking asks the nodes before the edges to match. The
 * large arrays are borrowed for the length of a call, and they and their flag are all that these
 * const methods change in the composite.
 */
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
#include "Parallelism.h"
#include "PixelCanvas.h"
#include "RenderFrame.h"
#include "CellNesting.h"

namespace mrv {

namespace {

// Starts inside out, so the first finite point sets both corners: adding (2, 0, 0) and then (5, 1,
// 0) leaves min (2, 0, 0) and max (5, 1, 0). While `empty` is true the corners are still infinite
// and must not be used.
struct BoxAccumulator {
  Vec3f min{INFINITY, INFINITY, INFINITY}, max{-INFINITY, -INFINITY, -INFINITY};
  bool empty = true;
  void add(const Coord& c) {
    // One NaN or infinite coordinate drops the whole point; an infinite one would stretch the box
    // without end.
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return;
    for (int i = 0; i < 3; ++i) {
      min[i] = std::min(min[i], c[i]);
      max[i] = std::max(max[i], c[i]);
    }
    empty = false;
  }
};

void addNodeExtent(BoxAccumulator& box, const VisualProperties& p, node n) {
  // A polygon's points are taken as they stand, without position or size; a polygon node that has
  // no points falls back to the box of its size.
  if (p.nodeShape(n) == NodeShape::Polygon && !p.nodePolygon(n).empty()) {
    for (const Coord& c : p.nodePolygon(n)) box.add(c);
    return;
  }
  const Coord c = p.position(n);
  const Size s = p.nodeSize(n);
  // The sign of a size does not matter: a width of 4 or -4 at x = 10 spans 8 to 12.
  const Vec3f half(std::fabs(s.x) / 2, std::fabs(s.y) / 2, std::fabs(s.z) / 2);
  box.add(c - half);
  box.add(c + half);
}

void merge(BoxAccumulator& into, const BoxAccumulator& part) {
  if (part.empty) return;
  into.add(part.min);
  into.add(part.max);
}

// The nodes' extents, in parallel chunks on large graphs (a view centres
// itself on a million nodes after every rebuild).
BoxAccumulator nodesBox(const VisualProperties& p, const std::vector<node>& nodes) {
  const int threads = renderThreads(nodes.size(), 65536);
  // One box per chunk, written by that chunk alone, so the loop needs no lock; the boxes are
  // merged after it.
  std::vector<BoxAccumulator> parts(threads);
#pragma omp parallel for schedule(static) num_threads(threads)
  for (int t = 0; t < threads; ++t) {
    // Each chunk ends where the next begins, so no node is missed or counted twice: 10 nodes on 3
    // threads give 0-3, 3-6 and 6-10.
    const size_t begin = nodes.size() * t / threads, end = nodes.size() * (t + 1) / threads;
    for (size_t i = begin; i < end; ++i) addNodeExtent(parts[t], p, nodes[i]);
  }
  BoxAccumulator box;
  for (const BoxAccumulator& part : parts) merge(box, part);
  return box;
}

}  // namespace

// Everything a frame allocates in proportion to the graph, kept for the next
// frame: fresh memory of that size would be cleared page by page by the
// kernel every frame, which cost more than a million-node frame's sorting.
struct FrameBuffers {
  NodeProjector nodes;
  EdgePaths edges;
  std::vector<EdgeInBand> edgesInBands;
  std::vector<uint32_t> nodesInBands;
};

// A flag rather than a mutex: a nested call on the same thread (a pick from
// inside a paint) must find the buffers taken, not deadlock.
class GlGraphComposite::BorrowedBuffers {
 public:
  explicit BorrowedBuffers(const GlGraphComposite& owner) : owner_(owner) {
    // The exchange returns the old flag, so of several calls only the one that finds it false gets
    // the shared buffers, which are created on first use.
    if (!owner.buffersInUse_.exchange(true)) {
      borrowed_ = true;
      if (!owner.buffers_) owner.buffers_ = std::make_unique<FrameBuffers>();
      buffers_ = owner.buffers_.get();
    } else {
      own_ = std::make_unique<FrameBuffers>();
      buffers_ = own_.get();
    }
  }
  ~BorrowedBuffers() {
    // A call that worked with its own arrays must leave the flag alone, or it would release
    // buffers the outer call is still using.
    if (borrowed_) owner_.buffersInUse_.store(false);
  }
  BorrowedBuffers(const BorrowedBuffers&) = delete;
  BorrowedBuffers& operator=(const BorrowedBuffers&) = delete;
  FrameBuffers* operator->() const { return buffers_; }

 private:
  const GlGraphComposite& owner_;
  bool borrowed_ = false;
  std::unique_ptr<FrameBuffers> own_;
  FrameBuffers* buffers_ = nullptr;
};

GlGraphComposite::GlGraphComposite(Graph* graph) : graph_(graph) {}

// Defined here because the header only declares FrameBuffers, and the unique_ptr needs the
// complete type to delete it.
GlGraphComposite::~GlGraphComposite() = default;

void GlGraphComposite::draw(QPainter& painter, const Camera& camera) const {
  if (graph_ == nullptr) return;
  RenderFrame frame(*graph_, camera, parameters_);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, parameters_.isAntialiased());
  PixelCanvas canvasStorage;
  PixelCanvas* canvas = PixelCanvas::ofPainter(painter, canvasStorage) ? &canvasStorage : nullptr;
  LabelRenderer labels(frame, painter);
  const bool withLabels = parameters_.isViewNodeLabel() && frame.properties.label != nullptr;
  // Held until the draw returns, since the edge paths and band arrays used below live in it.
  const BorrowedBuffers buffers(*this);
  const std::vector<NodeBox>& boxes =
      buffers->nodes.inDrawOrder(frame, true, withLabels ? &labels.widthBound() : nullptr);
  CellNesting nesting;
  nesting.measure(frame, boxes, [this](Vec3f& min, Vec3f& max) { nodesBoundingBox(min, max); });
  // The frame keeps a bare pointer to this local, so it is set before the edges and nodes are
  // drawn and must not outlive this call.
  frame.nesting = &nesting;
  if (parameters_.isDisplayEdges()) {
    buildEdgePaths(frame, buffers->edges);
    drawEdgePaths(buffers->edges, painter, canvas, parameters_.isAntialiased(), buffers->edgesInBands);
  }
  if (parameters_.isDisplayNodes()) NodeRenderer(frame, painter, canvas, buffers->nodesInBands).draw(boxes);
  if (withLabels) labels.draw(boxes);
  painter.restore();
}

void GlGraphComposite::nodesBoundingBox(Vec3f& min, Vec3f& max) const {
  BoxAccumulator box;
  if (graph_ != nullptr) box = nodesBox(VisualProperties::of(*graph_), graph_->nodes());
  // Without a finite point both corners are a default Vec3f, so the infinities never reach the
  // caller.
  min = box.empty ? Vec3f() : box.min;
  max = box.empty ? Vec3f() : box.max;
}

void GlGraphComposite::boundingBox(Vec3f& min, Vec3f& max) const {
  BoxAccumulator box;
  if (graph_ != nullptr) {
    const VisualProperties p = VisualProperties::of(*graph_);
    box = nodesBox(p, graph_->nodes());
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
  // Cleared first, so that a miss leaves no stale element; on return at most one of the two is
  // valid.
  n = node();
  e = edge();
  if (graph_ == nullptr) return false;
  const RenderFrame frame(*graph_, camera, parameters_);
  const BorrowedBuffers buffers(*this);
  if (parameters_.isDisplayNodes()) {
    n = pickNode(frame, buffers->nodes.inDrawOrder(frame), px, py);
    // A node hit ends the search before any edge path is built.
    if (n.isValid()) return true;
  }
  if (parameters_.isDisplayEdges()) {
    buildEdgePaths(frame, buffers->edges);
    e = pickEdge(frame, buffers->edges, px, py);
  }
  return e.isValid();
}

}  // namespace mrv
