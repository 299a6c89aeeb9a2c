/*
 * Checks that a shown GlMainWidget repaints when its graph changes, lets go of the graph when it
 * is replaced or deleted, and picks and draws what its scene holds. SetUp shows the widget on a
 * graph of two nodes and an edge and lets the first paints finish. repaintsAfter then zeroes the
 * signal count, makes one change and runs the event loop. Its count belongs to that change only if
 * no paint was pending, so tests that alter things outside it call settle first.
 */
#include <QSignalSpy>
#include <QTest>

#include "OglTestSupport.h"

namespace mrv {
namespace {

using namespace mrv::testing;

// A shown widget on the offscreen platform paints when the event loop runs;
// the number of viewDrawn signals counts the repaints.
class MainWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    node a = s_.addNode(Coord(-10, 0, 0), Size(8, 8, 1), Color(200, 0, 0));
    node b = s_.addNode(Coord(10, 0, 0), Size(8, 8, 1), Color(0, 0, 200));
    s_.graph->addEdge(a, b);
    widget_ = std::make_unique<GlMainWidget>();
    widget_->resize(200, 200);
    widget_->show();
    spy_ = std::make_unique<QSignalSpy>(widget_.get(), &GlMainWidget::viewDrawn);
    widget_->setGraph(s_.graph.get());
    widget_->getScene()->centerScene();
    settle();
  }
  // The spy goes before the widget it watches, and the widget before s_, so the graph normally
  // outlives its observer.
  void TearDown() override {
    spy_.reset();
    widget_.reset();
  }
  // Runs the event loop until pending repaints are done.
  void settle() {
    // Handling one event can queue another, hence several passes; the wait gives timers and
    // delayed paints time to arrive before the last passes.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QTest::qWait(20);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  int repaintsAfter(const std::function<void()>& change) {
    spy_->clear();
    change();
    settle();
    return spy_->count();
  }

  SceneGraph s_;
  std::unique_ptr<GlMainWidget> widget_;
  std::unique_ptr<QSignalSpy> spy_;
};

TEST_F(MainWidget, RepaintsWhenTheGraphOrItsPropertiesChange) {
  // The baseline: an idle widget does not paint, so the counts below come from the changes.
  EXPECT_EQ(repaintsAfter([] {}), 0);
  EXPECT_GE(repaintsAfter([&] { s_.color->setNodeValue(s_.graph->nodes()[0], Color(0, 255, 0)); }), 1);
  EXPECT_GE(repaintsAfter([&] { s_.addNode(Coord(0, 20, 0), Size(4, 4, 1), Color(0, 0, 0)); }), 1);
  EXPECT_GE(repaintsAfter([&] { s_.layout->setAllNodeValue(Coord(1, 1, 0)); }), 1);
}

TEST_F(MainWidget, ABatchOfChangesGivesOneRepaint) {
  const int repaints = repaintsAfter([&] {
    for (int i = 0; i < 100; ++i) s_.color->setNodeValue(s_.graph->nodes()[0], Color(uint8_t(i), 0, 0));
  });
  // All 100 changes happen before the event loop runs again, so their update requests merge into a
  // single paint.
  EXPECT_EQ(repaints, 1);
}

TEST_F(MainWidget, PropertiesAddedLaterAreObservedToo) {
  StringProperty* label = nullptr;
  EXPECT_GE(repaintsAfter([&] { label = s_.graph->getProperty<StringProperty>("viewLabel"); }), 1);
  // Exactly one observer: the new property is registered, and not twice.
  EXPECT_EQ(label->countObservers(), 1u);
  EXPECT_GE(repaintsAfter([&] { label->setNodeValue(s_.graph->nodes()[0], "hello"); }), 1);
  // A property added to a parent graph is seen by its subgraph's widget.
  Graph* sub = s_.graph->addCloneSubGraph("sub");
  widget_->setGraph(sub);
  settle();
  DoubleProperty* inherited = nullptr;
  EXPECT_GE(repaintsAfter([&] { inherited = s_.graph->getProperty<DoubleProperty>("viewBorderWidth2"); }), 1);
  EXPECT_EQ(inherited->countObservers(), 1u);
}

