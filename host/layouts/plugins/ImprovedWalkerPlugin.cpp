// "Improved Walker": a tidy tree in linear time.
#include <algorithm>

#include "HostAlgorithm.h"
#include "ImprovedWalker.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"

namespace mrv {

class ImprovedWalkerLayout : public TreeAlgorithm<LayoutAlgorithm> {
 public:
  using TreeAlgorithm::TreeAlgorithm;
  std::string name() const override { return "Improved Walker"; }
  std::string info() const override {
    return "Tidy tree drawing in linear time (Buchheim, Juenger, Leipert 2002, improving Walker's "
           "algorithm).";
  }

  bool run(std::string&) override {
    const ImprovedWalkerResult tidy = improvedWalker(tree_.tree);
    const double stretch = levelStretch(tidy);
    LayoutProperty* layout = layoutResult();
    tree_.writeInIdOrder(
        [&](node n, uint32_t i) { layout->setNodeValue(n, Coord(tidy.x[i], tidy.y[i] * stretch, 0)); },
        tidy.x, tidy.y);
    return true;
  }

 private:
  // A wide, shallow tree drawn with unit level gaps is a line on screen;
  // spreading the levels (as a tidy tree drawn to a given size does) keeps
  // the drawing at least a third as high as it is wide. Only the gaps
  // between levels grow, so every tidy-tree rule still holds.
  static double levelStretch(const ImprovedWalkerResult& tidy) {
    if (tidy.x.empty()) return 1.0;
    const auto [xMin, xMax] = std::minmax_element(tidy.x.begin(), tidy.x.end());
    const auto [yMin, yMax] = std::minmax_element(tidy.y.begin(), tidy.y.end());
    const double width = *xMax - *xMin, height = *yMax - *yMin;
    if (height <= 0 || width <= 3 * height) return 1.0;
    return width / (3 * height);
  }
};

}  // namespace mrv

using mrv::ImprovedWalkerLayout;
MRV_PLUGIN(ImprovedWalkerLayout)
