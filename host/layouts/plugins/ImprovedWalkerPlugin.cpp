// "Improved Walker": a tidy tree in linear time.
#include <algorithm>
#include <utility>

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

  bool run(std::string& errorMessage) override {
    // Drawn with its levels left to right, as trees with names are read: a
    // level's names then stack up one line apart instead of queuing along
    // one row, and each name has the gap to the next level to its right. The
    // tidy drawing's levels run top to bottom, so it is turned a quarter
    // turn: its across (width) is the drawing's height.
    std::swap(tree_.tree.width, tree_.tree.height);
    ImprovedWalkerOptions options;
    const std::vector<NameExtent> names = readNameExtents(graph, tree_, NameEm);
    options.nameLength.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      options.nameLength[i] = float(names[i].width);
      options.nameThickness = std::max(options.nameThickness, names[i].height);
    }
    const ImprovedWalkerResult tidy = improvedWalker(tree_.tree, options);
    if (!placedFinitely("Improved Walker", errorMessage, tidy.x, tidy.y)) return false;
    const double stretch = levelStretch(tidy);
    LayoutProperty* layout = layoutResult();
    // Deeper levels to the right, the first child on top.
    tree_.writeInIdOrder(
        [&](node n, uint32_t i) { layout->setNodeValue(n, Coord(-tidy.y[i] * stretch, -tidy.x[i], 0)); },
        tidy.x, tidy.y);
    return true;
  }

 private:
  // A broad, shallow tree drawn with unit level gaps is a line on screen;
  // spreading the levels (as a tidy tree drawn to a given size does) keeps
  // the drawing at least a third as deep as it is broad. Only the gaps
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
