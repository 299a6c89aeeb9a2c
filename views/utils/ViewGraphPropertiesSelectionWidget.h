// Picking, in order, the graph properties that build the attribute
// hierarchy. Follows one graph and keeps the selection when that graph's
// properties change.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "core/Node.h"
#include "core/Observable.h"
#include "ui_ViewGraphPropertiesSelectionWidget.h"

namespace mrv {

// A forward declaration is enough because this header only handles Graph through pointers; code
// that dereferences one needs the full definition.
class Graph;

// QWidget has to stay the first base, since moc expects the QObject-derived class at the head of
// the list.
class ViewGraphPropertiesSelectionWidget : public QWidget,
                                           public Ui_ViewGraphPropertiesSelectionWidgetData,
                                           public Observable {
  Q_OBJECT
 public:
  explicit ViewGraphPropertiesSelectionWidget(QWidget* parent = nullptr);
  ~ViewGraphPropertiesSelectionWidget() override;

  void setWidgetParameters(Graph* graph, std::vector<std::string> filter);
  std::vector<std::string> getSelectedGraphProperties();
  void setSelectedProperties(std::vector<std::string> selected);
  void setWidgetEnabled(bool enabled);
  ElementType getDataLocation() const;
  void setDataLocation(ElementType location);
  void treatEvent(const Event& event) override;
  bool configurationChanged();

 protected:
  void observableDestroyed(Observable* object) override;

 private:
  void followGraph(Graph* graph);
  void keepSelection(const Graph* graph, const std::vector<std::string>& previous);

  // Null until a graph is followed. As a raw pointer it neither keeps the graph alive nor resets
  // itself when the graph is destroyed.
  Graph* observedGraph = nullptr;
  std::vector<std::string> propertiesFilter;
  std::vector<std::string> lastSelectedProperties;
  std::vector<std::string> pendingSelection;
  // Kept apart from pendingSelection because an empty vector alone cannot tell a pending empty
  // selection from no pending selection.
  bool hasPendingSelection = false;
};

}  // namespace mrv
