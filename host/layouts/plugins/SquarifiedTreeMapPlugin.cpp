// "Squarified Tree Map": nested rectangles, a header band for each inner
// node's label; positions into the result, rectangle sizes into "viewSize".
#include <cmath>

#include "HostAlgorithm.h"
#include "SquarifiedTreeMap.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"

namespace mrv {

double sceneSideFor(const PlainTree& tree) {
  uint32_t leaves = 0;
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) leaves += tree.isLeaf(i) ? 1 : 0;
  return std::max(200.0, 60.0 * std::sqrt(static_cast<double>(leaves)));
}

class SquarifiedTreeMapLayout : public TreeAlgorithm<LayoutAlgorithm> {
 public:
  using TreeAlgorithm::TreeAlgorithm;
  std::string name() const override { return "Squarified Tree Map"; }
  std::string info() const override {
    return "Squarified tree map (Bruls, Huizing, van Wijk 2000), nested, with a header band for each "
           "inner node's label.";
  }

  bool run(std::string& errorMessage) override {
    SquarifiedTreeMapOptions options;
    options.height = sceneSideFor(tree_.tree);
    options.width = options.height * 4.0 / 3.0;
    // The window glyph draws an inner cell's title band at a tenth of the
    // cell's smaller side, but never taller than 2.5 % of the root's smaller
    // side (the largest window): reserving exactly that band keeps a parent's
    // label clear of its children at every size, and the root's name no
    // larger than a name needs.
    options.frameFraction = 0.22;
    options.headerFraction = 0.10;
    options.maxHeaderFraction = 0.025;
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
