// The plugin registry: factories in registration order, plugin descriptors by
// name, plugin objects by name and interface type, deprecated aliases, and the
// loading of plugin libraries from a folder.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Plugin.h"

namespace mrv {

class PluginLoader;

class PluginLister {
 public:
  // Registers a factory under the name of the plugin it makes. The registry
  // takes no ownership of the factory. A second factory of the same name is
  // refused with a warning. The registry remembers which library the factory
  // lives in (by address).
  static void registerPlugin(FactoryInterface* factory);
  static void removePlugin(const std::string& name);

  static bool pluginExists(const std::string& name);
  // Descriptors of a registered plugin (or of the one a deprecated name now
  // points to). For an unknown name, an empty descriptor (category "", id 0)
  // and a warning.
  static const Plugin& pluginInformation(const std::string& name);
  // The file name of the library that registered the plugin ("" when linked
  // into the program).
  static std::string pluginLibrary(const std::string& name);

  // A new plugin object of that name when it is a T, else null (unknown name,
  // or a plugin of another type). A deprecated name gives the warning line
  //   Warning: 'OLD' is a deprecated plugin name. Use 'NEW' instead.
  // and still creates the plugin.
  template <typename T>
  static T* getPluginObject(const std::string& name, PluginContext* context = nullptr) {
    Plugin* p = createPlugin(name, context);
    if (p == nullptr) return nullptr;
    if (T* typed = dynamic_cast<T*>(p)) return typed;
    delete p;
    return nullptr;
  }
  static Plugin* createPlugin(const std::string& name, PluginContext* context = nullptr);

  // Names in registration order, all or those whose descriptor is a T.
  static std::list<std::string> availablePlugins();
  template <typename T>
  static std::list<std::string> availablePlugins() {
    std::list<std::string> names;
    for (const std::string& n : availablePlugins())
      if (dynamic_cast<const T*>(&pluginInformation(n)) != nullptr) names.push_back(n);
    return names;
  }

  // Loads every shared library of `folder` (not its subfolders) in name
  // order; each registers its plugins as its static objects are built.
  // Returns the number loaded; failures are reported on `errors`.
  static int loadPluginsFromDir(const std::string& folder, std::vector<std::string>* errors = nullptr);
  // Loads one library file; false with `error` set when it cannot be loaded.
  static bool loadPluginLibrary(const std::string& path, std::string& error);
};

}  // namespace mrv

namespace mrv {

// The usual factory: makes a T from the context.
template <typename T>
class PluginFactoryOf : public FactoryInterface {
 public:
  Plugin* createPluginObject(PluginContext* context) override { return new T(context); }
};

}  // namespace mrv

// Registers plugin class C (constructible from a PluginContext*) when the
// library holding this line is loaded.
#define MRV_PLUGIN(C)                                    \
  namespace {                                            \
  struct C##Registration {                               \
    C##Registration() {                                  \
      static mrv::PluginFactoryOf<C> factory;            \
      mrv::PluginLister::registerPlugin(&factory);       \
    }                                                    \
  } C##RegistrationInstance;                             \
  }
