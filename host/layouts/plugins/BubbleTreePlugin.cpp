// "Bubble Tree": each subtree in a circle, the children's circles packed
// around their parent.
#include "BubbleTree.h"
#include "HostAlgorithm.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"

namespace mrv {

class BubbleTreeLayout : public TreeAlgorithm<LayoutAlgorithm> {
 public:
  using TreeAlgorithm::TreeAlgorithm;
  std::string name() const override { return "Bubble Tree"; }
  std::string info() const override {
    return "Bubble tree drawing: every subtree enclosed in a circle, the circles of a node's children "
           "packed around it.";
  }

  bool run(std::string&) override {
    const BubbleTreeResult bubbles = bubbleTree(tree_.tree);
    LayoutProperty* layout = layoutResult();
    tree_.writeInIdOrder(
        [&](node n, uint32_t i) { layout->setNodeValue(n, Coord(bubbles.x[i], bubbles.y[i], 0)); }, bubbles.x,
        bubbles.y);
    return true;
  }
};

}  // namespace mrv

using mrv::BubbleTreeLayout;
MRV_PLUGIN(BubbleTreeLayout)
