/*
 * Turns straight edges into bundled polylines and returns their interior points as bends. Input is
 * checked first, since later steps index the arrays without tests. Samples of all edges sit in one
 * array, points_, divided by the offsets in start_; both keep their size after sampling. An
 * iteration fills and blurs the grid from all samples, then moves edges in parallel, with the grid
 * as shared input and one scratch buffer per thread. The end samples stay on the node centres
 * throughout.
 */
#include "EdgeBundling.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "KernelDensityGrid.h"

namespace mrv {

namespace {

// Bounds of the node extents. The longer side sets the scale for sample spacing and grid cells.
struct Box {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  double longerSide() const { return std::max(maxX - minX, maxY - minY); }
  PlanePoint clamp(PlanePoint p) const {
    return {std::min(maxX, std::max(minX, p.x)), std::min(maxY, std::max(minY, p.y))};
  }
};

[[noreturn]] void reject(const std::string& why) { throw std::invalid_argument("Edge bundling: " + why); }

// Sizes are compared before the loops index the arrays. Widths and heights may be negative here,
// since drawingBox() takes their absolute value, but must be finite.
void checkGraph(const EdgeBundlingGraph& g) {
  const size_t nodes = g.x.size();
  if (g.y.size() != nodes) reject("y has " + std::to_string(g.y.size()) + " entries, x has " + std::to_string(nodes));
  if (!g.width.empty() && g.width.size() != nodes)
    reject("width has " + std::to_string(g.width.size()) + " entries, expected 0 or " + std::to_string(nodes));
  if (!g.height.empty() && g.height.size() != nodes)
    reject("height has " + std::to_string(g.height.size()) + " entries, expected 0 or " + std::to_string(nodes));
  if (g.target.size() != g.source.size())
    reject("target has " + std::to_string(g.target.size()) + " entries, source has " + std::to_string(g.source.size()));
  for (size_t i = 0; i < nodes; ++i) {
    if (!std::isfinite(g.x[i]) || !std::isfinite(g.y[i])) reject("node " + std::to_string(i) + " has no finite position");
    const double w = g.width.empty() ? 0.0 : g.width[i], h = g.height.empty() ? 0.0 : g.height[i];
    if (!std::isfinite(w) || !std::isfinite(h)) reject("node " + std::to_string(i) + " has no finite size");
  }
  for (size_t e = 0; e < g.source.size(); ++e) {
    if (g.source[e] >= nodes || g.target[e] >= nodes)
      reject("edge " + std::to_string(e) + " joins " + std::to_string(g.source[e]) + " and " +
             std::to_string(g.target[e]) + " but there are " + std::to_string(nodes) + " nodes");
  }
}

// The negated comparisons also turn away NaN, for which each comparison is false.
void checkOptions(const EdgeBundlingOptions& o) {
  if (o.gridSize < 8 || o.gridSize > 8192) reject("gridSize must be between 8 and 8192");
  if (!(o.bandwidth > 0.0) || !std::isfinite(o.bandwidth)) reject("bandwidth must be positive");
  if (!(o.bandwidthDecay > 0.0) || !(o.bandwidthDecay <= 1.0)) reject("bandwidthDecay must be in (0, 1]");
  if (!(o.sampleSpacing > 0.0) || !std::isfinite(o.sampleSpacing)) reject("sampleSpacing must be positive");
  if (!(o.smoothing >= 0.0) || !(o.smoothing <= 1.0)) reject("smoothing must be in [0, 1]");
  if (!(o.endTaper >= 0.0) || !(o.endTaper <= 0.5)) reject("endTaper must be in [0, 0.5]");
}

Box drawingBox(const EdgeBundlingGraph& g) {
  Box box;
  for (size_t i = 0; i < g.x.size(); ++i) {
    const double hw = g.width.empty() ? 0.0 : 0.5 * std::fabs(g.width[i]);
    const double hh = g.height.empty() ? 0.0 : 0.5 * std::fabs(g.height[i]);
    // The first node replaces the default box, which would otherwise pull the origin into the
    // bounds.
    if (i == 0) box = {g.x[i] - hw, g.y[i] - hh, g.x[i] + hw, g.y[i] + hh};
    box.minX = std::min(box.minX, g.x[i] - hw);
    box.minY = std::min(box.minY, g.y[i] - hh);
    box.maxX = std::max(box.maxX, g.x[i] + hw);
    box.maxY = std::max(box.maxY, g.y[i] + hh);
  }
  return box;
}

// Each thread's polylines in progress, kept between edges and iterations.
struct EdgeScratch {
  std::vector<PlanePoint> line, smoothed;
  std::vector<double> arc;
};

class Bundler {
 public:
  Bundler(const EdgeBundlingGraph& graph, const EdgeBundlingOptions& options)
      : graph_(graph), options_(options), box_(drawingBox(graph)) {
    // scratch_ is indexed by thread number, so it needs as many entries as the parallel loop has
    // threads.
    threads_ = options.maxThreads > 0 ? options.maxThreads : omp_get_max_threads();
    scratch_.resize(size_t(threads_));
  }

