#include "ViewGraphPropertiesSelectionWidget.h"

#include <deque>
#include <memory>
#include <unordered_set>
#include <utility>

#include "core/Graph.h"
#include "core/GraphEvent.h"
#include "core/Iterator.h"

namespace mrv {

namespace {

std::vector<std::string> propertyNamesOf(const Graph* graph) {
  std::vector<std::string> names;
  std::unique_ptr<Iterator<std::string>> it(graph->getProperties());
  while (it->hasNext()) names.push_back(it->next());
  return names;
}

// The names in their first-seen order, each once.
std::deque<std::string> distinctInOrder(const std::vector<std::string>& names) {
  std::deque<std::string> distinct;
  std::unordered_set<std::string> seen;
  for (const std::string& name : names)
    if (seen.insert(name).second) distinct.push_back(name);
  return distinct;
}

bool isPropertySetChange(const Event& event) {
  const auto* graphEvent = dynamic_cast<const GraphEvent*>(&event);
  if (graphEvent == nullptr) return false;
  return graphEvent->getType() == GraphEvent::TLP_ADD_LOCAL_PROPERTY ||
         graphEvent->getType() == GraphEvent::TLP_AFTER_DEL_LOCAL_PROPERTY;
}

}  // namespace

ViewGraphPropertiesSelectionWidget::ViewGraphPropertiesSelectionWidget(QWidget* parent) : QWidget(parent) {
  setupUi(this);
}

// Leaving the followed graph's listeners is the Observable base's work.
ViewGraphPropertiesSelectionWidget::~ViewGraphPropertiesSelectionWidget() = default;

void ViewGraphPropertiesSelectionWidget::setWidgetParameters(Graph* graph, std::vector<std::string> filter) {
  followGraph(graph);
  propertiesFilter = std::move(filter);

  const std::vector<std::string> previous = graphPropertiesSelectionWidget->getSelectedProperties();
  graphPropertiesSelectionWidget->clearLists();
  graphPropertiesSelectionWidget->setWidgetParameters(graph, propertiesFilter, false);
  if (graph != nullptr && hasPendingSelection && previous.empty()) {
    hasPendingSelection = false;
    setSelectedProperties(std::move(pendingSelection));
    return;
  }
  if (previous.empty() || graph == nullptr) {
    lastSelectedProperties.clear();
    return;
  }
  keepSelection(graph, previous);
}

// A later graph takes the place of the earlier one: the panel listens to one
// graph at most, so a refresh never runs for a graph it no longer shows.
void ViewGraphPropertiesSelectionWidget::followGraph(Graph* graph) {
  if (graph == observedGraph) return;
  if (observedGraph != nullptr) observedGraph->removeListener(this);
  observedGraph = graph;
  if (observedGraph != nullptr) observedGraph->addListener(this);
}

// The selection survives a refill: its names that still exist stay selected
// in their order, and every other existing property is offered.
void ViewGraphPropertiesSelectionWidget::keepSelection(const Graph* graph,
                                                        const std::vector<std::string>& previous) {
  std::vector<std::string> kept;
  for (const std::string& name : previous)
    if (graph->existProperty(name)) kept.push_back(name);
  graphPropertiesSelectionWidget->setOutputPropertiesList(kept);

  const std::unordered_set<std::string> selected(previous.begin(), previous.end());
  std::vector<std::string> offered;
  for (const std::string& name : propertyNamesOf(graph))
    if (graph->existProperty(name) && selected.count(name) == 0) offered.push_back(name);
  graphPropertiesSelectionWidget->setInputPropertiesList(offered);
}

std::vector<std::string> ViewGraphPropertiesSelectionWidget::getSelectedGraphProperties() {
  if (observedGraph == nullptr && hasPendingSelection) return pendingSelection;
  return graphPropertiesSelectionWidget->getSelectedProperties();
}

// The selected properties take, in the requested order, the places that they
// hold in the graph's own order; every other name keeps its place. A requested
// name the graph lacks thus takes the place of an existing selected one.
// Before the panel follows a graph (a view restoring its state before its
// first reload) the selection is kept and shown once a graph is followed,
// so a restored state does not lose it.
void ViewGraphPropertiesSelectionWidget::setSelectedProperties(std::vector<std::string> selected) {
  if (observedGraph == nullptr) {
    pendingSelection = std::move(selected);
    hasPendingSelection = true;
    return;
  }
  graphPropertiesSelectionWidget->clearLists();

  const std::unordered_set<std::string> requested(selected.begin(), selected.end());
  std::deque<std::string> remaining = distinctInOrder(selected);
  std::vector<std::string> offered;
  for (const std::string& name : propertyNamesOf(observedGraph)) {
    if (requested.count(name) == 0) {
      offered.push_back(name);
    } else if (!remaining.empty()) {
      offered.push_back(remaining.front());
      remaining.pop_front();
    }
  }
  graphPropertiesSelectionWidget->setInputPropertiesList(offered);
  graphPropertiesSelectionWidget->setOutputPropertiesList(selected);
}

void ViewGraphPropertiesSelectionWidget::setWidgetEnabled(bool enabled) {
  groupBox->setEnabled(enabled);
  groupBox2->setEnabled(enabled);
}

ElementType ViewGraphPropertiesSelectionWidget::getDataLocation() const {
  return nodesButton->isChecked() ? NODE : EDGE;
}

void ViewGraphPropertiesSelectionWidget::setDataLocation(ElementType location) {
  // The two buttons share a parent, so checking one unchecks the other.
  if (location == NODE)
    nodesButton->setChecked(true);
  else
    edgesButton->setChecked(true);
}

void ViewGraphPropertiesSelectionWidget::treatEvent(const Event& event) {
  if (observedGraph == nullptr || !isPropertySetChange(event)) return;
  setWidgetParameters(observedGraph, propertiesFilter);
}

bool ViewGraphPropertiesSelectionWidget::configurationChanged() {
  std::vector<std::string> selected = graphPropertiesSelectionWidget->getSelectedProperties();
  if (selected == lastSelectedProperties) return false;
  lastSelectedProperties = std::move(selected);
  return true;
}

void ViewGraphPropertiesSelectionWidget::observableDestroyed(Observable* object) {
  if (observedGraph != nullptr && object == static_cast<Observable*>(observedGraph)) observedGraph = nullptr;
  Observable::observableDestroyed(object);
}

}  // namespace mrv
