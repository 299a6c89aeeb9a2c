// The view state the reload and soak benchmarks open the view with: the two
// grouping properties and the measure their generated graphs carry.
#pragma once

#include <string>

#include "core/DataSet.h"

namespace mrv::bench {

inline DataSet viewStateFor(int hierarchyType, const std::string& layout) {
  DataSet selected;
  selected.set("prop0", std::string("continent"));
  selected.set("prop1", std::string("country"));
  DataSet config;
  config.set("selectedProperties", selected);
  config.set("layoutAlgorithm", layout);
  config.set("measure", std::string("population"));
  config.set("hierarchyType", hierarchyType);
  config.set("bundleEdges", false);
  DataSet configuration;
  configuration.set("HierarchicalConfig", config);
  DataSet data;
  data.set("configuration", configuration);
  DataSet state;
  state.set("data", data);
  return state;
}

}  // namespace mrv::bench
