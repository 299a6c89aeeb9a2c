// Picking an ordered subset of a graph's property names.
#pragma once

#include <string>
#include <vector>

#include "StringsListSelectionWidget.h"

namespace mrv {

class Graph;

class GraphPropertiesSelectionWidget : public StringsListSelectionWidget {
  Q_OBJECT
 public:
  explicit GraphPropertiesSelectionWidget(QWidget* parent = nullptr, ListType listType = SIMPLE_LIST,
                                          unsigned int maxNumberOfSelectedProperties = 0);

  // Fills the offered list with the graph's property names: only those whose
  // type name is in `propertiesTypes` when it is not empty, only numeric ones
  // when `onlyNumericProperties` is true. The selected list is left alone.
  void setWidgetParameters(Graph* graph, const std::vector<std::string>& propertiesTypes =
                                             std::vector<std::string>(),
                           bool onlyNumericProperties = false);
  void setInputPropertiesList(const std::vector<std::string>& names);
  void setOutputPropertiesList(const std::vector<std::string>& names);
  std::vector<std::string> getInputPropertiesList() const;
  std::vector<std::string> getOutputPropertiesList() const;
  // The ticked names in the order shown.
  std::vector<std::string> getSelectedProperties() const;
  void clearLists();
};

}  // namespace mrv
