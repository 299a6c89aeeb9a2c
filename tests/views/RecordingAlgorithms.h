// Algorithms that take the place of the host's layouts and edge bundling in
// a test: registered under the host's names before anything else is loaded,
// they record how the view calls them (which entry, which graph, which
// parameters, the tree as it stands at layout time) and write known values
// that the view must then move into its working graph.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Algorithm.h"
#include "core/DataSet.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"
#include "support/ViewFixture.h"

namespace mrv::test {

// The tree handed to a layout: labels and children per position in nodes().
struct TreeSnapshot {
  std::vector<std::string> labels;
  // Entries are positions in `labels`, not node ids, so the snapshot can still be read after the
  // graph has changed or gone.
  std::vector<std::vector<size_t>> children;
  // SIZE_MAX stands for "no root", and text() then gives an empty string.
  size_t root = SIZE_MAX;

  // label[child,child[...],...], walked without recursion.
  std::string text() const {
    if (root == SIZE_MAX) return "";
    std::string out = labels[root];
    // One open bracket: the node whose children are being written, and the index of the next child
    // to write. The explicit stack keeps a very deep tree from exhausting the call stack.
    struct Item {
      size_t node;
      size_t next;
    };
    std::vector<Item> stack;
    if (!children[root].empty()) {
      out += "[";
      stack.push_back({root, 0});
    }
    while (!stack.empty()) {
      // This reference dies when the push_back below makes the vector grow, so `next` is advanced
      // before the push and `top` is not used after it.
      Item& top = stack.back();
      // For a root r with leaves a and b: `next` 0 writes "a", 1 writes ",b", and 2 equals the
      // child count, so the bracket closes and the text is "r[a,b]".
      if (top.next == children[top.node].size()) {
        out += "]";
        stack.pop_back();
        continue;
      }
      if (top.next > 0) out += ",";
      const size_t child = children[top.node][top.next++];
      out += labels[child];
      if (!children[child].empty()) {
        out += "[";
        stack.push_back({child, 0});
      }
    }
    return out;
  }
};

// One run of a layout recorder. record() fills it before the recorder writes anything, so it shows
// the graph as the view handed it over.
struct LayoutCall {
  std::string name;
  bool propertyEntry = false;  // through applyPropertyAlgorithm
  Graph* graph = nullptr;
  std::vector<std::string> parameterKeys;
  DoubleProperty* metric = nullptr;  // gone with the call: compare, never read
  // Name and graph are copied while the call runs, because the `metric` pointer may not be
  // followed afterwards.
  std::string metricName;
  Graph* metricGraph = nullptr;
  // Stays empty when no metric was passed. Nodes that share a label share one entry, and the last
  // of them in nodes() order wins.
  std::map<std::string, double> metricByLabel;  // every tree node's metric value, by label
  bool cleanup = false;
  // The result of reading "cleanup" into a bool: it tells a parameter passed as false from one
  // that could not be read, since `cleanup` is false in both cases.
  bool cleanupIsBool = false;
  TreeSnapshot tree;
};

// One run of the bundling recorder. "max_thread" is read once as unsigned and once as int, so that
// a test can check the type the view stored as well as the value.
struct BundlingCall {
  Graph* graph = nullptr;
  std::vector<std::string> parameterKeys;
  bool maxThreadIsUnsigned = false;
  unsigned int maxThread = 0;
  bool maxThreadIsInt = false;
};

// What the recorders write into the tree graph (or the result), so that the
// copy passes can be checked.
struct RecorderOutput {
  bool writeTreeProperties = false;  // tree-local size, shape, polygons, label paths
  std::string errorMessage;          // left in the layout's error text
  bool succeed = true;
};

// A static inside an inline function gives all source files of the program the same list. It
// outlives each test, so it has to be emptied between tests, and a reference to an element does
// not survive the next recorded call.
inline std::vector<LayoutCall>& layoutCalls() {
  static std::vector<LayoutCall> calls;
  return calls;
}
inline std::vector<BundlingCall>& bundlingCalls() {
  static std::vector<BundlingCall> calls;
  return calls;
}
inline RecorderOutput& recorderOutput() {
  static RecorderOutput output;
  return output;
}

// The values writeTreeProperties() gives to every node alike, so a test can compare any copied
// node with them without knowing its position.
const Size recordedSize(2, 4, 6);
const int recordedShape = 33;
const std::vector<Coord> recordedPolygon{Coord(0, 0, 0), Coord(1, 0, 0), Coord(0, 1, 0)};
const std::vector<Coord> recordedLabelPath{Coord(5, 5, 0), Coord(6, 6, 0)};
const std::vector<double> recordedLabelPathSize{1.5, 2.5};

// Differs for each index, so positions given to the wrong nodes show up: index 3 gives (3, 6, 5).
inline Coord recordedPosition(size_t index) { return Coord(float(index), float(index) * 2, 5); }

// A null set and an empty one both give an empty list.
inline std::vector<std::string> keysOf(const DataSet* parameters) {
  std::vector<std::string> keys;
  if (parameters != nullptr)
    for (const auto& entry : parameters->entries()) keys.push_back(entry.first);
  return keys;
}

// Children keep the order in which the graph lists the out-nodes, so text() depends on that order.
// An empty graph gives empty vectors and no root.
inline TreeSnapshot snapshotOf(Graph* graph) {
  TreeSnapshot t;
  const std::vector<node>& nodes = graph->nodes();
  StringProperty* label = graph->getProperty<StringProperty>("viewLabel");
  t.labels.resize(nodes.size());
  t.children.resize(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    t.labels[i] = label->getNodeValue(nodes[i]);
    for (node child : iterate(graph->getOutNodes(nodes[i]))) t.children[i].push_back(graph->nodePos(child));
  }
  const node root = graph->getSource();
  if (root.isValid()) t.root = graph->nodePos(root);
  return t;
}

// Has to run before the recorder writes its results, otherwise the snapshot would include them.
// Null parameters leave the metric null and both cleanup flags false.
inline LayoutCall record(const std::string& name, bool propertyEntry, Graph* graph, DataSet* parameters) {
  LayoutCall call;
  call.name = name;
  call.propertyEntry = propertyEntry;
  call.graph = graph;
  call.parameterKeys = keysOf(parameters);
  if (parameters != nullptr) {
    parameters->get("metric", call.metric);
    call.cleanupIsBool = parameters->get("cleanup", call.cleanup);
  }
  StringProperty* label = graph->getProperty<StringProperty>("viewLabel");
  if (call.metric != nullptr) {
    call.metricName = call.metric->getName();
    call.metricGraph = call.metric->getGraph();
  }
  if (call.metric != nullptr)
    for (node n : graph->nodes()) call.metricByLabel[label->getNodeValue(n)] = call.metric->getNodeValue(n);
  call.tree = snapshotOf(graph);
  return call;
}

// Uses local properties, so the values land on the tree graph itself and not in a property
// inherited from a graph above it. Only nodes are written, edges are left alone.
inline void writeTreeProperties(Graph* graph) {
  SizeProperty* size = graph->getLocalProperty<SizeProperty>("viewSize");
  IntegerProperty* shape = graph->getLocalProperty<IntegerProperty>("viewShape");
  CoordVectorProperty* polygon = graph->getLocalProperty<CoordVectorProperty>("viewPolygonCoords");
  CoordVectorProperty* paths = graph->getLocalProperty<CoordVectorProperty>("viewLabelPaths");
  DoubleVectorProperty* pathSizes = graph->getLocalProperty<DoubleVectorProperty>("viewLabelPathsSize");
  for (node n : graph->nodes()) {
    size->setNodeValue(n, recordedSize);
    shape->setNodeValue(n, recordedShape);
    polygon->setNodeValue(n, recordedPolygon);
    paths->setNodeValue(n, recordedLabelPath);
    pathSizes->setNodeValue(n, recordedLabelPathSize);
  }
}

// Stands in for the layouts that compute a layout property. One class serves several names, each
// object getting its own from the factory.
class RecordingLayout : public LayoutAlgorithm {
 public:
  RecordingLayout(const PluginContext* context, std::string name)
      : LayoutAlgorithm(context), name_(std::move(name)) {}
  std::string name() const override { return name_; }
  std::string author() const override { return "test"; }
  std::string date() const override { return ""; }
  std::string info() const override { return "records its calls"; }
  std::string release() const override { return "1.0"; }
  bool run(std::string& errorMessage) override {
    // A non-null `result` is what marks the call as coming through applyPropertyAlgorithm.
    layoutCalls().push_back(record(name_, result != nullptr, graph, dataSet));
    const std::vector<node>& nodes = graph->nodes();
    for (size_t i = 0; i < nodes.size(); ++i) layoutResult()->setNodeValue(nodes[i], recordedPosition(i));
    if (recorderOutput().writeTreeProperties) writeTreeProperties(graph);
    // Set whatever `succeed` says, so a test can also have a run that succeeds and still leaves a
    // text.
    errorMessage = recorderOutput().errorMessage;
    return recorderOutput().succeed;
  }

