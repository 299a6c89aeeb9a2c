// "Improved Walker": a tidy tree in linear time.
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
    LayoutProperty* layout = layoutResult();
    for (uint32_t i = 0; i < tree_.nodeOf.size(); ++i)
      layout->setNodeValue(tree_.nodeOf[i], Coord(tidy.x[i], tidy.y[i], 0));
    return true;
  }
};

}  // namespace mrv

using mrv::ImprovedWalkerLayout;
MRV_PLUGIN(ImprovedWalkerLayout)
