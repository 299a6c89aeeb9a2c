// "Edge bundling": routes the graph's edges in bundles and writes each edge's
// bends into the graph's own "viewLayout". When a tree was laid out in the
// graph's hierarchy (core/LaidOutTree.h), the edges follow it
// (HierarchicalEdgeBundling.h), its nodes placed and sized as this graph
// draws them and, for the tree's inner nodes, as the root graph does (a
// tree map's cells are the inner nodes' sizes there); otherwise they
// gather by their own density (EdgeBundling.h), over the node positions and
// sizes of the graph. "max_thread" caps the threads used.
#include "EdgeBundling.h"
#include "HierarchicalEdgeBundling.h"
#include "HostAlgorithm.h"
#include "core/LaidOutTree.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace mrv {

class EdgeBundlingAlgorithm : public Algorithm {
 public:
  using Algorithm::Algorithm;
  std::string name() const override { return "Edge bundling"; }
  std::string author() const override { return "Morvane Team"; }
  std::string date() const override { return "22/12/2026"; }
  std::string info() const override {
    return "Hierarchical edge bundling (Holten 2006) along the tree laid out with the graph: each edge follows "
           "the tree path between its ends through their common ancestor, straightened by a bundling strength of "
           "0.85. Without a tree, kernel density edge bundling (Hurter, Ersoy, Telea 2012): edges move up the "
           "gradient of their own density map until they gather in bundles.";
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
    const EdgeBundlingResult bundled = route();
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
  EdgeBundlingResult route() const {
    if (std::shared_ptr<const LaidOutTree> tree = findLaidOutTree(graph)) return alongTree(*tree);
    EdgeBundlingOptions options;
    options.maxThreads = static_cast<int>(parameterOr<unsigned int>(dataSet, "max_thread", 1));
    return thinned(bundleEdges(input(), options));
  }

  // The density bundling keeps an edge's every sample, tens of them, which
  // a curve drawn along its bends would follow wiggle by wiggle; a few,
  // evenly spaced, give the curve of the bundle.
  static EdgeBundlingResult thinned(const EdgeBundlingResult& dense) {
    constexpr uint32_t KeptBends = 8;
    EdgeBundlingResult out;
    out.bendStart.assign(1, 0);
    for (uint32_t e = 0; e + 1 < dense.bendStart.size(); ++e) {
      const uint32_t count = dense.bendCount(e);
      const uint32_t kept = std::min(count, KeptBends);
      for (uint32_t k = 0; k < kept; ++k) out.bends.push_back(dense.bendsBegin(e)[(2 * k + 1) * count / (2 * kept)]);
      out.bendStart.push_back(uint32_t(out.bends.size()));
    }
    return out;
  }

  EdgeBundlingResult alongTree(const LaidOutTree& laidOut) const {
    BundlingTree tree;
    tree.parent = laidOut.parent;
    Graph* root = graph->getRoot();
    LayoutProperty* rootLayout = root->getProperty<LayoutProperty>("viewLayout");
    auto* ownSizes = dynamic_cast<SizeProperty*>(graph->getProperty("viewSize"));
    auto* rootSizes = dynamic_cast<SizeProperty*>(root->getProperty("viewSize"));
    uint32_t idBound = 0;
    for (node n : laidOut.nodeOf) {
      const bool own = graph->isElement(n);
      const Coord c = own || rootLayout == nullptr ? layout_->getNodeValue(n) : rootLayout->getNodeValue(n);
      tree.x.push_back(c.getX());
      tree.y.push_back(c.getY());
      SizeProperty* sizes = own || rootSizes == nullptr ? ownSizes : rootSizes;
      const Size s = sizes != nullptr ? sizes->getNodeValue(n) : Size(0, 0, 0);
      tree.halfWidth.push_back(halfExtent(s.getW()));
      tree.halfHeight.push_back(halfExtent(s.getH()));
      idBound = std::max(idBound, n.id + 1);
    }
    std::vector<uint32_t> indexOf(idBound, BundlingTree::NoParent);
    for (uint32_t i = 0; i < laidOut.nodeOf.size(); ++i) indexOf[laidOut.nodeOf[i].id] = i;
    auto treeIndex = [&](node n) { return n.id < idBound ? indexOf[n.id] : BundlingTree::NoParent; };
    std::vector<uint32_t> source, target;
    source.reserve(graph->numberOfEdges()), target.reserve(graph->numberOfEdges());
    for (edge e : graph->edges()) {
      source.push_back(treeIndex(graph->source(e)));
      target.push_back(treeIndex(graph->target(e)));
    }
    return bundleAlongTree(tree, source, target);
  }

  static double halfExtent(float size) { return size > 0 && std::isfinite(size) ? 0.5 * size : 0.0; }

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
