// The density map of node positions over the hierarchy view, drawn by the
// host's "GraphSplattingInteractor".
#pragma once

#include <string>

#include "HierarchicalInteractorWrapper.h"
#include "core/Plugin.h"

namespace mrv {

class HierarchicalGraphSplattingInteractor : public HierarchicalInteractorWrapper {
 public:
  // The context is not used: the wrapped interactor is made without one.
  explicit HierarchicalGraphSplattingInteractor(PluginContext* context = nullptr);

  std::string name() const override { return "HierarchicalSplatting"; }
  std::string date() const override { return "07/01/2011"; }
  std::string info() const override { return "Alpha"; }
  std::string release() const override { return "0.1"; }
};

class HierarchicalGraphSplattingInteractorFactory : public FactoryInterface {
 public:
  Plugin* createPluginObject(PluginContext* context) override;
};

}  // namespace mrv
