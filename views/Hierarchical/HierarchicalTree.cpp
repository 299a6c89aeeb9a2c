// The working copy of the input graph, its maps, and what the scene and the
// panel learn from it at each reload.
#include <QComboBox>
#include <QGroupBox>

#include "Hierarchical.h"
#include "HierarchicalConfigWidget.h"
#include "HierarchicalGlyphs.h"
#include "HierarchicalTrace.h"
#include "ViewGraphPropertiesSelectionWidget.h"
#include "core/Graph.h"
#include "core/GraphCopy.h"
#include "core/Properties.h"
#include "core/Shapes.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

namespace {

GlGraphComposite* composite(const GlMainView& view) {
  GlMainWidget* widget = view.getGlMainWidget();
  return widget == nullptr ? nullptr : widget->getScene()->getGlGraphComposite();
}

}  // namespace

void Hierarchical::initTree(bool refreshMetrics) {
  // The scene observes every property of the working graph: without a hold,
  // each value copied below would reach it as a batch of its own.
  Observable::holdObservers();
  delete workingGraph;
  workingGraph = newGraph();
  // The copy is made before the scene follows the working graph, so that a
  // million copied elements do not mean a million notices to the scene.
  copyInputStructure();
  cloneGraph = workingGraph->addCloneSubGraph("unnamed", false, false);
  treeGraph = workingGraph->addSubGraph(nullptr, "unnamed");
  loadGraphOnScene(workingGraph);
  showOnScene();

  fillMeasureList();
  configWidget->widget->groupBox2->setVisible(false);
  loadProperties();
  if (refreshMetrics) configWidget->widget->setWidgetParameters(inputGraph, std::vector<std::string>());
  connect(configWidget, SIGNAL(applySettingsSignal()), this, SLOT(applySettings()), Qt::UniqueConnection);
  traceEnd("void mrv::Hierarchical::initTree(bool)");
  applyDefaultNodeLook();
  Observable::unholdObservers();
}

void Hierarchical::showOnScene() {
  GlGraphComposite* shown = composite(*this);
  std::cout << "display : " << shown << std::endl;
  if (shown == nullptr) return;
  if (hasPendingRenderingParameters) {
    shown->getRenderingParametersPointer()->setParameters(pendingRenderingParameters);
    pendingRenderingParameters.clear();
    hasPendingRenderingParameters = false;
  }
  GlGraphRenderingParameters parameters = shown->getRenderingParameters();
  parameters.setLabelScaled(true);
  parameters.setLabelsDensity(100);
  shown->setRenderingParameters(parameters);
}

void Hierarchical::copyInputStructure() {
  copyGraphStructure(*inputGraph, *workingGraph,
                     CopyMaps{inputToWorkingNode, workingToInputNode, inputToWorkingEdge, workingToInputEdge});
}

std::vector<node> Hierarchical::copiesOf(std::vector<node>::const_iterator first,
                                         std::vector<node>::const_iterator last) const {
  std::vector<node> copies;
  copies.reserve(static_cast<size_t>(last - first));
  for (auto it = first; it != last; ++it) {
    const node copy = inputToWorkingNode.get(it->id);
    if (copy.isValid()) copies.push_back(copy);
  }
  return copies;
}

// In bulk, with the same result as one addNode and one addEdge per leaf: the
// leaves are existing nodes, so only the edges take new ids, in the same order.
void Hierarchical::addLeaves(Graph* tree, node parent, const std::vector<node>& leaves) {
  tree->addNodes(leaves);
  std::vector<std::pair<node, node>> links;
  links.reserve(leaves.size());
  for (node leaf : leaves) links.emplace_back(parent, leaf);
  tree->addEdges(links);
}

void Hierarchical::fillMeasureList() {
  std::vector<std::string> doubleProperties;
  for (const std::string& name : iterate(inputGraph->getProperties()))
    if (dynamic_cast<DoubleProperty*>(inputGraph->getProperty(name)) != nullptr)
      doubleProperties.push_back(name);
  // Rebuilt rather than appended to, so the list does not grow at each reload.
  configWidget->fillMeasureList(doubleProperties);
}

void Hierarchical::applyDefaultNodeLook() {
  if (ColorProperty* color = workingGraph->getLocalProperty<ColorProperty>("viewColor"))
    color->setAllNodeValue(Color(255, 0, 0, 125));
  if (IntegerProperty* shape = workingGraph->getLocalProperty<IntegerProperty>("viewShape"))
    shape->setAllNodeValue(glyphId("2D - Circle", NodeShape::Circle));
}

}  // namespace mrv
