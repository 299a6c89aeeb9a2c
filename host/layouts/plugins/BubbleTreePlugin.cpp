// "Bubble Tree": each subtree in a circle, the children's circles packed
// around their parent. Leaves are discs whose area follows their weight
// when a "metric" is given; an inner node is drawn as the circle that
// encloses its subtree (the "2D - Bubble" glyph), written with its size as
// the tree graph's own "viewShape" and "viewSize" for the caller to read back.
#include <cmath>

#include "BubbleTree.h"
#include "HostAlgorithm.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"
#include "core/Shapes.h"

namespace mrv {

class BubbleTreeLayout : public TreeAlgorithm<LayoutAlgorithm> {
 public:
  using TreeAlgorithm::TreeAlgorithm;
  std::string name() const override { return "Bubble Tree"; }
  std::string info() const override {
    return "Bubble tree drawing (Grivet, Auber, Domenger, Melancon 2004): every subtree enclosed in a circle, "
           "the circles of a node's children packed inside it; leaf areas follow the measure.";
  }

  bool run(std::string& errorMessage) override {
    // The shapes the nodes have now, read before the local property that
    // will hide them exists.
    IntegerProperty* shownShapes = dynamic_cast<IntegerProperty*>(graph->getProperty("viewShape"));
    auto* shapes = graph->getLocalProperty<IntegerProperty>("viewShape");
    auto* sizes = graph->getLocalProperty<SizeProperty>("viewSize");
    if (shapes == nullptr || sizes == nullptr) {
      errorMessage = "The graph has a property named viewShape or viewSize of another type.";
      return false;
    }
    const BubbleTreeResult bubbles = bubbleTree(tree_.tree, optionsFor(tree_.tree, hasMetric()));
    if (!placedFinitely("Bubble Tree", errorMessage, bubbles.x, bubbles.y, bubbles.bubbleX, bubbles.bubbleY,
                        bubbles.bubbleRadius, bubbles.nodeRadius))
      return false;
    LayoutProperty* layout = layoutResult();
    const PlainTree& t = tree_.tree;
    tree_.writeInIdOrder(
        [&](node n, uint32_t i) {
          if (t.isLeaf(i)) {
            const double d = 2 * bubbles.nodeRadius[i];
            layout->setNodeValue(n, Coord(bubbles.x[i], bubbles.y[i], 0));
            sizes->setNodeValue(n, Size(d, d, 0));
            shapes->setNodeValue(n, shownShapes != nullptr ? shownShapes->getNodeValue(n) : NodeShape::Circle);
          } else {
            const double d = 2 * bubbles.bubbleRadius[i];
            layout->setNodeValue(n, Coord(bubbles.bubbleX[i], bubbles.bubbleY[i], 0));
            sizes->setNodeValue(n, Size(d, d, 0));
            shapes->setNodeValue(n, NodeShape::Bubble);
          }
        },
        bubbles.x, bubbles.y, bubbles.bubbleX, bubbles.bubbleY);
    return true;
  }

 private:
  // Inner nodes are their bubbles and take no room of their own. With a
  // measure, a leaf's area is its weight's share, scaled so that a leaf of
  // the mean weight is a disc as wide as a node of the default size.
  static BubbleTreeOptions optionsFor(const PlainTree& tree, bool weighted) {
    BubbleTreeOptions options;
    options.innerNodesTakeSpace = false;
    // A tenth of a default node between a bubble and what it holds.
    options.padding = 0.1;
    if (!weighted) return options;
    uint32_t leaves = 0;
    for (uint32_t i = 0; i < tree.nodeCount(); ++i) leaves += tree.isLeaf(i) ? 1 : 0;
    const double meanWeight = tree.nodeCount() > 0 ? tree.weight[0] / leaves : 0;
    if (meanWeight > 0 && std::isfinite(meanWeight)) {
      options.leafRadiusFromWeight = true;
      options.weightRadiusScale = 0.5 / std::sqrt(meanWeight);
    }
    return options;
  }

  bool hasMetric() const { return parameterOr<DoubleProperty*>(dataSet, "metric", nullptr) != nullptr; }
};

}  // namespace mrv

using mrv::BubbleTreeLayout;
MRV_PLUGIN(BubbleTreeLayout)
