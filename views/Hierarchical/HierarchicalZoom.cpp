/*
 * Builds a new rectangle zoom wrapper per request; the factory keeps no pointer to it.
 */
#include "HierarchicalZoom.h"

namespace mrv {

HierarchicalZoom::HierarchicalZoom(PluginContext* /*context*/)
    : HierarchicalInteractorWrapper("InteractorRectangleZoom") {}

Plugin* HierarchicalZoomFactory::createPluginObject(PluginContext* context) {
  return new HierarchicalZoom(context);
}

}  // namespace mrv
