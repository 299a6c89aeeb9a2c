#include "Hierarchical.h"

#include <QMessageBox>

#include "HierarchicalConfigWidget.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "core/TreeTest.h"
#include "gui/QuickAccessBar.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

Hierarchical::Hierarchical(const PluginContext* context) : NodeLinkDiagramComponent() {
  // The host's view base takes no context; the view needs none either.
  (void)context;
}

Hierarchical::~Hierarchical() {
  // The subgraphs go with it; the observed input properties drop this view
  // themselves when it is destroyed.
  delete workingGraph;
}

QList<QWidget*> Hierarchical::configurationWidgets() const {
  QList<QWidget*> widgets;
  if (configWidget != nullptr) widgets.append(configWidget);
  return widgets;
}

int Hierarchical::hierarchyTypeIndex() const { return configWidget->hierarchyType->currentIndex(); }

// --- persisted state ------------------------------------------------------

namespace {

GlGraphComposite* sceneComposite(const GlMainView& view) {
  GlMainWidget* widget = view.getGlMainWidget();
  return widget == nullptr ? nullptr : widget->getScene()->getGlGraphComposite();
}

}  // namespace

DataSet Hierarchical::state() const {
  if (configWidget == nullptr) return DataSet();
  DataSet configuration;
  configWidget->getData(&configuration);
  DataSet parameters;
  if (GlGraphComposite* composite = sceneComposite(*this))
    parameters = composite->getRenderingParametersPointer()->getParameters();
  else {
    GlGraphRenderingParameters restored;
    restored.setParameters(pendingRenderingParameters);
    parameters = restored.getParameters();
  }
  DataSet data;
  data.set("parameters", parameters);
  data.set("configuration", configuration);
  DataSet result;
  result.set("data", data);
  return result;
}

void Hierarchical::setState(const DataSet& state) {
  if (configWidget == nullptr) configWidget = new HierarchicalConfigWidget(this);
  inputGraph = graph();
  DataSet data;
  DataSet parameters;
  DataSet configuration;
  if (state.get("data", data)) {
    data.get("parameters", parameters);
    data.get("configuration", configuration);
  }
  configWidget->setData(configuration);
  restoreRenderingParameters(parameters);
  reload(true);
}

void Hierarchical::restoreRenderingParameters(const DataSet& parameters) {
  if (GlGraphComposite* composite = sceneComposite(*this)) {
    composite->getRenderingParametersPointer()->setParameters(parameters);
    return;
  }
  // The scene makes its composite only when it gets a graph: keep what is
  // restored meanwhile for the first working graph rather than lose it.
  for (const DataSet::Entry& entry : parameters.entries())
    pendingRenderingParameters.setData(entry.first, *entry.second);
  hasPendingRenderingParameters = true;
}

// --- triggers -------------------------------------------------------------

void Hierarchical::graphChanged(Graph* graph) {
  (void)graph;  // setState takes the graph from View::graph()
  setState(DataSet());
}

void Hierarchical::applySettings() {
  if (configWidget != nullptr && configWidget->configurationChanged()) reload(false);
}

void Hierarchical::treatEvents(const std::vector<Event>& events) {
  (void)events;  // any change of an observed property rebuilds everything
  reload(true);
}

void Hierarchical::observableDestroyed(Observable* object) {
  observedProperties.erase(object);
  NodeLinkDiagramComponent::observableDestroyed(object);
}

// --- the reload pipeline --------------------------------------------------

void Hierarchical::reload(bool refreshMetrics) {
  if (configWidget == nullptr) return;  // no setState yet: nothing to show
  if (inputGraph == nullptr) {
    dropWorkingGraph();
    return;
  }
  initTree(refreshMetrics);
  Observable::holdObservers();
  if (!buildTreeOfHierarchyType()) {
    Observable::unholdObservers();
    return;
  }
  drawTree();
  node root = treeGraph->getSource();
  colorize(treeGraph, root, 0, workingGraph->getProperty<ColorProperty>("viewBorderColor"));
  removeCreatedRootAndEdges();
  loadProperties();
  setQuickAccessBarVisible(true);
  if (QuickAccessBar* bar = quickAccessBar()) bar->refreshQuickAccessBar();
  Observable::unholdObservers();
}

bool Hierarchical::buildTreeOfHierarchyType() {
  // Both builders put every copied node into the tree with one edge each:
  // sized for that, the tree's membership index is a plain vector from the
  // start.
  if (hierarchyTypeIndex() == 0 || hierarchyTypeIndex() == 1)
    treeGraph->reserveMembership(workingGraph->numberOfNodes(), workingGraph->numberOfNodes());
  if (hierarchyTypeIndex() == 0) {
    const std::vector<std::string> names = configWidget->widget->getSelectedGraphProperties();
    const std::vector<node> inputNodes = inputGraph->nodes();
    buildGraphHierarchy(inputNodes, names.begin(), names.end(), node());
  }
  placedHolders.clear();
  if (hierarchyTypeIndex() == 1) createTree(inputGraph, treeGraph, node());
  if (hierarchyTypeIndex() == 2) return copyGraphRelationTree();
  return true;
}

void Hierarchical::removeCreatedRootAndEdges() {
  const node root = treeGraph->getSource();
  const bool rootCreated = root.isValid() && !workingToInputNode.get(root.id).isValid();
  // The created edges go first, in one pass: a root with a million children
  // (no property selected) would otherwise give up its edges one at a time.
  std::vector<edge> created;
  for (edge e : treeGraph->edges())
    if (!workingToInputEdge.get(e.id).isValid()) created.push_back(e);
  treeGraph->delEdges(created, true);
  if (rootCreated) treeGraph->delNode(root, true);
}

void Hierarchical::dropWorkingGraph() {
  stopObservingInputProperties();
  if (workingGraph == nullptr) return;
  loadGraphOnScene(nullptr);
  delete workingGraph;
  workingGraph = nullptr;
  treeGraph = nullptr;
  cloneGraph = nullptr;
  inputToWorkingNode.setAll(node());
  workingToInputNode.setAll(node());
  inputToWorkingEdge.setAll(edge());
  workingToInputEdge.setAll(edge());
  placedHolders.clear();
}

bool Hierarchical::copyGraphRelationTree() {
  // The tree is every node and edge of the working graph: a clone holds
  // exactly that, in the same order, without a million single additions.
  // The clone is what gets tested, so that the layout, which runs on it,
  // finds the answer already known.
  Graph* clone = workingGraph->addCloneSubGraph("unnamed", false, false);
  if (!TreeTest::isTree(clone)) {
    workingGraph->delSubGraph(clone);
    QMessageBox box(QMessageBox::Critical, "Tree Map View error",
                    "The input graph is not a tree can't use it to generate the treemap", QMessageBox::Ok,
                    getGlMainWidget());
    box.exec();
    return false;
  }
  workingGraph->delSubGraph(treeGraph);
  treeGraph = clone;
  return true;
}

Plugin* HierarchicalFactory::createPluginObject(PluginContext* context) { return new Hierarchical(context); }

}  // namespace mrv
