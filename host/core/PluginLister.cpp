/*
 * Keeps one process-wide table of plugins and loads the libraries that fill it. Loading a library
 * builds its static objects, which call registerPlugin; that asks the factory for a descriptor and
 * files both under the descriptor's name. Queries by name go through lookUp, which tries current
 * names first and old names second. A plugin's entry, its place in the order and its old names are
 * added and removed together.
 */
#include "PluginLister.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "Morvane.h"

namespace mrv {

namespace {

struct Registration {
  // Borrowed: it must outlive the entry, because createPlugin calls it each time.
  FactoryInterface* factory = nullptr;
  // Made once at registration and owned here; pluginInformation hands out references to it, which
  // end with removePlugin.
  std::unique_ptr<Plugin> info;
  std::string library;
};

struct Registry {
  // Holds the same names as byName, whose own iteration order is unspecified.
  std::vector<std::string> order;
  std::unordered_map<std::string, Registration> byName;
  std::map<std::string, std::string> deprecatedNames;  // old name -> current name
};

// Built on first use, whichever library registers first, and never
// destroyed: plugin libraries may still look things up during exit.
Registry& registry() {
  static Registry* instance = new Registry;
  return *instance;
}

// The descriptor answered for an unknown name.
class NoPlugin : public Plugin {
 public:
  std::string category() const override { return std::string(); }
  std::string name() const override { return std::string(); }
  std::string author() const override { return std::string(); }
  std::string date() const override { return std::string(); }
  std::string info() const override { return std::string(); }
  std::string release() const override { return std::string(); }
  std::string morvaneRelease() const override { return std::string(); }
};

// Base name of the shared library holding `address`; "" for the program itself.
std::string libraryHolding(const void* address) {
  Dl_info info;
  link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) return std::string();
  // The dynamic linker gives the main program an empty name in its link map.
  if (map == nullptr || map->l_name == nullptr || map->l_name[0] == '\0') return std::string();
  return std::filesystem::path(map->l_name).filename().string();
}

// A factory object may live on the heap; its class's virtual table lives in
// the library that defines it.
std::string libraryOfFactory(const FactoryInterface* factory) {
  Dl_info info;
  // A static factory, such as MRV_PLUGIN makes, lies inside a loaded library and is found
  // directly. For a heap object dladdr finds nothing, so the object's first word, its virtual
  // table pointer, is looked up instead.
  if (dladdr(factory, &info) != 0) return libraryHolding(factory);
  return libraryHolding(*reinterpret_cast<void* const*>(factory));
}

// The registration of `name` or of the plugin it is an old name of; warns
// when an old name was used.
Registration* lookUp(const std::string& name, bool warnDeprecated) {
  Registry& r = registry();
  auto found = r.byName.find(name);
  // A current name wins over the same text used as another plugin's old name.
  if (found != r.byName.end()) return &found->second;
  auto alias = r.deprecatedNames.find(name);
  if (alias == r.deprecatedNames.end()) return nullptr;
  found = r.byName.find(alias->second);
  if (found == r.byName.end()) return nullptr;
  if (warnDeprecated)
    warning() << "Warning: '" << name << "' is a deprecated plugin name. Use '" << alias->second
              << "' instead.\n";
  return &found->second;
}

}  // namespace

