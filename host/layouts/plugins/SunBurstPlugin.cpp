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

// Every ring spans the full circle, so the outlines of a tree of depth D
// hold about 720 D / step points whatever its width. A deep tree (a path of
// a million nodes is a million rings) would need gigabytes at the usual
// step; the step grows instead so that all outlines stay within a budget,
// which only coarsens rings too thin to see.
double arcStepFor(const PlainTree& tree) {
  constexpr double UsualStepDegrees = 3.0;
  constexpr double OutlinePointBudget = 4e6;
  uint32_t depth = 0;
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) depth = std::max(depth, tree.depth[i]);
  // At most 120 degrees, so that a full disc is still a triangle.
  return std::min(120.0, std::max(UsualStepDegrees, 720.0 * (depth + 1) / OutlinePointBudget));
}

class SunBurstLayout : public TreeAlgorithm<Algorithm> {
 public:
  using TreeAlgorithm::TreeAlgorithm;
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
    options.arcStepDegrees = arcStepFor(tree_.tree);
    const SunBurstResult rings = sunBurst(tree_.tree, options);
    if (!placedFinitely("SunBurst", errorMessage, rings.x, rings.y, rings.boxWidth, rings.boxHeight, rings.outlineXY,
                        rings.labelXY))
      return false;
    tree_.writeInIdOrder([&](node n, uint32_t i) {
      cells.setCell(n, Coord(rings.x[i], rings.y[i], rings.z[i]), rings.boxWidth[i], rings.boxHeight[i],
                    pointsOf(rings.outlineXY, rings.outlineStart[i], rings.outlineStart[i + 1]));
      std::vector<Coord> path = pointsOf(rings.labelXY, rings.labelStart[i], rings.labelStart[i + 1]);
      pathSizes->setNodeValue(n, std::vector<double>(path.size(), rings.labelPathSize[i]));
      paths->setNodeValue(n, std::move(path));
    });
    return true;
  }

 private:
  static std::vector<Coord> pointsOf(const std::vector<float>& xy, uint32_t begin, uint32_t end) {
    std::vector<Coord> points;
    points.reserve(end - begin);
    for (uint32_t k = begin; k < end; ++k) points.emplace_back(xy[2 * k], xy[2 * k + 1], 0);
    return points;
  }
};

}  // namespace mrv

using mrv::SunBurstLayout;
MRV_PLUGIN(SunBurstLayout)
