// The screen polylines of the visible edges, built in parallel over the
// graph's edge list. Edges smaller than a pixel become single dots.
#pragma once

#include <cstdint>
#include <vector>

#include "../core/Color.h"
#include "RenderFrame.h"

namespace mrv {

struct EdgePath {
  uint32_t pos;             // position in graph.edges()
  uint32_t first, count;    // its points in its part's points; one point = a dot
  float y0, y1;             // rows it spans, so that a band can skip it
  Color sourceColor, targetColor;
};

// The paths in graph order, in parts (one per thread that built them, the
// parts one after the other): joining them would copy tens of megabytes per
// frame for nothing.
class EdgePaths {
 public:
  struct Part {
    std::vector<Point2> points;
    std::vector<EdgePath> paths;
  };

  size_t size() const { return starts_.empty() ? 0 : starts_.back(); }
  // Path i of all, and its points.
  const EdgePath& path(size_t i) const {
    const size_t k = partOf(i);
    return parts_[k].paths[i - starts_[k]];
  }
  const Point2* pointsOf(const EdgePath& path, size_t i) const {
    return parts_[partOf(i)].points.data() + path.first;
  }
  // f(path, points) for every path in graph order.
  template <typename F>
  void forEach(F f) const {
    for (size_t k = 0; k + 1 < starts_.size(); ++k)
      for (const EdgePath& p : parts_[k].paths) f(p, parts_[k].points.data() + p.first);
  }

  // Parts to be filled: `count` of them, emptied, their storage kept.
  std::vector<Part>& reset(size_t count);
  // Once the parts are filled.
  void index();

 private:
  // Counted without branches: a drawing asks for a part per element, in no
  // order a branch predictor would learn.
  size_t partOf(size_t i) const {
    size_t k = 0;
    for (size_t j = 1; j + 1 < starts_.size(); ++j) k += size_t(i >= starts_[j]);
    return k;
  }

  std::vector<Part> parts_;
  std::vector<size_t> starts_;  // index of every part's first path, then the total
};

// Fills `paths` (whose storage is reused) with the visible edges of `frame`.
void buildEdgePaths(const RenderFrame& frame, EdgePaths& paths);

}  // namespace mrv
