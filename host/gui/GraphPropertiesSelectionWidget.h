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

  // Fills the offered list with the graph's property names, in the order of
  // Graph::getProperties: only those whose type name is in `propertiesTypes`
  // when it is not empty, only numeric ones ("double", "int") when
  // `onlyNumericProperties` is true; none without a graph. The selected list
  // is left alone.
  void setWidgetParameters(Graph* graph, const std::vector<std::string>& propertiesTypes =
                                             std::vector<std::string>(),
                           bool onlyNumericProperties = false);
  // The offered and the selected names (StringsListSelectionWidget's two
  // lists); each setter replaces its own list only.
  void setInputPropertiesList(const std::vector<std::string>& names);
  void setOutputPropertiesList(const std::vector<std::string>& names);
  std::vector<std::string> getInputPropertiesList() const;
  // The selected list in its own order (see getSelectedProperties).
  std::vector<std::string> getOutputPropertiesList() const;
  // The ticked names in the order shown.
  std::vector<std::string> getSelectedProperties() const;
  void clearLists();
};

}  // namespace mrv
