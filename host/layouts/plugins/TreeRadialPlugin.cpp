// "Tree Radial": depth as radius, each subtree an angular wedge sized by its
// leaves.
#include "HostAlgorithm.h"
#include "TreeRadial.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"

namespace mrv {

class TreeRadialLayout : public TreeAlgorithm<LayoutAlgorithm> {
 public:
  using TreeAlgorithm::TreeAlgorithm;
  std::string name() const override { return "Tree Radial"; }
  std::string info() const override {
    return "Radial tree: depth as radius, each subtree an angular wedge sized by its number of leaves.";
  }

  bool run(std::string&) override {
    const TreeRadialResult radial = treeRadial(tree_.tree);
    LayoutProperty* layout = layoutResult();
    tree_.writeInIdOrder(
        [&](node n, uint32_t i) { layout->setNodeValue(n, Coord(radial.x[i], radial.y[i], 0)); }, radial.x,
        radial.y);
    return true;
  }
};

}  // namespace mrv

using mrv::TreeRadialLayout;
MRV_PLUGIN(TreeRadialLayout)
