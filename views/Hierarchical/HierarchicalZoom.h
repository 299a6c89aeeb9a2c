// Rectangle zoom in the hierarchy view, done by the host's
// "InteractorRectangleZoom".
#pragma once

#include <string>

#include "HierarchicalInteractorWrapper.h"
#include "core/Plugin.h"

namespace mrv {

class HierarchicalZoom : public HierarchicalInteractorWrapper {
 public:
  // The context is not used: the wrapped interactor is made without one.
  explicit HierarchicalZoom(PluginContext* context = nullptr);

  std::string name() const override { return "HierarchicalZoomInteractor"; }
  std::string date() const override { return "07/01/11"; }
  std::string info() const override { return "Histogram rectangle zoom interactor"; }
  std::string release() const override { return "1.0"; }
};

class HierarchicalZoomFactory : public FactoryInterface {
 public:
  Plugin* createPluginObject(PluginContext* context) override;
};

}  // namespace mrv
