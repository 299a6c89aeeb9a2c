/*
 * Filters a graph's property names by type and offers the rest for picking. The input and output
 * lists used here are the unselected and selected lists of StringsListSelectionWidget, which holds
 * the names; nothing here keeps the graph or its properties. setWidgetParameters takes the names
 * as they are at the call, so a property added to the graph later is offered only after another
 * call.
 */
#include "GraphPropertiesSelectionWidget.h"

#include <algorithm>
#include <memory>

#include "../core/Graph.h"
#include "../core/PropertyInterface.h"

namespace mrv {

namespace {

bool isNumericType(const std::string& typeName) { return typeName == "double" || typeName == "int"; }

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

GraphPropertiesSelectionWidget::GraphPropertiesSelectionWidget(QWidget* parent, ListType listType,
                                                               unsigned int maxNumberOfSelectedProperties)
    : StringsListSelectionWidget(parent, listType, maxNumberOfSelectedProperties) {}

void GraphPropertiesSelectionWidget::setWidgetParameters(Graph* graph,
                                                         const std::vector<std::string>& propertiesTypes,
                                                         bool onlyNumericProperties) {
  std::vector<std::string> offered;
  if (graph != nullptr) {
    // The iterator is ours to delete; the unique_ptr does so however the loop ends.
    std::unique_ptr<Iterator<std::string>> names(graph->getProperties());
    while (names->hasNext()) {
      const std::string name = names->next();
      const PropertyInterface* property = graph->getProperty(name);
      if (property == nullptr) continue;
      const std::string typeName = property->getTypename();
      // Both filters must let a name through: with the types "int" and "string" and
      // onlyNumericProperties set, only the "int" properties remain.
      if (!propertiesTypes.empty() && !contains(propertiesTypes, typeName)) continue;
      if (onlyNumericProperties && !isNumericType(typeName)) continue;
      offered.push_back(name);
    }
  }
  // Reached without a graph too, so that an empty list replaces the names of the graph shown
  // before.
  setInputPropertiesList(offered);
}

void GraphPropertiesSelectionWidget::setInputPropertiesList(const std::vector<std::string>& names) {
  setUnselectedStringsList(names);
}

void GraphPropertiesSelectionWidget::setOutputPropertiesList(const std::vector<std::string>& names) {
  setSelectedStringsList(names);
}

std::vector<std::string> GraphPropertiesSelectionWidget::getInputPropertiesList() const {
  return getUnselectedStringsList();
}

std::vector<std::string> GraphPropertiesSelectionWidget::getOutputPropertiesList() const {
  return getSelectedStringsListAsStored();
}

std::vector<std::string> GraphPropertiesSelectionWidget::getSelectedProperties() const {
  return getSelectedStringsList();
}

void GraphPropertiesSelectionWidget::clearLists() {
  clearUnselectedStringsList();
  clearSelectedStringsList();
}

}  // namespace mrv
