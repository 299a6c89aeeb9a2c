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
    return "Radial tree (Eades 1992): depth d on the ring of radius d times an even spacing, each subtree an "
           "angular wedge sized by the room its nodes and leaves' names need on their rings.";
  }

  bool run(std::string& errorMessage) override {
    TreeRadialOptions options;
    // A quarter of a node between neighbours: with names, a leaf's name is
    // what keeps its neighbours away.
    options.nodeSpacing = 0.25;
    // Leaves' names run along their rays; the wedges leave them room.
    const std::vector<NameExtent> names = readNameExtents(graph, tree_, NameEm);
    options.nameHeight.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i) options.nameHeight[i] = float(names[i].height);
    const TreeRadialResult radial = treeRadial(tree_.tree, options);
    if (!placedFinitely("Tree Radial", errorMessage, radial.x, radial.y)) return false;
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
