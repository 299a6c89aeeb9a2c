#include "CellNesting.h"

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "../core/LaidOutTree.h"
#include "../core/Shapes.h"

namespace mrv {

namespace {

// Below this band height (pixels) nobody sees a band, so nobody asks.
constexpr float VisibleBand = 0.5f;
constexpr int CellPixels = 16;

float smallerSide(const NodeBox& b) { return 2 * std::min(b.hw, b.hh); }

// The boxes' centres bucketed by screen cell, as one array per cell range
// (counting sort): cells hold indices into the boxes.
class CentreGrid {
 public:
  // Only boxes deeper than `above` can be held, and only they are kept.
  CentreGrid(const std::vector<NodeBox>& boxes, float above, int width, int height)
      : columns_(std::max(1, (width + CellPixels - 1) / CellPixels)),
        rows_(std::max(1, (height + CellPixels - 1) / CellPixels)),
        starts_(size_t(columns_) * rows_ + 1, 0) {
    std::vector<uint32_t> deeper, cellOf;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (!(boxes[i].z > above)) continue;
      deeper.push_back(uint32_t(i));
      cellOf.push_back(cell(column(boxes[i].cx), row(boxes[i].cy)));
      ++starts_[cellOf.back() + 1];
    }
    for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
    entries_.resize(deeper.size());
    std::vector<uint32_t> next(starts_.begin(), starts_.end() - 1);
    for (size_t k = 0; k < deeper.size(); ++k) entries_[next[cellOf[k]]++] = deeper[k];
  }
  int column(double x) const { return std::clamp(int(std::floor(x / CellPixels)), 0, columns_ - 1); }
  int row(double y) const { return std::clamp(int(std::floor(y / CellPixels)), 0, rows_ - 1); }
  uint32_t cell(int c, int r) const { return uint32_t(r) * columns_ + c; }
  const uint32_t* begin(uint32_t c) const { return entries_.data() + starts_[c]; }
  const uint32_t* end(uint32_t c) const { return entries_.data() + starts_[c + 1]; }

 private:
  int columns_, rows_;
  std::vector<uint32_t> starts_, entries_;
};

bool centreInside(const NodeBox& inner, const NodeBox& outer) {
  return std::fabs(inner.cx - outer.cx) < outer.hw && std::fabs(inner.cy - outer.cy) < outer.hh;
}

// Crossing number of a horizontal ray from (x, y).
bool insideOutline(const std::vector<Point2>& outline, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Point2& a = outline[i];
    const Point2& b = outline[j];
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

bool holdsAny(const RenderFrame& frame, const NodeBox& window, const std::vector<NodeBox>& boxes,
              const CentreGrid& grid) {
  // A polygon's box reaches over its neighbours: its outline decides, made
  // once a centre falls in the box.
  std::vector<Point2> outline;
  const bool polygon = window.shape == NodeShape::Polygon;
  const int c0 = grid.column(window.x0()), c1 = grid.column(window.x1());
  const int r0 = grid.row(window.y0()), r1 = grid.row(window.y1());
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const uint32_t cell = grid.cell(c, r);
      for (const uint32_t* i = grid.begin(cell); i != grid.end(cell); ++i) {
        const NodeBox& other = boxes[*i];
        if (!(other.z > window.z) || !centreInside(other, window)) continue;
        if (!polygon) return true;
        if (outline.empty())
          for (const Coord& c : frame.properties.nodePolygon(window.n)) outline.push_back(frame.mapping.map(c));
        if (outline.size() >= 3 && insideOutline(outline, other.cx, other.cy)) return true;
      }
    }
  return false;
}

// The nodes that have children in the tree the layout recorded, by id; empty
// when the drawing comes with no record.
std::vector<char> recordedParents(const Graph& graph) {
  std::vector<char> parents;
  const std::shared_ptr<const LaidOutTree> tree = findLaidOutTree(&graph);
  if (tree == nullptr) return parents;
  parents.assign(graph.getRoot()->nodeIdBound(), 0);
  for (size_t i = 1; i < tree->parent.size(); ++i) {
    const node parent = tree->nodeOf[tree->parent[i]];
    if (parent.id < parents.size()) parents[parent.id] = 1;
  }
  return parents;
}

}  // namespace

void CellNesting::measure(const RenderFrame& frame, const std::vector<NodeBox>& boxes,
                          const std::function<void(Vec3f&, Vec3f&)>& sceneBox) {
  holders_.clear();
  cap_ = 0;
  std::vector<uint32_t> candidates;
  float shallowest = INFINITY, deepest = -INFINITY;
  bool anyWindow = false;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const NodeBox& b = boxes[i];
    deepest = std::max(deepest, b.z);
    const bool window = b.shape == NodeShape::Window;
    if (!window && !(b.shape == NodeShape::Polygon && b.has(NodeBox::Outlined))) continue;
    anyWindow = anyWindow || window;
    if (smallerSide(b) * BandShare >= VisibleBand) {
      candidates.push_back(uint32_t(i));
      shallowest = std::min(shallowest, b.z);
    }
  }
  if (anyWindow) {
    Vec3f min, max;
    sceneBox(min, max);
    cap_ = RootBandShare * std::min(double(max.x) - min.x, double(max.y) - min.y) * frame.mapping.zoom();
  }
  // A drawing on one plane holds nothing: no band to measure.
  if (candidates.empty() || !(deepest > shallowest)) return;
  auto wantsBand = [&](const NodeBox& b) {
    return b.shape != NodeShape::Window || nominalBand(b) >= VisibleBand;
  };
  // The recorded tree says at once who holds whom; looking for centres
  // inside a cell costs, for a sunburst's ring segments, a test against a
  // long outline for every node their large boxes cover.
  const std::vector<char> parents = recordedParents(frame.graph);
  if (!parents.empty()) {
    for (uint32_t i : candidates)
      if (wantsBand(boxes[i]) && boxes[i].n.id < parents.size() && parents[boxes[i].n.id] != 0)
        holders_.insert(boxes[i].n.id);
    return;
  }
  const CentreGrid grid(boxes, shallowest, frame.width, frame.height);
  for (uint32_t i : candidates)
    if (wantsBand(boxes[i]) && holdsAny(frame, boxes[i], boxes, grid)) holders_.insert(boxes[i].n.id);
}

float CellNesting::nominalBand(const NodeBox& box) const {
  return float(std::min<double>(BandShare * smallerSide(box), cap_));
}

float CellNesting::bandOf(const NodeBox& box) const {
  if (box.shape != NodeShape::Window) return 0;
  const float band = nominalBand(box);
  if (band < VisibleBand || !holdsOthers(box)) return 0;
  return band;
}

}  // namespace mrv
