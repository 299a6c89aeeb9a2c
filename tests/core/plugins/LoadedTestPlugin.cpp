// A plugin library the registry tests load from a folder.
#include "core/Plugin.h"
#include "core/PluginLister.h"

namespace {

// Supplies a plugin with fixed descriptor strings, inside an unnamed namespace, and passes its
// class to the registration macro at file scope, so loading the library is enough and no function
// here has to be called.
class LoadedTestPlugin : public mrv::Plugin {
 public:
  explicit LoadedTestPlugin(mrv::PluginContext*) {}
  std::string category() const override { return "Test"; }
  std::string name() const override { return "Loaded Test Plugin"; }
  std::string author() const override { return "morvane"; }
  std::string date() const override { return "2024"; }
  std::string info() const override { return "Registered when its library is loaded"; }
  std::string release() const override { return "1.0"; }
  std::string morvaneRelease() const override { return "5.3.0"; }
};

}  // namespace

MRV_PLUGIN(LoadedTestPlugin)
