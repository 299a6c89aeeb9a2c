// The view's configuration as the saved state that holds it, for the tests
// and the benchmarks that open a "Hierarchy explorer".
#pragma once

#include <string>
#include <vector>

#include "core/DataSet.h"

namespace mrv::test {

// The view's configuration as a saved state holds it. Every member has a
// default, so that a test names only the leading ones it sets.
struct Settings {
  int hierarchyType = 0;
  std::string layout = "Squarified Tree Map";
  std::vector<std::string> selected = {};
  bool bundle = false;
  std::string measure = "none";
};

inline DataSet stateOf(const Settings& s) {
  DataSet selected;
  for (size_t i = 0; i < s.selected.size(); ++i) selected.set("prop" + std::to_string(i), s.selected[i]);
  DataSet config;
  config.set("selectedProperties", selected);
  config.set("layoutAlgorithm", s.layout);
  config.set("measure", s.measure);
  config.set("hierarchyType", s.hierarchyType);
  config.set("bundleEdges", s.bundle);
  DataSet configuration;
  configuration.set("HierarchicalConfig", config);
  DataSet data;
  data.set("configuration", configuration);
  DataSet state;
  state.set("data", data);
  return state;
}

}  // namespace mrv::test
