// The library's four factories, registered with the host's plugin registry
// as the library is loaded. They live in this one translation unit because
// objects of one unit are built in the order they are defined there, which
// fixes the registration order: view, navigation, splatting, zoom.
#include "Hierarchical.h"
#include "HierarchicalGraphSplattingInteractor.h"
#include "HierarchicalNavInteractor.h"
#include "HierarchicalZoom.h"
#include "core/PluginLister.h"

#define MRV_EXPORTED __attribute__((visibility("default")))

namespace {

// Hands the factory defined just before it to the registry. Nothing is
// unregistered at unload: the registry outlives every plugin library.
struct Registration {
  explicit Registration(mrv::FactoryInterface* factory) { mrv::PluginLister::registerPlugin(factory); }
};

}  // namespace

// Plain C names, so that the objects are found under exactly these names.
extern "C" {
MRV_EXPORTED extern mrv::HierarchicalFactory HierarchicalFactoryInitializer;
MRV_EXPORTED extern mrv::HierarchicalNavInteractorFactory HierarchicalNavInteractorFactoryInitializer;
MRV_EXPORTED extern mrv::HierarchicalGraphSplattingInteractorFactory
    HierarchicalGraphSplattingInteractorFactoryInitializer;
MRV_EXPORTED extern mrv::HierarchicalZoomFactory HierarchicalZoomFactoryInitializer;
}

mrv::HierarchicalFactory HierarchicalFactoryInitializer;
static const Registration hierarchicalRegistration(&HierarchicalFactoryInitializer);

mrv::HierarchicalNavInteractorFactory HierarchicalNavInteractorFactoryInitializer;
static const Registration navigationRegistration(&HierarchicalNavInteractorFactoryInitializer);

mrv::HierarchicalGraphSplattingInteractorFactory HierarchicalGraphSplattingInteractorFactoryInitializer;
static const Registration splattingRegistration(&HierarchicalGraphSplattingInteractorFactoryInitializer);

mrv::HierarchicalZoomFactory HierarchicalZoomFactoryInitializer;
static const Registration zoomRegistration(&HierarchicalZoomFactoryInitializer);
