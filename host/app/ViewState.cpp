#include "ViewState.h"

#include <cstdio>

#include "CommandLine.h"
#include "core/Graph.h"
#include "core/Plugin.h"
#include "core/PluginLister.h"
#include "core/Properties.h"
#include "io/DataSetJson.h"

namespace mrv {

// An empty or unknown name gives -1, which applyOptions takes as "leave the stored type alone".
int hierarchyTypeIndex(const std::string& hierarchy) {
  if (hierarchy == "attributes") return 0;
  if (hierarchy == "graph-hierarchy") return 1;
  if (hierarchy == "graph-relation") return 2;
  return -1;
}

namespace {

DataSet nestedOrEmpty(const DataSet& parent, const std::string& key) {
  DataSet child;
  parent.get(key, child);
  return child;
}

// Writes only what was given, so the state file's other settings stay. Bundling can be switched on
// here but not off: without the option, the stored value remains.
void applyOptions(const Options& options, DataSet& config) {
  if (hierarchyTypeIndex(options.hierarchy) >= 0)
    config.set("hierarchyType", hierarchyTypeIndex(options.hierarchy));
  // The flag, not the list's length, decides: an empty list that was given replaces the stored
  // grouping with none.
  if (options.propertiesGiven) {
    DataSet selected;
    for (size_t i = 0; i < options.properties.size(); ++i)
      selected.set("prop" + std::to_string(i), options.properties[i]);
    config.set("selectedProperties", selected);
  }
  if (!options.layout.empty()) config.set("layoutAlgorithm", options.layout);
  if (!options.measure.empty()) config.set("measure", options.measure);
  if (options.bundle) config.set("bundleEdges", true);
}

const char* const ConfigPath = "data.configuration.HierarchicalConfig.";

// The tree layouts are the registry's plugins of the group "Tree".
bool registeredLayout(const std::string& name) {
  // The registry is asked for details only once the name is known to exist. Plugins must be loaded
  // by now, or each layout name would look unknown.
  return PluginLister::pluginExists(name) && PluginLister::pluginInformation(name).group() == "Tree";
}

void warnOfSetting(const std::string& stateFile, const char* key, const std::string& problem) {
  std::fprintf(stderr, "morvane: %s: %s%s: %s\n", stateFile.c_str(), ConfigPath, key, problem.c_str());
}

}  // namespace

void warnOfSettingsTheViewCannotHonour(const DataSet& state, const std::string& stateFile) {
  const DataSet config =
      nestedOrEmpty(nestedOrEmpty(nestedOrEmpty(state, "data"), "configuration"), "HierarchicalConfig");
  std::string layout;
  if (config.get("layoutAlgorithm", layout)) {
    if (!registeredLayout(layout))
      warnOfSetting(stateFile, "layoutAlgorithm", "no layout is named \"" + layout + "\"");
  } else if (config.exists("layoutAlgorithm")) {
    warnOfSetting(stateFile, "layoutAlgorithm", "a layout name is a text; the view ignores this value");
  }
  int type = 0;
  if (config.get("hierarchyType", type)) {
    if (type < 0 || type > 2)
      warnOfSetting(stateFile, "hierarchyType",
                    std::to_string(type) + " is no hierarchy type (0 attributes, 1 graph hierarchy, 2 graph relation)");
  } else if (config.exists("hierarchyType")) {
    warnOfSetting(stateFile, "hierarchyType", "a hierarchy type is a whole number; the view ignores this value");
  }
}

void applySampleGraphDefaults(Options& options) {
  if (!options.graphPath.empty() || !options.statePath.empty()) return;
  if (options.hierarchy.empty()) options.hierarchy = "attributes";
  // Setting the flag as well makes applyOptions write the two names; a list that was given, even
  // an empty one, is kept.
  if (!options.propertiesGiven) {
    options.properties = {"area", "folder"};
    options.propertiesGiven = true;
  }
  if (options.measure.empty()) options.measure = "lines";
}

bool checkViewOptions(const Options& options, const Graph& graph, const std::string& graphFile,
                      std::string& error) {
  // "none" is the panel's own entry for leaves of weight one.
  const bool measureNamed = !options.measure.empty() && options.measure != "none";
  // The cast gives null for a property of another type too, so a text property is refused as a
  // measure just like a missing one.
  if (measureNamed && dynamic_cast<DoubleProperty*>(graph.getProperty(options.measure)) == nullptr) {
    error = graphFile + ": --measure: no double property '" + options.measure + "' in the graph";
    return false;
  }
  // Grouping works on a property of any type, so only its existence is checked.
  for (const std::string& name : options.properties) {
    if (!graph.existProperty(name)) {
      error = graphFile + ": --properties: no property '" + name + "' in the graph";
      return false;
    }
  }
  return true;
}

bool buildViewState(const Options& options, DataSet& state, std::string& error) {
  state.clear();
  if (!options.statePath.empty() && !readDataSetFile(options.statePath, state, error)) return false;
  // Each level is a copy, so after the change all three are stored back, innermost first; leaving
  // one out would lose the options.
  DataSet data = nestedOrEmpty(state, "data");
  DataSet configuration = nestedOrEmpty(data, "configuration");
  DataSet config = nestedOrEmpty(configuration, "HierarchicalConfig");
  applyOptions(options, config);
  configuration.set("HierarchicalConfig", config);
  data.set("configuration", configuration);
  state.set("data", data);
  // What the options replaced does not matter any more.
  if (!options.statePath.empty()) warnOfSettingsTheViewCannotHonour(state, options.statePath);
  return true;
}

}  // namespace mrv
