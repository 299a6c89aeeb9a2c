// Loading the plugin library through the registry, as the application does:
// its four plugins, their order, their descriptors and their factories.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Plugin.h"
#include "core/PluginLister.h"
#include "gui/Interactor.h"
#include "gui/View.h"
#include "support/ViewFixture.h"

using namespace mrv;

namespace {

// Checks what the plugin library hands to PluginLister and what PluginLister gives back. One table
// of expected descriptors drives most of the tests: expectDescriptor compares a Plugin with a row,
// first for the information held by the registry and then for an object made by createPlugin. The
// last test goes round the registry and finds the factory objects by symbol in the loaded library.
// The tests load nothing themselves, so the library must be in the process before the first of
// them runs.
const std::string libraryName = "libhierarchical-5.3.0.so";
const std::string libraryPath = std::string(MORVANE_TEST_PLUGIN_DIR) + "/" + libraryName;

// The variable exists for its initialiser, which registers the environment before RUN_ALL_TESTS
// can start. GoogleTest takes ownership of the object, so it is not deleted here.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new test::PluginFolderEnvironment);

struct Descriptor {
  std::string name;
  std::string wrapped;  // the host interactor whose group is reported; "" for the view
  std::string category;
  std::string icon;
  std::string date;
  std::string info;
  std::string release;
};

// The strings are compared exactly, so the last row's two-digit year and its release 1.0 are
// expected as written.
const std::vector<Descriptor> descriptors = {
    {"Hierarchy explorer", "", "Panel", ":/morvane/gui/icons/32/node_link_diagram_view.png", "07/01/2011",
     "Hierarchical view for data", "0.1"},
    {"HierarchicalNavInteractor", "InteractorNavigation", "Interactor",
     ":/morvane/gui/icons/32/plugin_interactor.png", "07/01/2011", "Alpha", "0.1"},
    {"HierarchicalSplatting", "GraphSplattingInteractor", "Interactor",
     ":/morvane/gui/icons/32/plugin_interactor.png", "07/01/2011", "Alpha", "0.1"},
    {"HierarchicalZoomInteractor", "InteractorRectangleZoom", "Interactor",
     ":/morvane/gui/icons/32/plugin_interactor.png", "07/01/11", "Histogram rectangle zoom interactor", "1.0"},
};

// "0.1" gives "0" and "1.0" gives "1". Without a dot, find returns npos and substr keeps the whole
// text.
std::string beforeFirstDot(const std::string& text) { return text.substr(0, text.find('.')); }

void expectDescriptor(const Plugin& plugin, const Descriptor& d) {
  SCOPED_TRACE(d.name);
  EXPECT_EQ(plugin.name(), d.name);
  EXPECT_EQ(plugin.category(), d.category);
  EXPECT_EQ(plugin.icon(), d.icon);
  EXPECT_EQ(plugin.author(), "Morvane Team");
  EXPECT_EQ(plugin.date(), d.date);
  EXPECT_EQ(plugin.info(), d.info);
  EXPECT_EQ(plugin.release(), d.release);
  EXPECT_EQ(plugin.morvaneRelease(), "5.3.0");
  if (d.wrapped.empty()) {
    EXPECT_EQ(plugin.group(), "View");
  } else {
    // The group is asked of the host's own interactor instead of being spelled out. The check for
    // an empty group keeps two empty strings from passing as a match.
    const std::string wrappedGroup = PluginLister::pluginInformation(d.wrapped).group();
    EXPECT_FALSE(wrappedGroup.empty()) << d.wrapped << " is a registered host interactor with a group";
    EXPECT_EQ(plugin.group(), wrappedGroup);
  }
  // Left to the host's defaults.
  EXPECT_EQ(plugin.major(), beforeFirstDot(d.release));
  EXPECT_EQ(plugin.morvaneMajor(), "5");
  EXPECT_EQ(plugin.id(), 0);
  EXPECT_EQ(plugin.programmingLanguage(), "C++");
}

TEST(Registration, LibraryRegistersFourPluginsInOrder) {
  std::vector<std::string> fromLibrary;
  // The registry also holds plugins of other libraries, so they are filtered by library name.
  // Their relative order is kept, because the comparison below is about order as well as content.
  for (const std::string& name : PluginLister::availablePlugins())
    if (PluginLister::pluginLibrary(name) == libraryName) fromLibrary.push_back(name);
  EXPECT_EQ(fromLibrary, (std::vector<std::string>{"Hierarchy explorer", "HierarchicalNavInteractor",
                                                   "HierarchicalSplatting", "HierarchicalZoomInteractor"}));
}

TEST(Registration, RegisteredDescriptorsAreExact) {
  for (const Descriptor& d : descriptors) {
    ASSERT_TRUE(PluginLister::pluginExists(d.name)) << d.name;
    expectDescriptor(PluginLister::pluginInformation(d.name), d);
  }
}

TEST(Registration, FactoriesCreateWorkingObjectsWithoutContext) {
  for (const Descriptor& d : descriptors) {
    std::unique_ptr<Plugin> plugin(PluginLister::createPlugin(d.name, nullptr));
    ASSERT_NE(plugin, nullptr) << d.name;
    expectDescriptor(*plugin, d);
    if (d.wrapped.empty()) {
      EXPECT_NE(dynamic_cast<View*>(plugin.get()), nullptr);
    } else {
      auto* interactor = dynamic_cast<Interactor*>(plugin.get());
      ASSERT_NE(interactor, nullptr) << d.name;
      EXPECT_TRUE(interactor->isCompatible("Hierarchy explorer")) << d.name;
      EXPECT_EQ(interactor->parent(), nullptr) << d.name;
      // Qt reports the nearest class that declares a meta-object, so this name means the concrete
      // interactors add none of their own.
      EXPECT_STREQ(interactor->metaObject()->className(), "mrv::Interactor") << d.name;
    }
  }
}

TEST(Registration, EachCallCreatesAnIndependentObject) {
  for (const Descriptor& d : descriptors) {
    std::unique_ptr<Plugin> first(PluginLister::createPlugin(d.name, nullptr));
    std::unique_ptr<Plugin> second(PluginLister::createPlugin(d.name, nullptr));
    // Both objects are alive here. Had the first been freed, the second could have reused its
    // address.
    EXPECT_NE(first.get(), second.get()) << d.name;
  }
}

TEST(Registration, FactoryObjectsAreExportedUnderTheirNames) {
  // RTLD_NOLOAD gives a handle only if the library is already in the process, so a null handle
  // means the registry did not load this path. Success adds a reference, which dlclose gives back
  // below.
  void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr) << "the registry has loaded " << libraryPath;
  const struct {
    const char* symbol;
    const char* makes;
  } factories[] = {
      {"HierarchicalFactoryInitializer", "Hierarchy explorer"},
      {"HierarchicalNavInteractorFactoryInitializer", "HierarchicalNavInteractor"},
      {"HierarchicalGraphSplattingInteractorFactoryInitializer", "HierarchicalSplatting"},
      {"HierarchicalZoomFactoryInitializer", "HierarchicalZoomInteractor"},
  };
  for (const auto& f : factories) {
    // The symbol is the factory object itself. A cast from void* adjusts no address, so
    // FactoryInterface has to lie at the start of that object.
    auto* factory = static_cast<FactoryInterface*>(dlsym(handle, f.symbol));
    ASSERT_NE(factory, nullptr) << f.symbol;
    std::unique_ptr<Plugin> plugin(factory->createPluginObject(nullptr));
    ASSERT_NE(plugin, nullptr) << f.symbol;
    EXPECT_EQ(plugin->name(), f.makes) << f.symbol;
  }
  dlclose(handle);
}

}  // namespace
