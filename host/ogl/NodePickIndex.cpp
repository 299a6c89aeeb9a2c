#include "NodePickIndex.h"

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "ElementPicker.h"
#include "NodeProjection.h"
#include "Parallelism.h"
#include "RadixSort.h"

namespace mrv {

namespace {

// A box meeting more cells than this goes to the list every pick reads:
// a few large boxes there cost less than copies of them in every cell.
constexpr uint64_t LargeCells = 64;
// A pick whose tolerance spans more cells than this (a picture seen from
// far) reads the whole drawing order instead.
constexpr uint64_t QueryCellLimit = 1024;
constexpr size_t ParallelThreshold = 16384;

bool finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

struct Placed {
  float a = 0, b = 0, c = 0, d = 0;
  float z = 0, halfArea = 0;
  bool outlined = false, valid = false;
};

Placed place(const VisualProperties& p, node n) {
  Placed r;
  const Coord c = p.position(n);
  r.z = c.z;
  if (p.nodeShape(n) == NodeShape::Polygon && !p.nodePolygon(n).empty()) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Coord& q : p.nodePolygon(n)) {
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    r.a = x0, r.b = y0, r.c = x1, r.d = y1;
    r.outlined = true;
    r.halfArea = float((double(x1) - x0) / 2) * float((double(y1) - y0) / 2);
  } else {
    const Size s = p.nodeSize(n);
    r.a = c.x, r.b = c.y, r.c = std::fabs(s.x), r.d = std::fabs(s.y);
    r.halfArea = float(r.c * 0.5) * float(r.d * 0.5);
  }
  r.valid = finite(r.a, r.b, r.c, r.d) && std::isfinite(r.z);
  return r;
}

// The renderer's order: increasing depth, then larger first; the stable
// sort keeps graph order among equals.
uint64_t drawOrderKey(const Placed& p) {
  return (uint64_t(orderableBits(p.z)) << 32) | uint64_t(~orderableBits(p.halfArea));
}

}  // namespace

void NodePickIndex::clear() {
  built_ = false;
  entries_.clear();
  cellStart_.clear();
  cellRanks_.clear();
  large_.clear();
  columns_ = rows_ = 0;
}

void NodePickIndex::build(const Graph& graph) {
  clear();
  const VisualProperties p = VisualProperties::of(graph);
  const std::vector<node>& nodes = graph.nodes();
  const long count = long(nodes.size());
  std::vector<Placed> placed(nodes.size());
  std::vector<uint64_t> keys(nodes.size());
#pragma omp parallel for schedule(static) num_threads(renderThreads(nodes.size(), ParallelThreshold))
  for (long i = 0; i < count; ++i) {
    placed[size_t(i)] = place(p, nodes[size_t(i)]);
    keys[size_t(i)] = drawOrderKey(placed[size_t(i)]);
  }
  const std::vector<uint32_t> order = stableOrderByKey(keys);
  entries_.reserve(order.size());
  for (uint32_t i : order) {
    const Placed& q = placed[i];
    if (q.valid) entries_.push_back({q.a, q.b, q.c, q.d, nodes[i], q.outlined});
  }
  buildGrid();
  built_ = true;
}

NodePickIndex::SceneBox NodePickIndex::sceneBox(const Entry& e) const {
  if (e.outlined) return {e.a, e.b, e.c, e.d};
  return {e.a - e.c * 0.5, e.b - e.d * 0.5, e.a + e.c * 0.5, e.b + e.d * 0.5};
}

void NodePickIndex::cellRange(const SceneBox& box, uint32_t& c0, uint32_t& r0, uint32_t& c1,
                              uint32_t& r1) const {
  auto cell = [this](double v, double origin, uint32_t cells) {
    const double k = std::floor((v - origin) / cellSize_);
    return uint32_t(std::clamp(k, 0.0, double(cells - 1)));
  };
  c0 = cell(box.x0, originX_, columns_), c1 = cell(box.x1, originX_, columns_);
  r0 = cell(box.y0, originY_, rows_), r1 = cell(box.y1, originY_, rows_);
}

void NodePickIndex::buildGrid() {
  if (entries_.empty()) return;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Entry& e : entries_) {
    const SceneBox b = sceneBox(e);
    x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
  }
  const double width = x1 - x0, height = y1 - y0;
  const double cells = std::clamp(double(entries_.size()) / 2, 1.0, double(1u << 22));
  if (width > 0 && height > 0)
    cellSize_ = std::sqrt(width * height / cells);
  else
    cellSize_ = std::max({width, height, 1e-9}) / cells;
  // A very flat picture would otherwise get more cells along its length
  // than it has nodes.
  cellSize_ = std::max(cellSize_, std::max(width, height) / (1u << 22));
  originX_ = x0, originY_ = y0;
  columns_ = uint32_t(std::clamp(std::ceil(width / cellSize_), 1.0, double(1u << 22)));
  rows_ = uint32_t(std::clamp(std::ceil(height / cellSize_), 1.0, double(1u << 22)));

  // Each box's cells once, in parallel; the counting and filling passes
  // then only read them.
  struct Cells {
    uint32_t c0, r0, c1, r1;
    bool large() const { return uint64_t(c1 - c0 + 1) * (r1 - r0 + 1) > LargeCells; }
  };
  std::vector<Cells> spans(entries_.size());
  const long count = long(entries_.size());