 private:
  std::string name_;
};

// Stands in for the layouts run as plain algorithms. With no result property to fill, it writes
// positions into the local "viewLayout" of the graph it runs on, and its calls are recorded with
// propertyEntry false.
class RecordingGeneralLayout : public Algorithm {
 public:
  RecordingGeneralLayout(const PluginContext* context, std::string name)
      : Algorithm(context), name_(std::move(name)) {}
  std::string name() const override { return name_; }
  std::string author() const override { return "test"; }
  std::string date() const override { return ""; }
  std::string info() const override { return "records its calls"; }
  std::string release() const override { return "1.0"; }
  bool run(std::string& errorMessage) override {
    layoutCalls().push_back(record(name_, false, graph, dataSet));
    LayoutProperty* layout = graph->getLocalProperty<LayoutProperty>("viewLayout");
    const std::vector<node>& nodes = graph->nodes();
    for (size_t i = 0; i < nodes.size(); ++i) layout->setNodeValue(nodes[i], recordedPosition(i));
    if (recorderOutput().writeTreeProperties) writeTreeProperties(graph);
    errorMessage = recorderOutput().errorMessage;
    return recorderOutput().succeed;
  }

 private:
  std::string name_;
};

// Leaves the node positions alone and gives every edge one bend at (1, 1, 0)
// in the layout it finds on its graph.
class RecordingBundling : public Algorithm {
 public:
  explicit RecordingBundling(const PluginContext* context) : Algorithm(context) {}
  std::string name() const override { return "Edge bundling"; }
  std::string author() const override { return "test"; }
  std::string date() const override { return ""; }
  std::string info() const override { return "records its calls"; }
  std::string release() const override { return "1.0"; }
  bool run(std::string& errorMessage) override {
    (void)errorMessage;
    BundlingCall call;
    call.graph = graph;
    call.parameterKeys = keysOf(dataSet);
    if (dataSet != nullptr) {
      call.maxThreadIsUnsigned = dataSet->get("max_thread", call.maxThread);
      // Only the success of this second read is kept; the value recorded is the unsigned one.
      int asInt = 0;
      call.maxThreadIsInt = dataSet->get("max_thread", asInt);
    }
    bundlingCalls().push_back(call);
    // Not getLocalProperty: the bend must go into the layout the graph already sees, which may be
    // inherited.
    LayoutProperty* layout = graph->getProperty<LayoutProperty>("viewLayout");
    for (edge e : graph->edges()) layout->setEdgeValue(e, std::vector<Coord>{Coord(1, 1, 0)});
    // Succeeds whatever recorderOutput() holds, as those settings steer only the layout recorders.
    return true;
  }
};

// Recorder needs a constructor taking the context and a name. Each object receives a copy of the
// name, and the factory keeps no pointer to what it creates.
template <typename Recorder>
class NamedRecorderFactory : public FactoryInterface {
 public:
  explicit NamedRecorderFactory(std::string name) : name_(std::move(name)) {}
  Plugin* createPluginObject(PluginContext* context) override { return new Recorder(context, name_); }

