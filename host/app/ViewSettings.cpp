/*
 * Translates between the flat ViewSettings and the nested sets of a saved state. Reading walks
 * down three levels; writing copies each level out, changes the innermost and stores them back
 * from the inside out, so that unrelated keys survive.
 */
#include "ViewSettings.h"

#include <algorithm>
#include <memory>

namespace mrv {

namespace {

// A missing key gives an empty set, so calls can be chained down a state that lacks some levels.
DataSet child(const DataSet& parent, const std::string& key) {
  DataSet value;
  parent.get(key, value);
  return value;
}

std::vector<std::string> textsOf(const DataSet& list) {
  std::vector<std::string> texts;
  // The value pointer is untyped, so the type is compared before the cast and entries that are not
  // strings are skipped.
  for (const DataSet::Entry& entry : list.entries())
    if (entry.second != nullptr && entry.second->typeInfo() == typeid(std::string))
      texts.push_back(*static_cast<const std::string*>(entry.second->valuePointer()));
  return texts;
}

}  // namespace

ViewSettings ViewSettings::of(const DataSet& state) {
  const DataSet config = child(child(child(state, "data"), "configuration"), "HierarchicalConfig");
  ViewSettings s;
  config.get("hierarchyType", s.hierarchyType);
  s.groupedBy = textsOf(child(config, "selectedProperties"));
  config.get("layoutAlgorithm", s.layout);
  config.get("measure", s.measure);
  config.get("bundleEdges", s.bundle);
  return s;
}

DataSet ViewSettings::writtenInto(const DataSet& state) const {
  DataSet data = child(state, "data");
  DataSet configuration = child(data, "configuration");
  DataSet config = child(configuration, "HierarchicalConfig");
  DataSet selected;
  // Area and folder become prop0 and prop1. The set starts empty, so a shorter list leaves no old
  // entries behind.
  for (size_t i = 0; i < groupedBy.size(); ++i) selected.set("prop" + std::to_string(i), groupedBy[i]);
  config.set("selectedProperties", selected);
  // An empty layout keeps the stored name, whereas an empty measure overwrites it with "none".
  if (!layout.empty()) config.set("layoutAlgorithm", layout);
  config.set("measure", measure.empty() ? std::string("none") : measure);
  config.set("hierarchyType", hierarchyType);
  config.set("bundleEdges", bundle);
  configuration.set("HierarchicalConfig", config);
  data.set("configuration", configuration);
  DataSet result = state;
  result.set("data", data);
  return result;
}

// Grouping names count only for the Attributes type; the measure counts for each type.
bool ViewSettings::uses(const std::string& property) const {
  if (measures() && property == measure) return true;
  return hierarchyType == Attributes && std::find(groupedBy.begin(), groupedBy.end(), property) != groupedBy.end();
}

}  // namespace mrv
