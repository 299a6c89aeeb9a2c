// How the view runs the chosen layout and the edge bundling: which entry of
// the host's algorithm registry, on which graph, with which parameters, and
// what it moves into its working graph afterwards. Recorders registered under
// the host's names stand in for the host's algorithms.
#include <gtest/gtest.h>

#include "RecordingAlgorithms.h"
#include "ViewTestSupport.h"
#include "core/Shapes.h"

namespace mrv::test {
namespace {

// Gives each test a small labelled graph and the recorders of the base class. The OpenView objects
// are locals of the test bodies and are gone before TearDown deletes the graph they show.
class LayoutDispatch : public RecordedViewTest {
 protected:
  void SetUp() override {
    RecordedViewTest::SetUp();
    // n0..n3 grouped by k (a: n0 n2, b: n1 n3), a double measure and an
    // edge n0 -> n1.
    graph = labelledGraph(4);
    setStrings(graph, "k", {"a", "b", "a", "b"});
    setStrings(graph, "text", {"1", "2", "3", "4"});
    DoubleProperty* weight = graph->getProperty<DoubleProperty>("weight");
    // Gives n0 to n3 the weights 10, 11, 12 and 13. They differ from each other and from 0, so a
    // swapped or missing weight shows up in the recorded metric.
    for (unsigned int i = 0; i < 4; ++i) weight->setNodeValue(graph->nodes()[i], 10.0 + i);
    graph->addEdge(graph->nodes()[0], graph->nodes()[1]);
  }
  void TearDown() override { delete graph; }

