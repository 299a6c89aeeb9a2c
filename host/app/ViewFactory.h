// Creating the Hierarchy explorer through the registry, as any view.
#pragma once

#include <string>

namespace mrv {

class GlMainView;

// Loads the plugin libraries of `folder` (the default plugin folder when
// empty). False with `error` set when nothing could be loaded.
bool loadPlugins(const std::string& folder, std::string& error);

// A new "Hierarchy explorer" view with its widgets set up, or null with
// `error` set when the registry has no such view.
GlMainView* createHierarchyView(std::string& error);

}  // namespace mrv