TEST_F(MainWidget, ChangingOrClearingTheGraphLeavesEveryRegistration) {
  EXPECT_EQ(s_.graph->countObservers(), 1u);
  EXPECT_EQ(s_.color->countObservers(), 1u);
  widget_->setGraph(nullptr);
  EXPECT_EQ(s_.graph->countObservers(), 0u);
  EXPECT_EQ(s_.graph->countListeners(), 0u);
  EXPECT_EQ(s_.color->countObservers(), 0u);
  EXPECT_EQ(widget_->getScene()->getGlGraphComposite(), nullptr);
  // Drains the paint that clearing the graph may have queued, which would otherwise be counted
  // below.
  settle();
  EXPECT_EQ(repaintsAfter([&] { s_.color->setNodeValue(s_.graph->nodes()[0], Color(0, 255, 0)); }), 0);
}

TEST_F(MainWidget, ADeletedGraphLeavesAnEmptySceneAndADeletedPropertyIsDropped) {
  s_.graph->delLocalProperty("viewBorderWidth");
  settle();
  // The graph dies while the widget still shows it; the widget must notice, repaint and drop its
  // composite.
  EXPECT_GE(repaintsAfter([&] { s_.graph.reset(); }), 1);
  EXPECT_EQ(widget_->getScene()->getGlGraphComposite(), nullptr);
  const QImage picture = widget_->createPicture(50, 50);
  EXPECT_EQ(countInked(picture), 0);
}

TEST_F(MainWidget, RenderingParametersSurviveAChangeOfGraph) {
  widget_->getScene()->getGlGraphComposite()->getRenderingParametersPointer()->setLabelsDensity(42);
  SceneGraph other;
  widget_->setGraph(other.graph.get());
  EXPECT_EQ(widget_->getScene()->getGlGraphComposite()->getRenderingParameters().getLabelsDensity(), 42);
  // With no graph there is no composite to hold the density, yet 42 must come back with the next
  // graph. This also detaches the widget from other, which is destroyed at the end of the test,
  // before TearDown.
  widget_->setGraph(nullptr);
  widget_->setGraph(s_.graph.get());
  EXPECT_EQ(widget_->getScene()->getGlGraphComposite()->getRenderingParameters().getLabelsDensity(), 42);
  widget_->setGraph(nullptr);
}

TEST_F(MainWidget, PickingUsesWidgetPixels) {
  widget_->getScene()->getCamera().setCenter(Vec3f(0, 0, 0));
  widget_->getScene()->getCamera().setZoom(2);
  node n;
  edge e;
  // Scene (-10, 0) is pixel (80, 100); (0, 0), between the nodes, is on the edge.
  EXPECT_TRUE(widget_->pickNodesEdges(80, 100, n, e));
  EXPECT_EQ(n, s_.graph->nodes()[0]);
  EXPECT_TRUE(widget_->pickNodesEdges(100, 100, n, e));
  // n still held the first node from the previous pick, so an edge hit must reset it.
  EXPECT_FALSE(n.isValid());
  EXPECT_EQ(e, s_.graph->edges()[0]);
  // At zoom 2, 90 pixels from the centre row is 45 scene units, far from the edge and both nodes.
  EXPECT_FALSE(widget_->pickNodesEdges(100, 10, n, e));
}

TEST_F(MainWidget, TheWidgetPaintsWhatCreatePictureRenders) {
  const QImage shown = widget_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // A size of 0 by 0 gives a picture of the widget's own size. Both images share one format, so
  // the comparison is of pixels alone.
  const QImage made = widget_->createPicture(0, 0).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), made.size());
  EXPECT_EQ(shown, made);
  EXPECT_GT(countNear(made, QColor(200, 0, 0), 30), 50);
}

}  // namespace
}  // namespace mrv
