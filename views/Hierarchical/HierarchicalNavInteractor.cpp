/*
 * Makes a new navigation wrapper per factory call, tied to its host interactor by name alone.
 */
#include "HierarchicalNavInteractor.h"

namespace mrv {

HierarchicalNavInteractor::HierarchicalNavInteractor(PluginContext* /*context*/)
    : HierarchicalInteractorWrapper("InteractorNavigation") {}

Plugin* HierarchicalNavInteractorFactory::createPluginObject(PluginContext* context) {
  return new HierarchicalNavInteractor(context);
}

}  // namespace mrv