  Graph* graph = nullptr;
};

// Expected dispatch for one layout name: whether it runs as a property algorithm, whether it gets
// a cleanup parameter, and whether edges are displayed afterwards.
struct DispatchCase {
  const char* layout;
  bool propertyEntry;
  bool cleanup;
  bool edgesShown;
};

TEST_F(LayoutDispatch, EachLayoutRunsThroughItsEntryWithItsParameters) {
  const DispatchCase cases[] = {
      {"Squarified Tree Map", true, false, false}, {"Bubble Tree", true, false, true},
      {"Improved Walker", true, false, true},      {"Tree Radial", true, false, true},
      {"SunBurst", false, false, false},           {"Geo Treemap", false, true, false},
      {"Custom Layout", false, false, true},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.layout);
    resetRecorders();
    OpenView v(graph);
    // Opening the view may already run a layout, so those calls are dropped and the count of one
    // below belongs to configure alone.
    clearCalls();
    // The fields are hierarchy type, layout name, selected properties and bundling. Type 0 groups
    // the nodes by the values of the selected property k.
    v.configure({0, c.layout, {"k"}, false});
    ASSERT_EQ(layoutCalls().size(), 1u);
    const LayoutCall& call = layoutCalls().back();
    EXPECT_EQ(call.name, c.layout);
    EXPECT_EQ(call.propertyEntry, c.propertyEntry);
    EXPECT_EQ(call.graph, v.tree());
    EXPECT_EQ(call.metric, nullptr);  // measure "none"
    // Both flags are compared with the same expectation: Geo Treemap must pass a bool that is
    // true, while for the other layouts the recorder must have seen no such bool.
    EXPECT_EQ(call.cleanupIsBool, c.cleanup);
    EXPECT_EQ(call.cleanup, c.cleanup);
    // Comparing the complete key list also catches a parameter too many, for instance a metric key
    // while the measure is "none".
    EXPECT_EQ(call.parameterKeys,
              c.cleanup ? std::vector<std::string>{"cleanup"} : std::vector<std::string>{});
    EXPECT_EQ(v.composite()->getRenderingParametersPointer()->isDisplayEdges(), c.edgesShown);
    EXPECT_TRUE(bundlingCalls().empty());
  }
}

TEST_F(LayoutDispatch, TheMeasureWeightsTheCopiesOfTheInputNodesOnly) {
  // One layout that runs as a property algorithm and one that does not, so the measure is checked
  // on both paths.
  for (const char* layout : {"Improved Walker", "Geo Treemap"}) {
    SCOPED_TRACE(layout);
    OpenView v(graph);
    v.configure({0, layout, {"k"}, false});
    // Reset after configure, so the single call counted below is the one caused by choosing the
    // measure.
    resetRecorders();
    v.chooseMeasure("weight");
    ASSERT_EQ(layoutCalls().size(), 1u);
    const LayoutCall& call = layoutCalls().back();
    ASSERT_NE(call.metric, nullptr);
    EXPECT_EQ(call.metricName, "");
    EXPECT_EQ(call.metricGraph, v.tree());
    // The metric belongs to the tree graph but is registered by name in neither graph, so it
    // cannot turn up among their properties or in a later measure list.
    EXPECT_FALSE(v.tree()->existLocalProperty("") || v.working()->existLocalProperty(""));
    // The input nodes keep 10 plus their index. The root "k" and the two group nodes have no
    // counterpart in the input graph and must weigh 0 instead of inheriting or summing anything.
    const std::map<std::string, double> expected{{"k", 0},     {"k: a", 0},  {"k: b", 0}, {"n0", 10.0},
                                                 {"n1", 11.0}, {"n2", 12.0}, {"n3", 13.0}};
    EXPECT_EQ(call.metricByLabel, expected);
    // Only the first key is compared, since Geo Treemap is also the layout that takes a cleanup
    // parameter.
    EXPECT_EQ(call.parameterKeys.front(), "metric");
  }
}

TEST_F(LayoutDispatch, TheMeasureListOffersTheDoublePropertiesAfterNone) {
  OpenView v(graph);
  QComboBox* measure = v.combo("measure");
  ASSERT_NE(measure, nullptr);
  QStringList items;
  for (int i = 0; i < measure->count(); ++i) items << measure->itemText(i);
  EXPECT_EQ(items, QStringList({"none", "weight"}));
  // Rebuilt, not appended to, by each reload.
  graph->getProperty<DoubleProperty>("another");
  // Two reloads in a row: a list that was appended to would show "none" and "weight" once more
  // after each of them.
  v.configure({0, "Improved Walker", {"k"}, false});
  v.configure({0, "Improved Walker", {"k"}, false});
  items.clear();
  for (int i = 0; i < measure->count(); ++i) items << measure->itemText(i);
  // The view's own observation gave the input graph a double property too.
  EXPECT_EQ(items, QStringList({"none", "weight", "viewBorderWidth", "another"}));
}

TEST_F(LayoutDispatch, ResultsOfTheTreeGraphAreMovedIntoTheWorkingGraph) {
  // A general layout leaves its positions in the tree graph's own layout, a
  // property layout writes the result it is given.
  for (const char* layoutName : {"SunBurst", "Bubble Tree"}) {
    SCOPED_TRACE(layoutName);
    resetRecorders();
    // Set anew in each round because the reset above comes first, and before the view opens so
    // that each layout run writes the extra properties.
    recorderOutput().writeTreeProperties = true;
    OpenView v(graph);
    clearCalls();
    v.configure({0, layoutName, {"k"}, false});
    ASSERT_EQ(layoutCalls().size(), 1u);
    Graph* w = v.working();
    Graph* t = v.tree();
    LayoutProperty* layout = w->getProperty<LayoutProperty>("viewLayout");
    SizeProperty* size = w->getProperty<SizeProperty>("viewSize");
    IntegerProperty* shape = w->getProperty<IntegerProperty>("viewShape");
    CoordVectorProperty* polygon = w->getProperty<CoordVectorProperty>("viewPolygonCoords");
    CoordVectorProperty* paths = w->getProperty<CoordVectorProperty>("viewLabelPaths");
    DoubleVectorProperty* pathSizes = w->getProperty<DoubleVectorProperty>("viewLabelPathsSize");
    // Has to be asked before getProperty, which creates a missing property and would make the
    // check meaningless.
    ASSERT_TRUE(w->existLocalProperty("viewLabelPolygon"));
    StringProperty* labelPolygon = w->getProperty<StringProperty>("viewLabelPolygon");
    StringProperty* label = w->getProperty<StringProperty>("viewLabel");
    // The recorder numbered the tree nodes in the order the tree listed them,
    // the created root first; the root is gone now.
    const TreeSnapshot& laid = layoutCalls().back().tree;
    size_t checked = 0;
    for (node n : t->nodes()) {
      // The x coordinate doubles as the recorder's node number. The tree had seven nodes while it
      // was laid out, with the root as 0, so the six that remain carry 1 to 6.
      const size_t index = static_cast<size_t>(layout->getNodeValue(n).x);
      ASSERT_LT(index, laid.labels.size());
      // Matching labels prove that the position reached the node it was computed for; comparing
      // positions alone would accept two nodes that were swapped.
      EXPECT_EQ(laid.labels[index], label->getNodeValue(n));
      EXPECT_EQ(layout->getNodeValue(n), recordedPosition(index));
      EXPECT_EQ(size->getNodeValue(n), recordedSize);
      EXPECT_EQ(shape->getNodeValue(n), recordedShape);
      EXPECT_EQ(polygon->getNodeValue(n), recordedPolygon);
      EXPECT_EQ(paths->getNodeValue(n), recordedLabelPath);
      EXPECT_EQ(pathSizes->getNodeValue(n), recordedLabelPathSize);
      EXPECT_EQ(labelPolygon->getNodeValue(n), laid.labels[index]);
      ++checked;
    }
    // Guards against a tree that came out empty, for which the loop above would pass without
    // comparing anything.
    EXPECT_EQ(checked, 6u);  // two groups and four leaves
  }
}

TEST_F(LayoutDispatch, NoPolygonPropertyIsMadeWhenTheTreeHasNone) {
  OpenView v(graph);
  v.configure({0, "SunBurst", {"k"}, false});
  // Uses existProperty because getProperty would create the very property that must be absent.
  EXPECT_FALSE(v.working()->existProperty("viewPolygonCoords"));
  EXPECT_FALSE(v.tree()->existProperty("viewPolygonCoords"));
}

TEST_F(LayoutDispatch, AFailingLayoutLeavesTheRestOfTheReloadRunning) {
  // Set before the view opens, so the layout run during opening fails as well and leaves no
  // positions behind that could hide the result of the later failure.
  recorderOutput().succeed = false;
  recorderOutput().errorMessage = "the recorder refuses";
  OpenView v(graph);
  CoutCapture out;
  v.configure({0, "Improved Walker", {"k"}, false});
  // Each of these lines marks one loadProperties run that reached its end. One configure makes
  // two, and a failed layout must cut neither short.
  EXPECT_EQ(out.count("void mrv::Hierarchical::loadProperties()[END]"), 2u);
  // Without bundling the error text is not printed.
  EXPECT_EQ(out.count("the recorder refuses"), 0u);
  // A failed property algorithm leaves the result as it was: no positions.
  LayoutProperty* layout = v.working()->getProperty<LayoutProperty>("viewLayout");
  for (node n : v.tree()->nodes()) EXPECT_EQ(layout->getNodeValue(n), Coord());
}

TEST_F(LayoutDispatch, BundlingRoutesTheCloneAboveTheTree) {
  recorderOutput().writeTreeProperties = true;
  recorderOutput().errorMessage = "layout note";
  OpenView v(graph);
  clearCalls();
  // A camera position the fit of centerView would move away from.
  v.glWidget()->getScene()->getCamera().setCenter(Coord(12345, 0, 0));
  CoutCapture out;
  v.configure({0, "Improved Walker", {"k"}, true});

  ASSERT_EQ(bundlingCalls().size(), 1u);
  const BundlingCall& call = bundlingCalls().back();
  EXPECT_EQ(call.graph, v.clone());
  EXPECT_EQ(call.parameterKeys, std::vector<std::string>{"max_thread"});
  // The stored type counts as much as the number: a DataSet does not convert, so a signed 1 would
  // be as good as missing to a reader that asks for unsigned int.
  EXPECT_TRUE(call.maxThreadIsUnsigned);
  EXPECT_FALSE(call.maxThreadIsInt);
  EXPECT_EQ(call.maxThread, 1u);

  Graph* w = v.working();
  LayoutProperty* layout = w->getProperty<LayoutProperty>("viewLayout");
  SizeProperty* size = w->getProperty<SizeProperty>("viewSize");
  // Must precede getLocalProperty, which would create an empty viewSize in the clone and hide that
  // the view made none.
  ASSERT_TRUE(v.clone()->existLocalProperty("viewSize"));
  SizeProperty* cloneSize = v.clone()->getLocalProperty<SizeProperty>("viewSize");
  IntegerProperty* cloneShape = v.clone()->getLocalProperty<IntegerProperty>("viewShape");
  IntegerProperty* shape = w->getProperty<IntegerProperty>("viewShape");
  for (node n : v.clone()->nodes()) {
    // The recorder's layout leaves z at 5, as the test without bundling shows. Bundling overwrites
    // it: nodes of the clone go to 1 and inner nodes to 0, which puts the clone above the tree.
    EXPECT_EQ(layout->getNodeValue(n).z, 1.0f);
    // The clone has a viewSize of its own with (1, 2, 3), while the size in the working graph
    // stays what the layout wrote. Writing one through the other would break one of these two
    // lines.
    EXPECT_EQ(cloneSize->getNodeValue(n), Size(1, 2, 3));
    EXPECT_EQ(size->getNodeValue(n), recordedSize);
    // Unlike the size, the shape in the clone must agree with the working graph, node by node.
    EXPECT_EQ(cloneShape->getNodeValue(n), shape->getNodeValue(n));
  }
  for (node n : innerNodes(v)) EXPECT_EQ(layout->getNodeValue(n).z, 0.0f);
  for (edge e : v.clone()->edges()) EXPECT_EQ(layout->getEdgeValue(e), std::vector<Coord>{Coord(1, 1, 1)});

  // No recentring in this branch, and the layout's note is printed.
  EXPECT_EQ(v.glWidget()->getScene()->getCamera().getCenter(), Coord(12345, 0, 0));
  const std::vector<std::string> lines = out.lines();
  // Finds the first end-of-drawTree line. The two assertions after it make sure that a line stands
  // before it, so stepping back by one is valid.
  auto end = std::find(lines.begin(), lines.end(), "void mrv::Hierarchical::drawTree()[END]");
  ASSERT_NE(end, lines.end());
  ASSERT_NE(end, lines.begin());
  EXPECT_EQ(*(end - 1), "layout note");
}

TEST_F(LayoutDispatch, WithoutBundlingTheCameraIsRecentredAndZIsTheLayouts) {
  OpenView v(graph);
  v.glWidget()->getScene()->getCamera().setCenter(Coord(12345, 0, 0));
  v.configure({0, "Improved Walker", {"k"}, false});
  EXPECT_NE(v.glWidget()->getScene()->getCamera().getCenter(), Coord(12345, 0, 0));
  EXPECT_TRUE(bundlingCalls().empty());
  LayoutProperty* layout = v.working()->getProperty<LayoutProperty>("viewLayout");
  // The 5 is the recorder's own z, so without bundling the nodes are not spread over the planes 1
  // and 0.
  for (node n : v.tree()->nodes()) EXPECT_EQ(layout->getNodeValue(n).z, 5.0f);
  // The clone gets no layout of its own when there is nothing to bundle, so it keeps sharing the
  // positions of the working graph.
  EXPECT_FALSE(v.clone()->existLocalProperty("viewLayout"));
}

TEST_F(LayoutDispatch, AnEmptyTreeIsLaidOutTooAndTheLayoutsTextReachesTheTrace) {
  // Two ways to end up with an empty tree: a hierarchy type that builds none from a graph with
  // nodes, and a valid type applied to a graph without nodes.
  struct EmptyCase {
    const char* what;
    int hierarchyType;
    bool emptyGraph;
  };
  for (const EmptyCase c : {EmptyCase{"hierarchy type outside 0..2", 7, false},
                            EmptyCase{"graph relation of an empty graph after a tree", 1, true}}) {
    SCOPED_TRACE(c.what);
    resetRecorders();
    // Only the empty graph is made for this round and deleted at its end; the fixture's graph is
    // left to TearDown.
    Graph* input = c.emptyGraph ? newGraph() : graph;
    OpenView v(input);
    clearCalls();
    // Failure is switched on after the view has opened, so a normal layout run comes first and the
    // failing one has to replace its outcome.
    recorderOutput().succeed = false;
    recorderOutput().errorMessage = "nothing to lay out";
    CoutCapture out;
    v.configure({c.hierarchyType, "Geo Treemap", {}, true});
    // The layout and the bundling run whatever the tree holds, and the
    // layout's own words stand before the end of the step.
    ASSERT_EQ(layoutCalls().size(), 1u);
    EXPECT_EQ(layoutCalls()[0].graph, v.tree());
    // Bundling runs although the layout has just reported failure, and it still receives the
    // clone, not the empty tree.
    ASSERT_EQ(bundlingCalls().size(), 1u);
    EXPECT_EQ(bundlingCalls()[0].graph, v.clone());
    const std::vector<std::string> lines = out.lines();
    auto end = std::find(lines.begin(), lines.end(), "void mrv::Hierarchical::drawTree()[END]");
    ASSERT_NE(end, lines.end());
    ASSERT_NE(end, lines.begin());
    // Here the text belongs to a failed layout and is printed nevertheless: with bundling on, the
    // message appears whether or not the layout succeeded.
    EXPECT_EQ(*(end - 1), "nothing to lay out");
    EXPECT_EQ(out.count("void mrv::Hierarchical::loadProperties()[END]"), 2u);
    if (c.emptyGraph) {
      EXPECT_EQ(v.working()->numberOfNodes(), 0u);
    } else {
      // Type 7 leaves the tree without nodes, but the four input nodes must survive in the working
      // graph.
      EXPECT_EQ(v.tree()->numberOfNodes(), 0u);
      EXPECT_EQ(v.working()->numberOfNodes(), 4u);
    }
    if (c.emptyGraph) delete input;
  }
}

}  // namespace
}  // namespace mrv::test
