// Navigation (pan, zoom, fit) in the hierarchy view, done by the host's
// "InteractorNavigation".
#pragma once

#include <string>

#include "HierarchicalInteractorWrapper.h"
#include "core/Plugin.h"

namespace mrv {

class HierarchicalNavInteractor : public HierarchicalInteractorWrapper {
 public:
  // The context is not used: the wrapped interactor is made without one.
  explicit HierarchicalNavInteractor(PluginContext* context = nullptr);

  std::string name() const override { return "HierarchicalNavInteractor"; }
  std::string date() const override { return "07/01/2011"; }
  std::string info() const override { return "Alpha"; }
  std::string release() const override { return "0.1"; }
};

class HierarchicalNavInteractorFactory : public FactoryInterface {
 public:
  Plugin* createPluginObject(PluginContext* context) override;
};

}  // namespace mrv
