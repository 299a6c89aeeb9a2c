/*
 * Builds wrappers bound by name to one host interactor.
 */
#include "HierarchicalGraphSplattingInteractor.h"

namespace mrv {

// Only stores the name; the registry lookup waits for the first getComponent call.
HierarchicalGraphSplattingInteractor::HierarchicalGraphSplattingInteractor(PluginContext* /*context*/)
    : HierarchicalInteractorWrapper("GraphSplattingInteractor") {}

Plugin* HierarchicalGraphSplattingInteractorFactory::createPluginObject(PluginContext* context) {
  return new HierarchicalGraphSplattingInteractor(context);
}

}  // namespace mrv
