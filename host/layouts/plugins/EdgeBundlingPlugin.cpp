// "Edge bundling": routes the graph's edges in bundles over the node
// positions and sizes of the graph it runs on, and writes each edge's bends
// into that graph's own "viewLayout". "max_thread" caps the threads used.
#include "EdgeBundling.h"
#include "HostAlgorithm.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"

namespace mrv {

class EdgeBundlingAlgorithm : public Algorithm {
 public:
  using Algorithm::Algorithm;
  std::string name() const override { return "Edge bundling"; }
  std::string author() const override { return "Morvane Team"; }
  std::string date() const override { return "22/12/2026"; }
  std::string info() const override {
    return "Kernel density edge bundling (Hurter, Ersoy, Telea 2012): edges move up the gradient of their "
           "own density map until they gather in bundles.";
  }
  std::string release() const override { return "1.0"; }
  std::string group() const override { return "Edges"; }

  bool check(std::string& errorMessage) override {
    if (graph == nullptr || graph->numberOfNodes() == 0) {
      errorMessage = "The graph is empty: there are no edges to bundle.";
      return false;
    }
    layout_ = graph->getLocalProperty<LayoutProperty>("viewLayout");
    if (layout_ == nullptr) {
      errorMessage = "The graph has a property named viewLayout that is not a layout.";
      return false;
    }
    return true;
  }

  bool run(std::string&) override {
    EdgeBundlingOptions options;
    options.maxThreads = static_cast<int>(parameterOr<unsigned int>(dataSet, "max_thread", 1));
    const EdgeBundlingResult bundled = bundleEdges(input(), options);
    const std::vector<edge>& edges = graph->edges();
    for (uint32_t k = 0; k < edges.size(); ++k) {
      std::vector<Coord> bends;
      bends.reserve(bundled.bendCount(k));
      for (const PlanePoint* p = bundled.bendsBegin(k); p != bundled.bendsBegin(k) + bundled.bendCount(k); ++p)
        bends.emplace_back(p->x, p->y, 0);
      layout_->setEdgeValue(edges[k], bends);
    }
    return true;
  }

 private:
  EdgeBundlingGraph input() const {
    EdgeBundlingGraph g;
    auto* sizes = dynamic_cast<SizeProperty*>(graph->getProperty("viewSize"));
    for (node n : graph->nodes()) {
      const Coord& c = layout_->getNodeValue(n);
      g.x.push_back(c.getX());
      g.y.push_back(c.getY());
      const Size s = sizes != nullptr ? sizes->getNodeValue(n) : Size(1, 1, 1);
      g.width.push_back(s.getW());
      g.height.push_back(s.getH());
    }
    for (edge e : graph->edges()) {
      g.source.push_back(graph->nodePos(graph->source(e)));
      g.target.push_back(graph->nodePos(graph->target(e)));
    }
    return g;
  }

  LayoutProperty* layout_ = nullptr;
};

}  // namespace mrv

using mrv::EdgeBundlingAlgorithm;
MRV_PLUGIN(EdgeBundlingAlgorithm)
