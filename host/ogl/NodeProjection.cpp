#include "NodeProjection.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "LabelWidthBound.h"
#include "Parallelism.h"
#include "RadixSort.h"

namespace mrv {

namespace {

// Below this many nodes a parallel region costs more than it saves.
constexpr size_t ParallelThreshold = 8192;

void boundOutline(const RenderFrame& frame, const std::vector<Coord>& outline, NodeBox& b) {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Coord& q : outline) {
    const Point2 sq = frame.mapping.map(q);
    x0 = std::min(x0, sq.x), x1 = std::max(x1, sq.x);
    y0 = std::min(y0, sq.y), y1 = std::max(y1, sq.y);
  }
  b.cx = float((x0 + x1) / 2), b.cy = float((y0 + y1) / 2);
  b.hw = float((x1 - x0) / 2), b.hh = float((y1 - y0) / 2);
}

NodeBox placeOf(const RenderFrame& frame, node n) {
  const VisualProperties& p = frame.properties;
  const Coord c = p.position(n);
  const Size s = p.nodeSize(n);
  const Point2 sc = frame.mapping.map(c);
  NodeBox b;
  b.n = n;
  b.cx = float(sc.x);
  b.cy = float(sc.y);
  b.hw = float(std::fabs(s.x) * 0.5 * frame.mapping.zoom());
  b.hh = float(std::fabs(s.y) * 0.5 * frame.mapping.zoom());
  b.z = c.z;
  b.shape = uint8_t(p.nodeShape(n));
  b.flags = 0;
  if (b.shape == NodeShape::Polygon) {
    const std::vector<Coord>& outline = p.nodePolygon(n);
    if (!outline.empty()) {
      boundOutline(frame, outline, b);
      b.flags |= NodeBox::Outlined;
    }
  }
  return b;
}

void describe(const RenderFrame& frame, const LabelWidthBound* labels, NodeBox& b) {
  const VisualProperties& p = frame.properties;
  const node n = b.n;
  b.fill = p.nodeColor(n);
  b.border = p.nodeBorderColor(n);
  b.borderWidth = float(p.nodeBorderWidth(n));
  b.fontSize = uint16_t(std::min(p.nodeFontSize(n), 4096));
  b.labelBound = 0;
  if (p.texture != nullptr && !p.nodeTexture(n).empty()) b.flags |= NodeBox::Textured;
  if (labels == nullptr || p.label == nullptr) return;
  const std::string& text = p.nodeLabel(n);
  if (text.empty()) return;
  b.flags |= NodeBox::Labelled;
  b.labelBound = labels->perPixel(text);
  if (!p.nodeLabelPath(n).empty()) b.flags |= NodeBox::LabelOnPath;
}

}  // namespace

std::vector<NodeBox> projectNodes(const RenderFrame& frame, bool cull, const LabelWidthBound* labels) {
  const std::vector<node>& nodes = frame.graph.nodes();
  const long count = long(nodes.size());
  const int threads = renderThreads(size_t(count), ParallelThreshold);
  std::vector<std::vector<NodeBox>> parts(threads);
  // A static schedule hands each thread one contiguous block in thread order,
  // so concatenating the parts keeps graph order.
#pragma omp parallel num_threads(threads)
  {
    std::vector<NodeBox>& out = parts[omp_get_thread_num()];
    out.reserve(size_t(count) / threads + 1);
#pragma omp for schedule(static)
    for (long i = 0; i < count; ++i) {
      NodeBox b = placeOf(frame, nodes[i]);
      if (cull && !meetsViewport(b.x0(), b.y0(), b.x1(), b.y1(), frame.width, frame.height)) continue;
      describe(frame, labels, b);
      out.push_back(b);
    }
  }
  if (threads == 1) return std::move(parts[0]);
  size_t total = 0;
  for (const auto& part : parts) total += part.size();
  std::vector<NodeBox> boxes;
  boxes.reserve(total);
  for (const auto& part : parts) boxes.insert(boxes.end(), part.begin(), part.end());
  return boxes;
}

std::vector<NodeBox> inDrawOrder(const std::vector<NodeBox>& boxes) {
  const long count = long(boxes.size());
  const int threads = renderThreads(size_t(count), ParallelThreshold);
  std::vector<uint64_t> keys(boxes.size());
#pragma omp parallel for schedule(static) num_threads(threads)
  for (long i = 0; i < count; ++i)
    keys[i] = (uint64_t(orderableBits(boxes[i].z)) << 32) | uint64_t(~orderableBits(boxes[i].area()));
  const std::vector<uint32_t> order = stableOrderByKey(keys);
  std::vector<NodeBox> sorted(boxes.size());
#pragma omp parallel for schedule(static) num_threads(threads)
  for (long i = 0; i < count; ++i) sorted[i] = boxes[order[i]];
  return sorted;
}

}  // namespace mrv