void PluginLister::registerPlugin(FactoryInterface* factory) {
  if (factory == nullptr) return;
  std::unique_ptr<Plugin> info;
  try {
    // The descriptor is an ordinary plugin object made without a context, so plugin constructors
    // must accept null.
    info.reset(factory->createPluginObject(nullptr));
  } catch (const std::exception& error) {
    warning() << "Warning: a plugin factory failed to create its descriptor: " << error.what() << "\n";
    return;
  } catch (...) {
    warning() << "Warning: a plugin factory failed to create its descriptor.\n";
    return;
  }
  if (info == nullptr) {
    warning() << "Warning: a plugin factory created no descriptor.\n";
    return;
  }
  const std::string name = info->name();
  Registry& r = registry();
  if (r.byName.count(name) != 0) {
    warning() << "Warning: a plugin named '" << name << "' is already registered (from '"
              << r.byName[name].library << "'); the new one is refused.\n";
    return;
  }
  // Copied now, because `info` is moved into the entry before the old name is used.
  const std::string oldName = info->deprecatedName();
  Registration& entry = r.byName[name];
  entry.factory = factory;
  entry.library = libraryOfFactory(factory);
  entry.info = std::move(info);
  r.order.push_back(name);
  // When two plugins declare the same old name, the later registration takes it over.
  if (!oldName.empty() && oldName != name) r.deprecatedNames[oldName] = name;
}

// Takes current names only: an old name is not in byName, so nothing is removed.
void PluginLister::removePlugin(const std::string& name) {
  Registry& r = registry();
  if (r.byName.erase(name) == 0) return;
  r.order.erase(std::remove(r.order.begin(), r.order.end(), name), r.order.end());
  for (auto it = r.deprecatedNames.begin(); it != r.deprecatedNames.end();)
    it = it->second == name ? r.deprecatedNames.erase(it) : std::next(it);
}

bool PluginLister::pluginExists(const std::string& name) { return lookUp(name, false) != nullptr; }

const Plugin& PluginLister::pluginInformation(const std::string& name) {
  static const NoPlugin none;
  // One shared empty descriptor, so the reference stays valid for callers that asked for an
  // unknown name.
  if (Registration* entry = lookUp(name, true)) return *entry->info;
  warning() << "Warning: no plugin named '" << name << "' is registered.\n";
  return none;
}

std::string PluginLister::pluginLibrary(const std::string& name) {
  Registration* entry = lookUp(name, false);
  return entry == nullptr ? std::string() : entry->library;
}

Plugin* PluginLister::createPlugin(const std::string& name, PluginContext* context) {
  Registration* entry = lookUp(name, true);
  return entry == nullptr ? nullptr : entry->factory->createPluginObject(context);
}

// Returns a copy, so a caller may register or remove plugins while going through it.
std::list<std::string> PluginLister::availablePlugins() {
  const auto& order = registry().order;
  return std::list<std::string>(order.begin(), order.end());
}

int PluginLister::loadPluginsFromDir(const std::string& folder, std::vector<std::string>* errors) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> libraries;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    // Only the last extension counts: "libx.so" is taken, "libx.so.1" has extension ".1" and is
    // left out.
    if (path.extension() == ".so" && it->is_regular_file(error)) libraries.push_back(path);
  }
  // A failure to open or advance through the folder gives 0 with no library loaded, even if some
  // were already found.
  if (error) {
    if (errors != nullptr) errors->push_back(folder + ": cannot read the plugin folder: " + error.message());
    return 0;
  }
  // Directory iteration has no defined order; sorting makes the registration order, and which of
  // two plugins with the same name is kept, repeatable.
  std::sort(libraries.begin(), libraries.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  int loaded = 0;
  for (const fs::path& library : libraries) {
    std::string message;
    if (loadPluginLibrary(library.string(), message))
      ++loaded;
    else if (errors != nullptr)
      errors->push_back(message);
  }
  return loaded;
}

bool PluginLister::loadPluginLibrary(const std::string& path, std::string& error) {
  // Clears any earlier error, so that the text read below belongs to this dlopen.
  dlerror();
  // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_GLOBAL
  // offers the library's symbols to those loaded later. The handle is not kept, so the library
  // stays loaded and its registered factories stay usable. Loading the same library again succeeds
  // without running its static constructors a second time.
  if (dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL) != nullptr) return true;
  const char* reason = dlerror();
  error = path + ": " + (reason != nullptr ? reason : "cannot be loaded");
  return false;
}

}  // namespace mrv
