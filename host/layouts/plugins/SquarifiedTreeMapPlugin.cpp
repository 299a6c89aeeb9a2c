// "Squarified Tree Map": nested rectangles, a header band for each inner
// node's label; positions into the result, rectangle sizes into "viewSize".
// The map takes the shape of the frame it will be drawn in (FrameAspect).
#include <algorithm>
#include <cmath>

#include "HostAlgorithm.h"
#include "SquarifiedTreeMap.h"
#include "core/FrameAspect.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"
#include "core/TitleBands.h"

namespace mrv {

double sceneSideFor(const PlainTree& tree) {
  uint32_t leaves = 0;
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) leaves += tree.isLeaf(i) ? 1 : 0;
  return std::max(200.0, 60.0 * std::sqrt(static_cast<double>(leaves)));
}

class SquarifiedTreeMapLayout : public TreeAlgorithm<LayoutAlgorithm> {
 public:
  using TreeAlgorithm::TreeAlgorithm;
 protected:
  LaidOutTree::Drawing drawing() const override { return LaidOutTree::Drawing::SpaceFilling; }

 public:
  std::string name() const override { return "Squarified Tree Map"; }
  std::string info() const override {
    return "Squarified tree map (Bruls, Huizing, van Wijk 2000), nested, with a header band for each "
           "inner node's label.";
  }

  bool run(std::string& errorMessage) override {
    SquarifiedTreeMapOptions options;
    // The frame's shape, at the area of a 4:3 map of the usual side: a map
    // of the frame's aspect fills it.
    const double aspect = std::clamp(FrameAspect::current(), 0.1, 10.0);
    options.height = sceneSideFor(tree_.tree) * std::sqrt(FrameAspect::Default / aspect);
    options.width = options.height * aspect;
    // The headers are the title bands the window glyph draws: reserving
    // exactly those keeps a parent's label clear of its children at every
    // size, and the root's name no larger than a name needs.
    options.frameFraction = 0.22;
    options.headerFraction = TitleBandShare;
    options.maxHeaderFraction = TitleBandCapShare;
    const SquarifiedTreeMapResult map = squarifiedTreeMap(tree_.tree, options);
    if (!placedFinitely("Squarified Tree Map", errorMessage, map.x, map.y, map.width, map.height)) return false;
    LayoutProperty* layout = layoutResult();
    SizeProperty* sizes = graph->getProperty<SizeProperty>("viewSize");
    tree_.writeInIdOrder(
        [&](node n, uint32_t i) {
          layout->setNodeValue(n, Coord(map.x[i], map.y[i], map.z[i]));
          if (sizes != nullptr) sizes->setNodeValue(n, Size(map.width[i], map.height[i], 0));
        },
        map.x, map.y, map.z, map.width, map.height);
    return true;
  }
};

}  // namespace mrv

using mrv::SquarifiedTreeMapLayout;
MRV_PLUGIN(SquarifiedTreeMapLayout)
