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
