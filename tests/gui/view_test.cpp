// The view bases: defaults, graph following, the scene before and after
// setupUi, snapshots and the context menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>

#include "GuiTestSupport.h"
#include "gui/InteractorNavigation.h"
#include "gui/InteractorRectangleZoom.h"
#include "ogl/GlGraphComposite.h"

namespace mrv {
namespace {

using test::TestView;

// Exercises the view bases through TestView, which records its graphChanged calls. The tests build
// their own views because many depend on what happens before setupUi: a graph, interactors or a
// request for the quick-access bar given early must be kept and applied once the widget exists.
// Others delete graphs, interactors or the view in different orders and check that no side keeps a
// pointer to what is gone. The rest cover snapshots, centring, the context menu and switching
// interactors.
class ViewBasesTest : public ::testing::Test {
 protected:
  // Qt needs an application object before the first widget is created.
  void SetUp() override { test::application(); }
};

TEST_F(ViewBasesTest, BaseDefaults) {
  TestView view;
  EXPECT_EQ(view.category(), "Panel");
  EXPECT_EQ(view.icon(), ":/morvane/gui/icons/32/node_link_diagram_view.png");
  EXPECT_TRUE(view.checkOnClose());
  EXPECT_TRUE(view.interactorsEnabled());
  EXPECT_TRUE(view.configurationWidgets().isEmpty());
  EXPECT_EQ(view.centralItem(), nullptr);
  EXPECT_EQ(view.graph(), nullptr);
  EXPECT_EQ(view.currentInteractor(), nullptr);
}

TEST_F(ViewBasesTest, IconsNamedByTheBasesExistAsResources) {
  TestView view;
  for (const char* path : {":/morvane/gui/icons/32/node_link_diagram_view.png",
                           ":/morvane/gui/icons/32/plugin_interactor.png"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(QFile::exists(QString::fromLatin1(path)));
    // A resource can exist and still fail to decode, in which case the image is null.
    EXPECT_FALSE(QImage(QString::fromLatin1(path)).isNull());
  }
}

TEST_F(ViewBasesTest, SetGraphCallsGraphChangedOnceWhenAsked) {
  TestView view;
  std::unique_ptr<Graph> graph(newGraph());
  view.setGraph(graph.get());
  EXPECT_EQ(view.graph(), graph.get());
  EXPECT_EQ(view.graphChangedCalls, 1);
  EXPECT_EQ(view.lastChangedGraph, graph.get());

  // The view is declared first and so outlives both graphs; this one is deleted at the end while
  // the view still shows it.
  std::unique_ptr<Graph> quiet(newGraph());
  // False suppresses the graphChanged call but not the change of graph, so the count stays at 1.
  view.setGraph(quiet.get(), false);
  EXPECT_EQ(view.graph(), quiet.get());
  EXPECT_EQ(view.graphChangedCalls, 1);
}

TEST_F(ViewBasesTest, DeletingTheGraphClearsIt) {
  TestView view;
  Graph* graph = newGraph();
  view.setGraph(graph);
  delete graph;
  EXPECT_EQ(view.graph(), nullptr);
  // One call for setting the graph and a second, with null, for its deletion.
  EXPECT_EQ(view.graphChangedCalls, 2);
  EXPECT_EQ(view.lastChangedGraph, nullptr);
}

TEST_F(ViewBasesTest, DeletingASubgraphFallsBackToItsParent) {
  TestView view;
  std::unique_ptr<Graph> root(newGraph());
  Graph* sub = root->addSubGraph("part");
  view.setGraph(sub);
  // The parent is still alive, so the view moves up to it instead of ending with no graph.
  root->delSubGraph(sub);
  EXPECT_EQ(view.graph(), root.get());
  EXPECT_EQ(view.lastChangedGraph, root.get());
}

TEST_F(ViewBasesTest, DeletingTheRootOfTheShownSubgraphClearsIt) {
  TestView view;
  Graph* root = newGraph();
  view.setGraph(root->addSubGraph("part"));
  // The subgraph goes together with its root. Falling back to the parent, as after delSubGraph,
  // would leave the view on a graph that is itself being destroyed.
  delete root;
  EXPECT_EQ(view.graph(), nullptr);
  EXPECT_EQ(view.lastChangedGraph, nullptr);
}

TEST_F(ViewBasesTest, EverythingIsSafeBeforeSetupUi) {
  TestView view;
  std::unique_ptr<Graph> graph = test::graphAt({{0, 0, 0}});
  // The graph is set, so it is the missing widget and scene that the calls below have to cope
  // with.
  view.setGraph(graph.get());
  EXPECT_EQ(view.graphicsView(), nullptr);
  EXPECT_EQ(view.getGlMainWidget(), nullptr);
  EXPECT_TRUE(view.snapshot(QSize(10, 10)).isNull());
  node n;
  edge e;
  EXPECT_FALSE(view.getNodeOrEdgeAtViewportPos(1, 1, n, e));
  view.draw();
  view.refresh();
  view.centerView(true);
  view.undoCallback();
  view.drawNeeded();
  view.setQuickAccessBarVisible(true);
  // The request is remembered for setupUi, but until then there is no bar and it does not count as
  // visible.
  EXPECT_EQ(view.quickAccessBar(), nullptr);
  EXPECT_FALSE(view.quickAccessBarVisible());
}

TEST_F(ViewBasesTest, EverythingIsSafeWithoutAGraph) {
  TestView view;
  // The reverse of the previous test: widget and scene exist but no graph does, so a snapshot
  // gives a real image here.
  test::showView(view);
  view.draw();
  view.refresh();
  view.centerView(false);
  view.setQuickAccessBarVisible(true);
  view.quickAccessBar()->refreshQuickAccessBar();
  node n;
  edge e;
  EXPECT_FALSE(view.getNodeOrEdgeAtViewportPos(5, 5, n, e));
  EXPECT_FALSE(view.snapshot().isNull());
}

TEST_F(ViewBasesTest, GraphLoadedBeforeSetupUiIsShownAfterIt) {
  TestView view;
  std::unique_ptr<Graph> graph = test::graphAt({{0, 0, 0}, {5, 5, 0}});
  // There is no scene to load into yet, so the view has to hold the graph until setupUi builds
  // one.
  view.loadGraphOnScene(graph.get());
  view.setupUi();
  ASSERT_NE(view.getGlMainWidget(), nullptr);
  const GlGraphComposite* composite = view.getGlMainWidget()->getScene()->getGlGraphComposite();
  ASSERT_NE(composite, nullptr);
  EXPECT_EQ(composite->getGraph(), graph.get());
}

TEST_F(ViewBasesTest, GraphLoadedThenDeletedBeforeSetupUiIsForgotten) {
  TestView view;
  Graph* graph = newGraph();
  view.loadGraphOnScene(graph);
  // The waiting graph must be dropped on deletion, or setupUi would hand the scene a dangling
  // pointer.
  delete graph;
  view.setupUi();
  const GlGraphComposite* composite = view.getGlMainWidget()->getScene()->getGlGraphComposite();
  // Having no composite or having one without a graph are both accepted.
  EXPECT_TRUE(composite == nullptr || composite->getGraph() == nullptr);
}

TEST_F(ViewBasesTest, QuickAccessBarAskedBeforeSetupUiAppearsWithTheWidget) {
  TestView view;
  view.setQuickAccessBarVisible(true);
  // Shows the view instead of just calling setupUi, because a child widget reports itself visible
  // only when its parents are shown.
  test::showView(view);
  ASSERT_NE(view.quickAccessBar(), nullptr);
  EXPECT_TRUE(view.quickAccessBarVisible());
  EXPECT_TRUE(view.quickAccessBar()->isVisible());
  view.setQuickAccessBarVisible(false);
  EXPECT_FALSE(view.quickAccessBarVisible());
}

TEST_F(ViewBasesTest, QuickAccessBarIsHiddenUntilAsked) {
  TestView view;
  test::showView(view);
  // The bar is not merely hidden: it is not created until someone asks for it.
  EXPECT_EQ(view.quickAccessBar(), nullptr);
  EXPECT_FALSE(view.quickAccessBarVisible());
}

TEST_F(ViewBasesTest, SnapshotHasTheAskedSizeOrTheWidgets) {
  TestView view;
  std::unique_ptr<Graph> graph = test::graphAt({{0, 0, 0}});
  view.setGraph(graph.get());
  test::showView(view, 320, 200);
  EXPECT_EQ(view.snapshot(QSize(64, 48)).size(), QSize(64, 48));
  // Without a size the snapshot takes that of the widget.
  EXPECT_EQ(view.snapshot().size(), view.getGlMainWidget()->size());
}

TEST_F(ViewBasesTest, CenterViewFitsTheScene) {
  TestView view;
  std::unique_ptr<Graph> graph = test::graphAt({{100, 100, 0}, {110, 104, 0}});
  view.setGraph(graph.get());
  test::showView(view);
  Camera& camera = view.getGlMainWidget()->getScene()->getCamera();
  // Moved far from the nodes, so the camera can pass the checks only if centerView brings it back.
  camera.setCenter(Vec3f(-500, -500, 0));
  view.centerView();
  // The nodes span 100 to 110 in x and 100 to 104 in y, so the middle is (105, 102).
  EXPECT_NEAR(camera.getCenter().x, 105, 0.5);
  EXPECT_NEAR(camera.getCenter().y, 102, 0.5);
}

TEST_F(ViewBasesTest, ContextMenuOffersCenterViewAndSnapshot) {
  TestView view;
  std::unique_ptr<Graph> graph = test::graphAt({{100, 100, 0}, {110, 104, 0}});
  view.setGraph(graph.get());
  test::showView(view);
  QMenu menu;
  view.callFillContextMenu(&menu);
  QAction* center = nullptr;
  QStringList texts;
  for (QAction* a : menu.actions()) {
    texts << a->text();
    // The action is found by its text, so renaming the menu entry breaks this test.
    if (a->text() == "Center view") center = a;
  }
  EXPECT_TRUE(texts.contains("Snapshot...")) << texts.join(", ").toStdString();
  // Stops the test here, as triggering a null action would crash it.
  ASSERT_NE(center, nullptr);
  Camera& camera = view.getGlMainWidget()->getScene()->getCamera();
  camera.setCenter(Vec3f(-500, -500, 0));
  // The slot runs within trigger(), so the camera can be checked right after.
  center->trigger();
  EXPECT_NEAR(camera.getCenter().x, 105, 0.5);
}

TEST_F(ViewBasesTest, SetInteractorsInstallsTheFirstAndSwitchingUninstallsThePrevious) {
  TestView view;
  std::unique_ptr<Graph> graph = test::graphAt({{0, 0, 0}, {10, 10, 0}});
  view.setGraph(graph.get());
  test::showView(view);
  InteractorNavigation navigation;
  InteractorRectangleZoom zoom;
  navigation.construct();
  zoom.construct();
  // The first in the list becomes current and gets the widget; the second waits until it is
  // chosen.
  view.setInteractors({&navigation, &zoom});
  EXPECT_EQ(view.currentInteractor(), &navigation);
  EXPECT_EQ(navigation.view(), &view);
  EXPECT_EQ(navigation.glMainWidget(), view.getGlMainWidget());
  EXPECT_EQ(view.getGlMainWidget()->cursor().shape(), navigation.cursor().shape());

  view.setCurrentInteractor(&zoom);
  // A null widget is the sign that an interactor is uninstalled. It must give the widget up when
  // the next one takes over, and the cursor changes with it.
  EXPECT_EQ(navigation.glMainWidget(), nullptr);
  EXPECT_EQ(zoom.glMainWidget(), view.getGlMainWidget());
  EXPECT_EQ(view.getGlMainWidget()->cursor().shape(), zoom.cursor().shape());
}

TEST_F(ViewBasesTest, InteractorsSetBeforeSetupUiAreInstalledOnTheWidget) {
  TestView view;
  InteractorNavigation navigation;
  view.setInteractors({&navigation});
  // The interactor is accepted but has no widget to work on until setupUi makes one.
  EXPECT_EQ(navigation.glMainWidget(), nullptr);
  view.setupUi();
  EXPECT_EQ(navigation.glMainWidget(), view.getGlMainWidget());
}

TEST_F(ViewBasesTest, ADeletedInteractorLeavesTheView) {
  TestView view;
  test::showView(view);
  // On the heap, so that it can be deleted while the view still lists it as current.
  auto* navigation = new InteractorNavigation;
  InteractorRectangleZoom zoom;
  view.setInteractors({navigation, &zoom});
  delete navigation;
  // The next interactor is not promoted: none is current, though zoom stays in the list.
  EXPECT_EQ(view.currentInteractor(), nullptr);
  // Must hold before first() is called, which needs a list that is not empty.
  ASSERT_EQ(view.interactors().size(), 1);
  EXPECT_EQ(view.interactors().first(), &zoom);
}

TEST_F(ViewBasesTest, AnInteractorOutlivingTheViewIsUninstalled) {
  InteractorNavigation navigation;
  {
    // The inner scope ends the view before the interactor, the opposite of the usual order.
    TestView view;
    test::showView(view);
    view.setInteractors({&navigation});
    ASSERT_NE(navigation.glMainWidget(), nullptr);
  }
  // The widget went with the view, so a pointer kept here would dangle.
  EXPECT_EQ(navigation.glMainWidget(), nullptr);
}

TEST_F(ViewBasesTest, DrawNeededEmitsTheSignal) {
  TestView view;
  int emitted = 0;
  QObject::connect(&view, &View::drawNeededSignal, [&emitted] { ++emitted; });
  view.drawNeeded();
  EXPECT_EQ(emitted, 1);
}

}  // namespace
}  // namespace mrv