  EdgeBundlingResult run();

 private:
  void sampleStraightEdges();
  void prepareGrid();
  void splatSamples();
  void moveEdge(uint32_t edge, double sigma, EdgeScratch& scratch);
  void advect(EdgeScratch& scratch, double sigma) const;
  void smooth(EdgeScratch& scratch) const;
  void resampleInto(EdgeScratch& scratch, PlanePoint* out, size_t count) const;
  EdgeBundlingResult bends() const;

  const EdgeBundlingGraph& graph_;
  const EdgeBundlingOptions& options_;
  Box box_;
  int threads_ = 1;
  // Side of a grid cell in drawing units; it converts steps measured in cells back to the drawing.
  double cell_ = 1.0;
  KernelDensityGrid grid_;
  // Samples of edge e are points_[start_[e] .. start_[e + 1]), both end points included.
  std::vector<uint32_t> start_;
  std::vector<PlanePoint> points_;
  std::vector<EdgeScratch> scratch_;
};

EdgeBundlingResult Bundler::run() {
  sampleStraightEdges();
  // A zero-sized drawing would give cells of size zero. Having more than two samples per edge on
  // average means that at least one edge has an interior sample to move.
  if (box_.longerSide() > 0.0 && points_.size() > 2 * graph_.source.size()) {
    prepareGrid();
    const int64_t edges = int64_t(graph_.source.size());
    // The kernel width is kept in cells: the defaults start at 0.08 * 256 = 20.48 and reach about
    // 2.1 in the fifteenth iteration. The floor of 0.75 keeps the kernel from shrinking far below
    // a cell.
    double sigma = options_.bandwidth * options_.gridSize;
    for (uint32_t iteration = 0; iteration < options_.iterations; ++iteration, sigma *= options_.bandwidthDecay) {
      const double sigmaCells = std::max(0.75, sigma);
      // The density must be complete before edges move. During the loop the grid is read, and a
      // thread writes just the samples of its current edge, so the order of edges does not matter.
      splatSamples();
      grid_.smooth(sigmaCells, threads_);
#pragma omp parallel for schedule(dynamic, 64) num_threads(threads_) if (threads_ > 1)
      for (int64_t e = 0; e < edges; ++e) moveEdge(uint32_t(e), sigmaCells, scratch_[size_t(omp_get_thread_num())]);
    }
  }
  return bends();
}

void Bundler::sampleStraightEdges() {
  const size_t edges = graph_.source.size();
  const double spacing = options_.sampleSpacing * box_.longerSide();
  const double maxSegments = 4.0 * options_.gridSize;
  start_.assign(edges + 1, 0);
  uint64_t total = 0;
  for (size_t e = 0; e < edges; ++e) {
    const uint32_t s = graph_.source[e], t = graph_.target[e];
    const double length = std::hypot(graph_.x[t] - graph_.x[s], graph_.y[t] - graph_.y[s]);
    // With a spacing of 8, a length of 100 gives round(12.5) = 13 segments and 14 samples, while a
    // length of 11 gives one segment and thus no bends. Loops take one segment as well. The cap,
    // four times the grid size, bounds the samples of an edge when the spacing is tiny.
    const double segments = spacing > 0.0 && s != t ? std::min(maxSegments, std::round(length / spacing)) : 1.0;
    total += uint64_t(std::max(1.0, segments)) + 1;
    // Tested before the narrowing below, so the 32-bit offsets cannot wrap.
    if (total > 0xFFFFFFFFull) reject("edges need more than 2^32 samples; raise sampleSpacing");
    start_[e + 1] = uint32_t(total);
  }
  points_.resize(start_[edges]);
  for (size_t e = 0; e < edges; ++e) {
    const PlanePoint a{graph_.x[graph_.source[e]], graph_.y[graph_.source[e]]};
    const PlanePoint b{graph_.x[graph_.target[e]], graph_.y[graph_.target[e]]};
    const uint32_t n = start_[e + 1] - start_[e];
    for (uint32_t i = 0; i < n; ++i) {
      // An edge has at least two samples, so n - 1 is not zero.
      const double t = double(i) / double(n - 1);
      points_[start_[e] + i] = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    }
  }
}

void Bundler::prepareGrid() {
  cell_ = box_.longerSide() / options_.gridSize;
  // A margin of three kernel widths keeps the density near the box's edge from
  // being cut off, which would push edges inwards.
  const uint32_t margin = uint32_t(std::ceil(3.0 * options_.bandwidth * options_.gridSize)) + 2;
  const uint32_t columns = uint32_t(std::ceil((box_.maxX - box_.minX) / cell_)) + 1 + 2 * margin;
  const uint32_t rows = uint32_t(std::ceil((box_.maxY - box_.minY) / cell_)) + 1 + 2 * margin;
  grid_.reset({box_.minX - margin * cell_, box_.minY - margin * cell_}, cell_, columns, rows);
}

void Bundler::splatSamples() {
  grid_.clear();
  for (size_t e = 0; e + 1 < start_.size(); ++e) {
    // End points are left out, so edges meeting at a node do not pile density on its centre.
    for (uint32_t i = start_[e] + 1; i + 1 < start_[e + 1]; ++i) grid_.add(points_[i]);
  }
}

void Bundler::moveEdge(uint32_t edge, double sigma, EdgeScratch& scratch) {
  const uint32_t begin = start_[edge], end = start_[edge + 1];
  // Two samples are just the fixed end points, with nothing between them to move.
  if (end - begin < 3) return;
  scratch.line.assign(points_.begin() + begin, points_.begin() + end);
  advect(scratch, sigma);
  smooth(scratch);
  // Moving and smoothing bunch the samples up; even spacing keeps the density
  // an estimate of where edges run rather than of where samples pile.
  resampleInto(scratch, points_.data() + begin, end - begin);
}

// Moves samples in place, which is possible because a step depends on the grid and the sample's
// own position, not on its neighbours.
void Bundler::advect(EdgeScratch& scratch, double sigma) const {
  std::vector<PlanePoint>& line = scratch.line;
  const size_t n = line.size();
  const double taperSamples = options_.endTaper * double(n - 1);
  const double maxStep = sigma;
  for (size_t i = 1; i + 1 < n; ++i) {
    const KernelDensityGrid::Sample s = grid_.sample(line[i]);
    // Skips near-empty spots, where dividing by the density would be meaningless; the negated test
    // catches NaN as well.
    if (!(s.density > 1e-12)) continue;
    double mx = sigma * sigma * s.gradientX / s.density, my = sigma * sigma * s.gradientY / s.density;
    const double length = std::sqrt(mx * mx + my * my);
    // Caps the step at one kernel width and keeps its direction: with sigma 4, a step of (6, 8)
    // cells has length 10 and becomes (2.4, 3.2).
    if (length > maxStep) {
      mx *= maxStep / length;
      my *= maxStep / length;
    }
    const double fromEnd = double(std::min(i, n - 1 - i));
    // With 21 samples and a taper of 0.15, the fade covers 3 samples: the first interior one moves
    // by a third of its step, the second by two thirds, the rest fully.
    const double fade = taperSamples > 0.0 ? std::min(1.0, fromEnd / taperSamples) : 1.0;
    line[i].x += fade * mx * cell_;
    line[i].y += fade * my * cell_;
  }
}

// Blends a sample with the mean of its neighbours; at 0.5 it keeps half its own position and takes
// a quarter from each side. A second buffer is needed so that a pass reads old positions alone,
// and the swap leaves the result in scratch.line even after an odd number of passes.
void Bundler::smooth(EdgeScratch& scratch) const {
  const double lambda = options_.smoothing;
  std::vector<PlanePoint>& a = scratch.line;
  std::vector<PlanePoint>& b = scratch.smoothed;
  const size_t n = a.size();
  for (uint32_t pass = 0; pass < options_.smoothingPasses; ++pass) {
    b.resize(n);
    b[0] = a[0];
    b[n - 1] = a[n - 1];
    for (size_t i = 1; i + 1 < n; ++i) {
      b[i] = {(1.0 - lambda) * a[i].x + 0.5 * lambda * (a[i - 1].x + a[i + 1].x),
              (1.0 - lambda) * a[i].y + 0.5 * lambda * (a[i - 1].y + a[i + 1].y)};
    }
    a.swap(b);
  }
}

// Places `count` points at equal arc lengths along the line. `out` must not overlap scratch.line,
// which is still being read; moveEdge() works on a copy for this reason.
void Bundler::resampleInto(EdgeScratch& scratch, PlanePoint* out, size_t count) const {
  const std::vector<PlanePoint>& line = scratch.line;
  std::vector<double>& arc = scratch.arc;
  arc.resize(line.size());
  arc[0] = 0.0;
  for (size_t i = 1; i < line.size(); ++i) {
    arc[i] = arc[i - 1] + std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
  }
  const double total = arc.back();
  out[0] = line.front();
  out[count - 1] = line.back();
  // The target length grows with i, so the segment index just moves forward and the walk stays
  // linear. For points at 0, 1 and 4 on a line and count 3, the middle target is 2: it falls in
  // the second segment at t = 1/3.
  size_t segment = 1;
  for (size_t i = 1; i + 1 < count; ++i) {
    const double at = total * double(i) / double(count - 1);
    while (segment + 1 < line.size() && arc[segment] < at) ++segment;
    const double span = arc[segment] - arc[segment - 1];
    // Coincident samples give a segment of length zero, where its first point is used.
    const double t = span > 0.0 ? (at - arc[segment - 1]) / span : 0.0;
    const PlanePoint& p = line[segment - 1];
    const PlanePoint& q = line[segment];
    // Moves can carry samples past the node extents, so interior points are pulled back. The ends
    // are node centres and already lie inside.
    out[i] = box_.clamp({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
  }
}

EdgeBundlingResult Bundler::bends() const {
  const size_t edges = graph_.source.size();
  EdgeBundlingResult result;
  result.bendStart.assign(edges + 1, 0);
  // At least two samples per edge keep this subtraction from wrapping. Sample counts of 5, 2 and 4
  // give offsets 0, 3, 3, 5.
  for (size_t e = 0; e < edges; ++e) result.bendStart[e + 1] = result.bendStart[e] + (start_[e + 1] - start_[e] - 2);
  result.bends.resize(result.bendStart[edges]);
  for (size_t e = 0; e < edges; ++e) {
    std::copy(points_.begin() + start_[e] + 1, points_.begin() + start_[e + 1] - 1,
              result.bends.begin() + result.bendStart[e]);
  }
  return result;
}

}  // namespace

// Both checks must precede the constructor, which already reads the node arrays for the box. The
// Bundler holds references to the arguments and lives just for this call.
EdgeBundlingResult bundleEdges(const EdgeBundlingGraph& graph, const EdgeBundlingOptions& options) {
  checkOptions(options);
  checkGraph(graph);
  return Bundler(graph, options).run();
}

}  // namespace mrv
