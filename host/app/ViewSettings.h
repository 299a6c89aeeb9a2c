// The view's configuration as its saved state holds it ("data" >
// "configuration" > "HierarchicalConfig"), read and written by name, so that
// the window knows what the view groups on and measures without reaching
// into the plugin.
#pragma once

#include <string>
#include <vector>

#include "core/DataSet.h"

namespace mrv {

struct ViewSettings {
  enum HierarchyType { Attributes = 0, GraphHierarchy = 1, GraphRelation = 2 };
  int hierarchyType = Attributes;
  std::vector<std::string> groupedBy;  // the selected properties, in order
  std::string layout;
  std::string measure;  // "none" or empty: every leaf weighs one
  bool bundle = false;

  static ViewSettings of(const DataSet& state);
  // `state` with its configuration replaced by these settings; everything
  // else it holds (rendering parameters) is kept.
  DataSet writtenInto(const DataSet& state) const;
  bool measures() const { return !measure.empty() && measure != "none"; }
  // Whether the picture changes with the values of `property`.
  bool uses(const std::string& property) const;
};

}  // namespace mrv
