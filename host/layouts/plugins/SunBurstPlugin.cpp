// "SunBurst": rings by depth, angles by weight. Writes each sector as a
// polygon cell, plus a label path along its ring, on the graph it runs on.
#include <algorithm>

#include "HostAlgorithm.h"
#include "PolygonCells.h"
#include "SunBurst.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"

namespace mrv {

// Points of all outlines' arcs together: ten a node on average, so that a deep
// tree (a path of a million nodes is a million rings, each the whole circle)
// stays a small constant of bytes a node; a tree of a few levels has its
// arcs at the usual step well within it.
double arcPointBudgetFor(const PlainTree& tree) { return std::max(50000.0, 10.0 * tree.nodeCount()); }

class SunBurstLayout : public TreeAlgorithm<Algorithm> {
 public:
  using TreeAlgorithm::TreeAlgorithm;
 protected:
  LaidOutTree::Drawing drawing() const override { return LaidOutTree::Drawing::SpaceFilling; }

 public:
  std::string name() const override { return "SunBurst"; }
  std::string info() const override {
    return "Space-filling radial partition (Stasko, Zhang 2000): one ring per depth, angles proportional "
           "to weight.";
  }

  bool run(std::string& errorMessage) override {
    PolygonCells cells;
    auto* paths = graph->getLocalProperty<CoordVectorProperty>("viewLabelPaths");
    auto* pathSizes = graph->getLocalProperty<DoubleVectorProperty>("viewLabelPathsSize");
    if (!cells.open(graph, errorMessage)) return false;
    if (paths == nullptr || pathSizes == nullptr) {
      errorMessage = "The graph has a property named viewLabelPaths or viewLabelPathsSize of another type.";
      return false;
    }
    SunBurstOptions options;
    options.radius = sceneSideFor(tree_.tree) / 2.0;
    options.arcPointBudget = arcPointBudgetFor(tree_.tree);
    const SunBurstResult rings = sunBurst(tree_.tree, options);
    if (!placedFinitely("SunBurst", errorMessage, rings.x, rings.y, rings.boxWidth, rings.boxHeight, rings.outlineXY,
                        rings.labelXY))
      return false;
    if (cells.heard() || paths->noticeWouldBeHeard() || pathSizes->noticeWouldBeHeard())
      writeEachCell(rings, cells, paths, pathSizes);
    else
      fillCells(rings, cells, paths, pathSizes);
    return true;
  }

 private:
  static void pointsOf(const std::vector<float>& xy, uint32_t begin, uint32_t end,
                       std::vector<Coord>& points) {
    points.clear();
    points.reserve(end - begin);
    for (uint32_t k = begin; k < end; ++k) points.emplace_back(xy[2 * k], xy[2 * k + 1], 0);
  }

  // Node by node through the properties, telling whoever listens.
  void writeEachCell(const SunBurstResult& rings, PolygonCells& cells, CoordVectorProperty* paths,
                     DoubleVectorProperty* pathSizes) const {
    // The properties keep copies: one buffer of each kind serves every node.
    std::vector<Coord> outline, path;
    std::vector<double> pathSize;
    tree_.writeInIdOrder([&](node n, uint32_t i) {
      pointsOf(rings.outlineXY, rings.outlineStart[i], rings.outlineStart[i + 1], outline);
      cells.setCell(n, Coord(rings.x[i], rings.y[i], rings.z[i]), rings.boxWidth[i], rings.boxHeight[i], outline);
      pointsOf(rings.labelXY, rings.labelStart[i], rings.labelStart[i + 1], path);
      pathSize.assign(path.size(), rings.labelPathSize[i]);
      pathSizes->setNodeValue(n, pathSize);
      paths->setNodeValue(n, path);
    });
  }

  // The same values straight into the properties' arrays, on all threads:
  // a million cells are three million small vectors to allocate and fill.
  void fillCells(const SunBurstResult& rings, PolygonCells& cells, CoordVectorProperty* paths,
                 DoubleVectorProperty* pathSizes) const {
    const std::vector<node>& nodeOf = tree_.nodeOf;
    uint32_t idBound = 0;
    for (node n : nodeOf) idBound = std::max(idBound, n.id + 1);
    const PolygonCells::Entries entries = cells.entriesToFill(idBound);
    std::vector<Coord>* pathEntries = paths->nodeValuesToFill(idBound);
    std::vector<double>* pathSizeEntries = pathSizes->nodeValuesToFill(idBound);
    const int64_t count = int64_t(nodeOf.size());
#pragma omp parallel for schedule(dynamic, 4096) if (count > 4096)
    for (int64_t k = 0; k < count; ++k) {
      const uint32_t i = uint32_t(k);
      const node n = nodeOf[i];
      std::vector<Coord> outline, path;
      pointsOf(rings.outlineXY, rings.outlineStart[i], rings.outlineStart[i + 1], outline);
      entries.setCell(n, Coord(rings.x[i], rings.y[i], rings.z[i]), rings.boxWidth[i], rings.boxHeight[i],
                      std::move(outline));
      pointsOf(rings.labelXY, rings.labelStart[i], rings.labelStart[i + 1], path);
      pathSizeEntries[n.id].assign(path.size(), rings.labelPathSize[i]);
      pathEntries[n.id] = std::move(path);
    }
  }
};

}  // namespace mrv

using mrv::SunBurstLayout;
MRV_PLUGIN(SunBurstLayout)