 private:
  std::string name_;
};

class BundlingRecorderFactory : public FactoryInterface {
 public:
  Plugin* createPluginObject(PluginContext* context) override { return new RecordingBundling(context); }
};

// The list a name stands in decides which recorder class is registered for it, and so which kind
// of algorithm the view finds under that name.
const std::vector<std::string> propertyLayouts{"Squarified Tree Map", "Bubble Tree", "Improved Walker",
                                               "Tree Radial"};
const std::vector<std::string> generalLayouts{"SunBurst", "Geo Treemap", "Custom Layout"};

// Registers the recorders under every layout name and "Edge bundling", once
// per test program, before the view's library is loaded.
inline void registerRecorders() {
  // The initialiser of a static runs once, so every suite may call this without registering a name
  // twice.
  static bool done = [] {
    for (const std::string& name : propertyLayouts)
      PluginLister::registerPlugin(new NamedRecorderFactory<RecordingLayout>(name));
    for (const std::string& name : generalLayouts)
      PluginLister::registerPlugin(new NamedRecorderFactory<RecordingGeneralLayout>(name));
    PluginLister::registerPlugin(new BundlingRecorderFactory);
    return true;
  }();
  (void)done;
}

// Keeps recorderOutput(), so a test can drop the calls made while opening a view and go on with
// the output it has set.
inline void clearCalls() {
  layoutCalls().clear();
  bundlingCalls().clear();
}

// Also puts the output back to its defaults, so that a failure or error text set by one test does
// not reach the next.
inline void resetRecorders() {
  layoutCalls().clear();
  bundlingCalls().clear();
  recorderOutput() = RecorderOutput();
}

// A suite whose view finds the recorders under the host's names, each test
// starting with no calls recorded and the recorders' default output.
class RecordedViewTest : public ::testing::Test {
 protected:
  // The order matters: the recorders must hold the host's names before the view's library is
  // loaded. Each step takes effect once per program, so several suites can share this set-up.
  static void SetUpTestSuite() {
    application();
    registerRecorders();
    ASSERT_TRUE(loadViewPluginOnly());
  }
  void SetUp() override { resetRecorders(); }
};

}  // namespace mrv::test
