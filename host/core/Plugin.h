// What the registry knows of every plugin, and the factories it creates
// plugin objects with.
#pragma once

#include <string>

namespace mrv {

// What a factory gets when it creates a plugin object; algorithms receive an
// AlgorithmContext, views and interactors usually nothing.
struct PluginContext {
  virtual ~PluginContext() = default;
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string category() const = 0;
  virtual std::string icon() const;
  virtual std::string name() const = 0;
  virtual std::string group() const { return std::string(); }
  virtual std::string author() const = 0;
  virtual std::string date() const = 0;
  virtual std::string info() const = 0;
  virtual std::string release() const = 0;
  virtual std::string morvaneRelease() const = 0;
  // Parts of release() and morvaneRelease() before and after the first dot.
  virtual std::string major() const;
  virtual std::string minor() const;
  virtual std::string morvaneMajor() const;
  virtual std::string morvaneMinor() const;
  // Plugins that are drawn by code (glyphs) answer their code; others 0.
  virtual int id() const { return 0; }
  virtual std::string programmingLanguage() const { return "C++"; }

  // An older name under which the registry still finds this plugin.
  void declareDeprecatedName(const std::string& oldName) { deprecatedName_ = oldName; }
  const std::string& deprecatedName() const { return deprecatedName_; }

 private:
  std::string deprecatedName_;
};

class FactoryInterface {
 public:
  virtual ~FactoryInterface() = default;
  // A new plugin object that the caller owns.
  virtual Plugin* createPluginObject(PluginContext* context) = 0;
};

}  // namespace mrv
