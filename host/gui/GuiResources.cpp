#include "GuiResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerIconResources() { Q_INIT_RESOURCE(icons); }

namespace mrv {

void initGuiResources() {
  static const bool registered = (registerIconResources(), true);
  (void)registered;
}

namespace {
// A program that links the library statically would otherwise lose the
// resources; a shared library registers them here when it is loaded.
const struct ResourcesAtLoad {
  ResourcesAtLoad() { initGuiResources(); }
} resourcesAtLoad;
}  // namespace

}  // namespace mrv
