#include "NodeProjection.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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
  const std::string text = p.nodeLabel(n);
  if (text.empty()) return;
  b.flags |= NodeBox::Labelled;
  b.labelBound = labels->perPixel(text);
  if (!p.nodeLabelPath(n).empty()) b.flags |= NodeBox::LabelOnPath;
}

// Increasing z, then larger first; the sort keeps graph order among equals.
uint64_t drawOrderKey(const NodeBox& b) {
  return (uint64_t(orderableBits(b.z)) << 32) | uint64_t(~orderableBits(b.area()));
}

}  // namespace

const std::vector<NodeBox>& NodeProjector::inDrawOrder(const RenderFrame& frame, bool cull,
                                                       const LabelWidthBound* labels) {
  keepVisible(frame, cull);
  boxesInOrder(frame, labels, sorter_.order(keys_));
  return sorted_;
}

void NodeProjector::keepVisible(const RenderFrame& frame, bool cull) {
  const std::vector<node>& nodes = frame.graph.nodes();
  const size_t count = nodes.size();
  const int threads = renderThreads(count, ParallelThreshold);
  visible_.resize(count);
  keys_.resize(count);
  kept_.assign(size_t(threads), 0);
  std::vector<size_t> blockStarts(size_t(threads) + 1, count);
#pragma omp parallel num_threads(threads)
  {
    // Each thread fills the front of its own block; the blocks are then
    // closed up in order, which keeps graph order. The team may be smaller
    // than asked for.
    const size_t team = size_t(omp_get_num_threads()), t = size_t(omp_get_thread_num());
    const size_t begin = count * t / team, end = count * (t + 1) / team;
    blockStarts[t] = begin;
    size_t kept = begin;
    for (size_t i = begin; i < end; ++i) {
      const NodeBox b = placeOf(frame, nodes[i]);
      if (cull && !meetsViewport(b.x0(), b.y0(), b.x1(), b.y1(), frame.width, frame.height)) continue;
      visible_[kept] = uint32_t(i);
      keys_[kept] = drawOrderKey(b);
      ++kept;
    }
    kept_[t] = kept - begin;
  }
  size_t total = 0;
  for (size_t t = 0; t < kept_.size(); ++t) {
    const size_t from = blockStarts[t];
    if (from >= count) continue;
    std::memmove(visible_.data() + total, visible_.data() + from, kept_[t] * sizeof(uint32_t));
    std::memmove(keys_.data() + total, keys_.data() + from, kept_[t] * sizeof(uint64_t));
    total += kept_[t];
  }
  visible_.resize(total);
  keys_.resize(total);
}

void NodeProjector::boxesInOrder(const RenderFrame& frame, const LabelWidthBound* labels,
                                 const std::vector<uint32_t>& order) {
  const std::vector<node>& nodes = frame.graph.nodes();
  const long count = long(order.size());
  const int threads = renderThreads(order.size(), ParallelThreshold);
  sorted_.resize(order.size());
  drawPlace_.resize(order.size());
#pragma omp parallel for schedule(static) num_threads(threads)
  for (long i = 0; i < count; ++i) drawPlace_[order[size_t(i)]] = uint32_t(i);
  // In graph order, so that the dozen property arrays a box is made from are
  // read front to back; each box is then written to its place in drawing
  // order, where a store that misses the cache does not hold the loop up.
#pragma omp parallel for schedule(static) num_threads(threads)
  for (long i = 0; i < count; ++i) {
    NodeBox b = placeOf(frame, nodes[visible_[size_t(i)]]);
    describe(frame, labels, b);
    sorted_[drawPlace_[size_t(i)]] = b;
  }
}

}  // namespace mrv
