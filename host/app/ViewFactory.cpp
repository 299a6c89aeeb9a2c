/*
 * Fills the plugin registry from a folder and then creates the view from it by name, so
 * loadPlugins has to run before createHierarchyView.
 */
#include "ViewFactory.h"

#include <QDir>

#include <cstdio>
#include <vector>

#include "core/Morvane.h"
#include "core/PluginLister.h"
#include "gui/GlMainView.h"

namespace mrv {

bool loadPlugins(const std::string& folder, std::string& error) {
  const std::string dir = folder.empty() ? defaultPluginDir() : folder;
  if (!QDir(QString::fromStdString(dir)).exists()) {
    error = dir + ": no such plugin folder";
    return false;
  }
  std::vector<std::string> errors;
  PluginLister::loadPluginsFromDir(dir, &errors);
  for (const std::string& e : errors) warning() << e << std::endl;
  return true;
}

GlMainView* createHierarchyView(std::string& error) {
  View* view = PluginLister::getPluginObject<View>("Hierarchy explorer");
  auto* glView = dynamic_cast<GlMainView*>(view);
  if (glView == nullptr) {
    // `view` is either null, which delete ignores, or a view of another type, which has to be
    // freed here because the caller only gets null.
    delete view;
    error = "the plugin library libhierarchical-5.3.0 is not loaded (no view named \"Hierarchy explorer\")";
    return nullptr;
  }
  glView->setupUi();
  return glView;
}

}  // namespace mrv
