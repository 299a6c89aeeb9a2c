// The "Hierarchy explorer" view: derives a tree from the user's graph (by
// attribute values, by the subgraph hierarchy, or from the graph's own edges),
// lays it out with one of the host's tree layouts and shows it.
//
// The user's graph is never changed: every reload builds a private working
// copy, with maps between each copied element and its original, and derives
// the tree inside that copy.
#pragma once

#include "Version.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <set>
#include <string>
#include <vector>

#include "core/DataSet.h"
#include "core/MutableContainer.h"
#include "core/Node.h"
#include "core/Plugin.h"
#include "gui/NodeLinkDiagramComponent.h"

class QWidget;

namespace mrv {

class ColorProperty;
class Graph;
class HierarchicalConfigWidget;

class Hierarchical : public NodeLinkDiagramComponent {
  Q_OBJECT
 public:
  explicit Hierarchical(const PluginContext* context);
  ~Hierarchical() override;

  std::string name() const override { return "Hierarchy explorer"; }
  std::string author() const override { return "Morvane Team"; }
  std::string date() const override { return "07/01/2011"; }
  std::string info() const override { return "Hierarchical view for data"; }
  std::string release() const override { return "0.1"; }
  std::string morvaneRelease() const override { return MORVANE_RELEASE; }
  std::string group() const override { return "View"; }

  QList<QWidget*> configurationWidgets() const override;
  DataSet state() const override;
  void treatEvents(const std::vector<Event>& events) override;
  void setState(const DataSet& state) override;

 public slots:
  void reload(bool refreshMetrics = true);
  void applySettings() override;

 protected:
  // Overrides the host's slot without adding one to this class's meta-object.
  void graphChanged(Graph* graph) override;
  void observableDestroyed(Observable* object) override;

 private:
  // Lets the white-box tests drive single steps of the reload.
  friend struct HierarchicalTestAccess;

  // Steps of the reload, in pipeline order.
  void initTree(bool refreshMetrics);
  // False when the graph relation is not a tree: the reload stops.
  bool buildTreeOfHierarchyType();
  bool copyGraphRelationTree();
  void buildGraphHierarchy(const std::vector<node>& nodes, std::vector<std::string>::const_iterator current,
                           std::vector<std::string>::const_iterator end, node parent);
  void createTree(Graph* source, Graph* tree, node parent);
  // The tree node of `subGraph`: the copy of the node that stands for it in
  // the input graph when there is one, else a new node.
  node subGraphTreeNode(const Graph* subGraph, Graph* tree);
  void drawTree();
  void removeCreatedRootAndEdges();
  void loadProperties();

  // Helpers of initTree.
  void copyInputStructure();
  // The working copies of the input nodes [first, last), leaving out any
  // that is not a node of the input graph.
  std::vector<node> copiesOf(std::vector<node>::const_iterator first,
                             std::vector<node>::const_iterator last) const;
  // Puts copies into the tree as children of `parent`, in order.
  static void addLeaves(Graph* tree, node parent, const std::vector<node>& leaves);
  void showOnScene();
  void fillMeasureList();
  void applyDefaultNodeLook();
  // Helpers of drawTree.
  void runLayoutAlgorithm(const std::string& layoutName, DataSet& parameters, std::string& errorMessage);
  void showEdgesForLayout(const std::string& layoutName);
  void copyLayoutResults(const std::vector<node>& treeNodes);
  void copyLabelData(const std::vector<node>& treeNodes);
  void bundleEdges();
  // Helpers of loadProperties.
  void stopObservingInputProperties();
  // The working graph's nodes that copy no input node (the tree's groups).
  std::vector<node> createdNodes() const;
  // Under "use graph hierarchy": the tree nodes that are copies of input
  // nodes holding a subgraph, in the order createTree placed them.
  std::vector<node> holderCopies() const;

  void dropWorkingGraph();
  void restoreRenderingParameters(const DataSet& parameters);
  int hierarchyTypeIndex() const;

  Graph* workingGraph = nullptr;
  Graph* treeGraph = nullptr;
  Graph* cloneGraph = nullptr;
  Graph* inputGraph = nullptr;
  MutableContainer<node> inputToWorkingNode;
  MutableContainer<node> workingToInputNode;
  MutableContainer<edge> inputToWorkingEdge;
  MutableContainer<edge> workingToInputEdge;
  // The holder copies the last createTree placed as inner nodes.
  std::vector<node> placedHolders;
  // The view never deletes its panel, but the host's container that holds it
  // may: the pointer then reads null and the view behaves as before its
  // first state until a new state gives it a new panel.
  QPointer<HierarchicalConfigWidget> configWidget;
  std::set<Observable*> observedProperties;

  // Rendering parameters restored before the scene has a graph composite to
  // take them; applied once the working graph is on the scene.
  DataSet pendingRenderingParameters;
  bool hasPendingRenderingParameters = false;
};

// Sets the border colour of every inner node below `start` in `graph`:
// white at even depths, light grey at odd ones; leaves keep theirs.
void colorize(Graph* graph, node start, unsigned long depth, ColorProperty* color);

// Whether `graph` has at least one subgraph.
bool hasSubGraphs(Graph* graph);

class HierarchicalFactory : public FactoryInterface {
 public:
  Plugin* createPluginObject(PluginContext* context) override;
};

}  // namespace mrv
