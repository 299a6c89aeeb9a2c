// "Geo Treemap": a Voronoi treemap, convex cells nested in their parent's
// cell inside a circular root. Writes the cells on the graph it runs on as
// local properties. The cells are computed in memory, so "cleanup" finds no
// working property to remove.
#include <algorithm>
#include <cmath>

#include "HostAlgorithm.h"
#include "PolygonCells.h"
#include "VoronoiTreemap.h"
#include "core/Graph.h"
#include "core/PluginLister.h"

namespace mrv {

// The root's circle as a polygon of 64 sides, fewer when many nodes repeat
// it: an only child's cell is its parent's, so a chain of only children
// below the root (a million of them in a path) stores the circle once a
// node. About ten points a node on average, and at least 16 sides.
uint32_t rootSidesFor(const PlainTree& tree) {
  uint32_t chain = 0;
  for (uint32_t v = 0; v < tree.nodeCount() && tree.childCount(v) == 1; v = *tree.childrenBegin(v)) ++chain;
  const double sides = 10.0 * tree.nodeCount() / (chain + 1.0);
  return uint32_t(std::clamp(sides, 16.0, 64.0));
}

// Each node's first cell vertex, indexed like the result's other arrays, so
// that writeInIdOrder can fetch the cells ahead of the nodes it writes.
struct FirstCellVertex {
  const VoronoiTreemapResult& map;
  const PlanePoint& operator[](size_t i) const {
    return map.polygon[std::min<size_t>(map.polygonStart[i], map.polygon.size() - 1)];
  }
};

class GeoTreemap : public TreeAlgorithm<Algorithm> {
 public:
  using TreeAlgorithm::TreeAlgorithm;
 protected:
  LaidOutTree::Drawing drawing() const override { return LaidOutTree::Drawing::SpaceFilling; }

 public:
  std::string name() const override { return "Geo Treemap"; }
  std::string info() const override {
    return "Voronoi treemap (Balzer, Deussen 2005) computed with weighted power diagrams (Nocaj, "
           "Brandes 2012): convex cells nested inside a circular root.";
  }

  bool run(std::string& errorMessage) override {
    PolygonCells cells;
    if (!cells.open(graph, errorMessage)) return false;
    VoronoiTreemapOptions options;
    options.radius = sceneSideFor(tree_.tree) / 2.0;
    options.rootSides = rootSidesFor(tree_.tree);
    // The cells under one parent are independent of those under another once
    // the parents' cells are known: every thread the machine has, unless the
    // caller says otherwise. The cells do not depend on the thread count.
    options.maxThreads = static_cast<int>(parameterOr<unsigned int>(dataSet, "max_thread", 0));
    const VoronoiTreemapResult map = computeVoronoiTreemap(tree_.tree, options);
    if (!placedFinitely("Geo Treemap", errorMessage, map.width, map.height, map.centroid, map.polygon)) return false;
    std::vector<Coord> outline;
    tree_.writeInIdOrder(
        [&](node n, uint32_t i) {
          outline.clear();
          for (const PlanePoint* p = map.cellBegin(i); p != map.cellBegin(i) + map.cellSize(i); ++p)
            outline.emplace_back(p->x, p->y, 0);
          const Coord centroid(map.centroid[i].x, map.centroid[i].y, tree_.tree.depth[i]);
          cells.setCell(n, centroid, map.width[i], map.height[i], outline);
        },
        map.polygonStart, FirstCellVertex{map}, map.centroid, map.width, map.height, tree_.tree.depth);
    return true;
  }
};

}  // namespace mrv

using mrv::GeoTreemap;
MRV_PLUGIN(GeoTreemap)
