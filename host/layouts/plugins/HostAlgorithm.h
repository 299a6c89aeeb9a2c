// What every algorithm of this library says about itself, and the tree it
// validates before it runs.
#pragma once

#include <string>

#include "GraphTree.h"
#include "core/Algorithm.h"

namespace mrv {

template <typename Base>
class TreeAlgorithm : public Base {
 public:
  explicit TreeAlgorithm(const PluginContext* context) : Base(context) {}
  std::string author() const override { return "Morvane Team"; }
  std::string date() const override { return "22/12/2026"; }
  std::string release() const override { return "1.0"; }
  std::string morvaneRelease() const override { return "5.3.0"; }
  std::string group() const override { return "Tree"; }
  // Builds the tree once, and keeps its shape on the graph for whoever
  // reads the hierarchy after its edges are gone; run() lays it out.
  bool check(std::string& errorMessage) override {
    if (!buildGraphTree(this->graph, this->dataSet, tree_, errorMessage)) return false;
    record_ = recordTreeShape(this->graph, tree_, drawing());
    return true;
  }

 protected:
  // How this layout shows the hierarchy (core/LaidOutTree.h).
  virtual LaidOutTree::Drawing drawing() const { return LaidOutTree::Drawing::Nested; }

  GraphTree tree_;
  std::shared_ptr<LaidOutTree> record_;
};

// A drawing size that grows with the number of leaves, so that a leaf of a
// large tree still has room for a label when the user zooms in.
double sceneSideFor(const PlainTree& tree);

}  // namespace mrv
