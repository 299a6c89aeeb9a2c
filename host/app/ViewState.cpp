#include "ViewState.h"

#include "CommandLine.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "io/DataSetJson.h"

namespace mrv {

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

void applyOptions(const Options& options, DataSet& config) {
  if (hierarchyTypeIndex(options.hierarchy) >= 0)
    config.set("hierarchyType", hierarchyTypeIndex(options.hierarchy));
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

}  // namespace

void applySampleGraphDefaults(Options& options) {
  if (!options.graphPath.empty() || !options.statePath.empty()) return;
  if (options.hierarchy.empty()) options.hierarchy = "attributes";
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
  if (measureNamed && dynamic_cast<DoubleProperty*>(graph.getProperty(options.measure)) == nullptr) {
    error = graphFile + ": --measure: no double property '" + options.measure + "' in the graph";
    return false;
  }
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
  DataSet data = nestedOrEmpty(state, "data");
  DataSet configuration = nestedOrEmpty(data, "configuration");
  DataSet config = nestedOrEmpty(configuration, "HierarchicalConfig");
  applyOptions(options, config);
  configuration.set("HierarchicalConfig", config);
  data.set("configuration", configuration);
  state.set("data", data);
  return true;
}

}  // namespace mrv
