// "Improved Walker": a tidy tree in linear time.
#include <algorithm>
#include <utility>

#include "HostAlgorithm.h"
#include "ImprovedWalker.h"
#include "core/FrameAspect.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"

namespace mrv {

class ImprovedWalkerLayout : public TreeAlgorithm<LayoutAlgorithm> {
 public:
  using TreeAlgorithm::TreeAlgorithm;
 protected:
  LaidOutTree::Drawing drawing() const override { return LaidOutTree::Drawing::LinksLeftToRight; }

 public:
  std::string name() const override { return "Improved Walker"; }
  std::string info() const override {
    return "Tidy tree drawing in linear time (Buchheim, Juenger, Leipert 2002, improving Walker's "
           "algorithm).";
  }

  bool run(std::string& errorMessage) override {
    // Drawn with its levels left to right, as trees with names are read: a
    // level's names then stack up one line apart instead of queuing along
    // one row, a leaf's name in the gap to its right and an inner node's in
    // the gap to its left, where the renderer writes them. The tidy
    // drawing's levels run top to bottom, so it is turned a quarter turn:
    // its across (width) is the drawing's height.
    std::swap(tree_.tree.width, tree_.tree.height);
    ImprovedWalkerOptions options;
    options.innerNames = ImprovedWalkerOptions::InnerNames::TowardsParent;
    options.evenLevels = true;
    const std::vector<NameExtent> names = readNameExtents(graph, tree_, NameEm);
    options.nameLength.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      options.nameLength[i] = float(names[i].width);
      options.nameThickness = std::max(options.nameThickness, names[i].height);
    }
    const ImprovedWalkerResult tidy = improvedWalker(tree_.tree, options);
    if (!placedFinitely("Improved Walker", errorMessage, tidy.x, tidy.y)) return false;
    const double stretch = levelStretch(tidy, levelCount(tree_.tree));
    LayoutProperty* layout = layoutResult();
    // Deeper levels to the right, the first child on top.
    tree_.writeInIdOrder(
        [&](node n, uint32_t i) { layout->setNodeValue(n, Coord(-tidy.y[i] * stretch, -tidy.x[i], 0)); },
        tidy.x, tidy.y);
    return true;
  }

 private:
  // A tidy tree drawn with the least gaps between its levels is a tall strip
  // in a wide frame. Spreading the levels (as a tidy tree drawn to a given
  // size does) makes it as wide as the frame's shape asks, less a share for
  // the deepest names, up to a level gap a reader zoomed in far enough to
  // read the leaves' names still sees across: a parent and its children on
  // one screen. Only the gaps between levels grow, so every tidy-tree rule
  // still holds, and the names' room grows with them.
  static double levelStretch(const ImprovedWalkerResult& tidy, uint32_t levels) {
    if (tidy.x.empty() || levels < 2) return 1.0;
    const auto [xMin, xMax] = std::minmax_element(tidy.x.begin(), tidy.x.end());
    const auto [yMin, yMax] = std::minmax_element(tidy.y.begin(), tidy.y.end());
    const double breadth = *xMax - *xMin, depth = *yMax - *yMin;
    if (depth <= 0) return 1.0;
    const double wanted = FrameAspect::current() * WidthShare * breadth / depth;
    const double widest = MaxLevelGap * (levels - 1) / depth;
    return std::max(1.0, std::min(wanted, widest));
  }

  static uint32_t levelCount(const PlainTree& tree) {
    uint32_t deepest = 0;
    for (uint32_t d : tree.depth) deepest = std::max(deepest, d);
    return tree.depth.empty() ? 0 : deepest + 1;
  }

  // The share of the frame's width the levels take; the rest holds the
  // deepest level's names.
  static constexpr double WidthShare = 0.85;
  // The widest gap between levels, in ems of the names.
  static constexpr double MaxLevelGap = 200.0;
};

}  // namespace mrv

using mrv::ImprovedWalkerLayout;
MRV_PLUGIN(ImprovedWalkerLayout)