#pragma omp parallel for schedule(static) num_threads(renderThreads(entries_.size(), ParallelThreshold))
  for (long k = 0; k < count; ++k) {
    Cells& c = spans[size_t(k)];
    cellRange(sceneBox(entries_[size_t(k)]), c.c0, c.r0, c.c1, c.r1);
  }
  cellStart_.assign(uint64_t(columns_) * rows_ + 1, 0);
  for (const Cells& c : spans) {
    if (c.large()) continue;
    for (uint32_t r = c.r0; r <= c.r1; ++r)
      for (uint32_t col = c.c0; col <= c.c1; ++col) ++cellStart_[uint64_t(r) * columns_ + col + 1];
  }
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  cellRanks_.resize(cellStart_.back());
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  // Highest rank first in every list.
  for (size_t k = entries_.size(); k-- > 0;) {
    const Cells& c = spans[k];
    if (c.large()) {
      large_.push_back(uint32_t(k));
      continue;
    }
    for (uint32_t r = c.r0; r <= c.r1; ++r)
      for (uint32_t col = c.c0; col <= c.c1; ++col) cellRanks_[fill[uint64_t(r) * columns_ + col]++] = uint32_t(k);
  }
}

bool NodePickIndex::holds(const RenderFrame& frame, uint32_t rank, double px, double py) const {
  const Entry& e = entries_[rank];
  const double zoom = frame.mapping.zoom();
  NodeBox box;
  box.n = e.n;
  box.shape = uint8_t(frame.properties.nodeShape(e.n));
  if (e.outlined) {
    const Point2 low = frame.mapping.map(Coord(e.a, e.b, 0)), high = frame.mapping.map(Coord(e.c, e.d, 0));
    const double sx0 = low.x, sx1 = high.x, sy0 = high.y, sy1 = low.y;
    box.cx = float((sx0 + sx1) / 2), box.cy = float((sy0 + sy1) / 2);
    box.hw = float((sx1 - sx0) / 2), box.hh = float((sy1 - sy0) / 2);
  } else {
    const Point2 centre = frame.mapping.map(Coord(e.a, e.b, 0));
    box.cx = float(centre.x), box.cy = float(centre.y);
    box.hw = float(double(e.c) * 0.5 * zoom), box.hh = float(double(e.d) * 0.5 * zoom);
  }
  return nodeHolds(frame, box, px, py);
}

node NodePickIndex::pick(const RenderFrame& frame, double px, double py) const {
  if (entries_.empty()) return node();
  const double zoom = frame.mapping.zoom();
  // The scene point under the pixel, by the inverse of the frame's mapping.
  const Point2 origin = frame.mapping.map(Coord(0, 0, 0));
  const double sx = (px - origin.x) / zoom, sy = (origin.y - py) / zoom;
  // The tolerance, and a little more for the float rounding of the boxes.
  const double reach = (PickTolerance + 1) / zoom;
  const SceneBox query{sx - reach, sy - reach, sx + reach, sy + reach};
  long best = -1;
  uint32_t c0, r0, c1, r1;
  cellRange(query, c0, r0, c1, r1);
  if (uint64_t(c1 - c0 + 1) * (r1 - r0 + 1) > QueryCellLimit) {
    for (size_t k = entries_.size(); k-- > 0;)
      if (holds(frame, uint32_t(k), px, py)) return entries_[k].n;
    return node();
  }
  // A box within reach of the point meets one of the query's cells: both
  // ranges come from the same clamped cell function.
  for (uint32_t r = r0; r <= r1; ++r)
    for (uint32_t c = c0; c <= c1; ++c) {
      const uint64_t cell = uint64_t(r) * columns_ + c;
      for (uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
        const uint32_t rank = cellRanks_[i];
        if (long(rank) <= best) break;
        if (holds(frame, rank, px, py)) {
          best = rank;
          break;
        }
      }
    }
  for (uint32_t rank : large_) {
    if (long(rank) <= best) break;
    if (holds(frame, rank, px, py)) {
      best = rank;
      break;
    }
  }
  return best >= 0 ? entries_[size_t(best)].n : node();
}

}  // namespace mrv
