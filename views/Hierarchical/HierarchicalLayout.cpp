// The layout step: the chosen host layout on the tree, its results moved into
// the working graph, and the optional bundling of the graph's own edges.
#include <QCheckBox>
#include <QComboBox>

#include <omp.h>

#include "Hierarchical.h"
#include "HierarchicalConfigWidget.h"
#include "HierarchicalCopy.h"
#include "HierarchicalTrace.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

namespace {

const char* const drawSignature = "void mrv::Hierarchical::drawTree()";

bool isPropertyLayout(const std::string& name) {
  return name == "Squarified Tree Map" || name == "Bubble Tree" || name == "Improved Walker" ||
         name == "Tree Radial";
}

// Space-filling layouts cover the edges; drawing them would only add noise.
bool hidesEdges(const std::string& name) {
  return name == "Squarified Tree Map" || name == "SunBurst" || name == "Geo Treemap";
}

// Sets, for each node of `tree`, the working graph's value of `name` to the
// tree graph's. When the tree graph has no property of its own, both lookups
// give the same object and there is nothing to move.
template <typename P>
void copyTreeNodeValues(Graph* working, Graph* tree, const std::vector<node>& treeNodes,
                        const std::string& name) {
  P* to = working->getProperty<P>(name);
  P* from = tree->getProperty<P>(name);
  if (to == nullptr || from == nullptr || to == from) return;
  copyIfDifferent(to, treeNodes, [from](node n) -> decltype(auto) { return from->getNodeValue(n); });
}

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

void Hierarchical::drawTree() {
  traceLine(drawSignature);
  LayoutProperty* workingLayout = workingGraph->getProperty<LayoutProperty>("viewLayout");
  if (workingLayout != nullptr) {
    workingLayout->setAllEdgeValue(std::vector<Coord>());
    // The layout's results come in tree order (root and groups, with the
    // highest ids, first): stored as a plain vector from the start, the
    // positions skip the hash phase they would otherwise go through.
    workingLayout->prepareNodeValues(workingGraph->nodeIdBound());
  }

  const std::string measureName = utf8(configWidget->measure->currentText());
  DataSet parameters;
  DoubleProperty metric(treeGraph);
  if (inputGraph->existProperty(measureName)) {
    if (auto* measure = dynamic_cast<DoubleProperty*>(inputGraph->getProperty(measureName))) {
      for (node n : inputGraph->nodes())
        metric.setNodeValue(inputToWorkingNode.get(n.id), measure->getNodeValue(n));
      parameters.set<DoubleProperty*>("metric", &metric);
    }
  }

  traceLine("Squari");
  const double t0 = omp_get_wtime();
  const std::string layoutName = utf8(configWidget->layoutComboBox->currentText());
  std::string errorMessage;
  runLayoutAlgorithm(layoutName, parameters, errorMessage);
  showEdgesForLayout(layoutName);
  const double t1 = omp_get_wtime();
  std::cout << "Squari [END] :: " << t1 - t0 << "s" << std::endl;

  const std::vector<node> treeNodes = nodesInIdOrder(treeGraph);
  copyLayoutResults(treeNodes);
  copyLabelData(treeNodes);
  if (configWidget->bundling->isChecked()) {
    bundleEdges();
    traceLine(errorMessage);
  } else {
    centerView(false);
  }
  traceEnd(drawSignature);
}

void Hierarchical::runLayoutAlgorithm(const std::string& layoutName, DataSet& parameters,
                                      std::string& errorMessage) {
  if (layoutName == "Geo Treemap") parameters.set("cleanup", true);
  // An empty tree (no hierarchy built) is laid out too: the host's layout
  // says why there is nothing to draw, in its own words.
  if (isPropertyLayout(layoutName)) {
    if (LayoutProperty* result = workingGraph->getProperty<LayoutProperty>("viewLayout"))
      treeGraph->applyPropertyAlgorithm(layoutName, result, errorMessage, &parameters, nullptr);
    return;
  }
  treeGraph->applyAlgorithm(layoutName, errorMessage, &parameters, nullptr);
}

void Hierarchical::showEdgesForLayout(const std::string& layoutName) {
  GlMainWidget* widget = getGlMainWidget();
  GlGraphComposite* composite = widget == nullptr ? nullptr : widget->getScene()->getGlGraphComposite();
  if (composite != nullptr)
    composite->getRenderingParametersPointer()->setDisplayEdges(!hidesEdges(layoutName));
}

void Hierarchical::copyLayoutResults(const std::vector<node>& treeNodes) {
  copyTreeNodeValues<SizeProperty>(workingGraph, treeGraph, treeNodes, "viewSize");
  if (treeGraph->existProperty("viewPolygonCoords"))
    copyTreeNodeValues<CoordVectorProperty>(workingGraph, treeGraph, treeNodes, "viewPolygonCoords");
  copyTreeNodeValues<IntegerProperty>(workingGraph, treeGraph, treeNodes, "viewShape");
  copyTreeNodeValues<LayoutProperty>(workingGraph, treeGraph, treeNodes, "viewLayout");
}

void Hierarchical::copyLabelData(const std::vector<node>& treeNodes) {
  StringProperty* label = workingGraph->getProperty<StringProperty>("viewLabel");
  StringProperty* labelPolygon = workingGraph->getLocalProperty<StringProperty>("viewLabelPolygon");
  CoordVectorProperty* workingPaths = workingGraph->getProperty<CoordVectorProperty>("viewLabelPaths");
  CoordVectorProperty* treePaths = treeGraph->getProperty<CoordVectorProperty>("viewLabelPaths");
  DoubleVectorProperty* workingPathsSize =
      workingGraph->getProperty<DoubleVectorProperty>("viewLabelPathsSize");
  DoubleVectorProperty* treePathsSize = treeGraph->getProperty<DoubleVectorProperty>("viewLabelPathsSize");
  const bool copyLabels = label != nullptr && labelPolygon != nullptr;
  const bool copyPaths = workingPaths != nullptr && treePaths != nullptr && workingPaths != treePaths;
  const bool copySizes =
      workingPathsSize != nullptr && treePathsSize != nullptr && workingPathsSize != treePathsSize;
  const bool heard = (copyLabels && labelPolygon->noticeWouldBeHeard()) ||
                     (copyPaths && workingPaths->noticeWouldBeHeard()) ||
                     (copySizes && workingPathsSize->noticeWouldBeHeard());
  if (heard) {
    // Whoever listens hears of each node's values together, as ever.
    for (node n : treeNodes) {
      if (copyLabels) setIfDifferent(labelPolygon, n, label->getNodeValue(n));
      if (copyPaths) setIfDifferent(workingPaths, n, treePaths->getNodeValue(n));
      if (copySizes) setIfDifferent(workingPathsSize, n, treePathsSize->getNodeValue(n));
    }
    return;
  }
  auto valuesOf = [](const auto* property) {
    return [property](node n) -> decltype(auto) { return property->getNodeValue(n); };
  };
  if (copyLabels) copyIfDifferent(labelPolygon, treeNodes, valuesOf(label));
  if (copyPaths) copyIfDifferent(workingPaths, treeNodes, valuesOf(treePaths));
  if (copySizes) copyIfDifferent(workingPathsSize, treeNodes, valuesOf(treePathsSize));
}

void Hierarchical::bundleEdges() {
  LayoutProperty* cloneLayout = cloneGraph->getLocalProperty<LayoutProperty>("viewLayout");
  LayoutProperty* workingLayout = workingGraph->getProperty<LayoutProperty>("viewLayout");
  SizeProperty* workingSize = workingGraph->getProperty<SizeProperty>("viewSize");
  SizeProperty* cloneSize = cloneGraph->getLocalProperty<SizeProperty>("viewSize");
  IntegerProperty* workingShape = workingGraph->getProperty<IntegerProperty>("viewShape");
  IntegerProperty* cloneShape = cloneGraph->getLocalProperty<IntegerProperty>("viewShape");
  if (cloneLayout == nullptr || workingLayout == nullptr) return;

  // The tree lies in the plane z = 0 and the bundled graph one unit above it.
  for (node n : workingGraph->nodes()) {
    Coord position = workingLayout->getNodeValue(n);
    position.z = 0;
    workingLayout->setNodeValue(n, position);
  }
  const std::vector<node>& cloneNodes = cloneGraph->nodes();
  for (node n : cloneNodes) cloneLayout->setNodeValue(n, workingLayout->getNodeValue(n));
  if (workingSize != nullptr && cloneSize != nullptr)
    for (node n : cloneNodes) {
      const Size& s = workingSize->getNodeValue(n);
      cloneSize->setNodeValue(n, Size(s.x * 0.5f, s.y * 0.5f, s.z * 0.5f));
    }
  if (workingShape != nullptr && cloneShape != nullptr)
    for (node n : cloneNodes) cloneShape->setNodeValue(n, workingShape->getNodeValue(n));

  DataSet bundlingParameters;
  bundlingParameters.set<unsigned int>("max_thread", 1u);
  std::string bundlingError;
  cloneGraph->applyAlgorithm("Edge bundling", bundlingError, &bundlingParameters, nullptr);

  cloneLayout->translate(Vec3f(0, 0, 1), nullptr);
  for (edge e : cloneGraph->edges()) workingLayout->setEdgeValue(e, cloneLayout->getEdgeValue(e));
  for (node n : cloneNodes) workingLayout->setNodeValue(n, cloneLayout->getNodeValue(n));
}

}  // namespace mrv
