// InteractorNavigation moves the camera as promised: drags pan by the drag
// vector, the wheel zooms around the cursor, keys pan, zoom and fit.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/InteractorNavigation.h"
#include "ogl/Camera.h"

namespace mrv {
namespace {

// Drives the navigation interactor with synthetic mouse, wheel and key events on a shown view and
// reads the result from the camera. SetUp puts the camera at a known centre with zoom 4, which
// means 4 pixels to a scene unit, and the expected moves are worked out from that. Moves are
// measured from the state just before the input, since the drag, wheel and arrow loops do not
// reset the camera between cases. sceneAt gives the scene point under a widget position, which is
// how dragging and wheel zooming are checked.
class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::application();
    graph_ = test::graphAt({{0, 0, 0}, {40, 30, 0}, {-20, 10, 0}});
    view_.setGraph(graph_.get());
    test::showView(view_);
    navigation_.construct();
    view_.setInteractors({&navigation_});
    widget_ = view_.getGlMainWidget();
    // Set after the view is shown and the interactor installed, so that nothing in those steps can
    // replace the known camera.
    camera().setCenter(Vec3f(3, -2, 0));
    camera().setZoom(4.0);
  }
  Camera& camera() { return widget_->getScene()->getCamera(); }
  Vec3f sceneAt(QPoint p) { return camera().screenToScene(p.x(), p.y()); }
  void wheel(QPoint at, int delta) { test::wheel(widget_, at, delta); }

  // Declared before the view, so it is destroyed after the view that shows it.
  std::unique_ptr<Graph> graph_;
  test::TestView view_;
  InteractorNavigation navigation_;
  GlMainWidget* widget_ = nullptr;
};

struct Drag {
  QPoint from, to;
};

TEST_F(NavigationTest, DragKeepsTheGrabbedScenePointUnderThePointer) {
  for (const Drag& drag : {Drag{{100, 100}, {160, 130}}, Drag{{300, 50}, {20, 250}},
                           Drag{{200, 150}, {200, 90}}}) {
    SCOPED_TRACE(testing::Message() << "from " << drag.from.x() << "," << drag.from.y());
    const Vec3f grabbed = sceneAt(drag.from);
    const Vec3f center = camera().getCenter();
    test::drag(widget_, {drag.from, (drag.from + drag.to) / 2, drag.to});
    const Vec3f after = sceneAt(drag.to);
    EXPECT_NEAR(after.x, grabbed.x, 1e-3);
    EXPECT_NEAR(after.y, grabbed.y, 1e-3);
    // The camera moved by the drag vector expressed in scene units.
    EXPECT_NEAR(camera().getCenter().x - center.x, -(drag.to.x() - drag.from.x()) / 4.0, 1e-3);
    // Screen y grows downwards and scene y upwards, hence the opposite signs: dragging by (60, 30)
    // moves the centre by (-15, 7.5).
    EXPECT_NEAR(camera().getCenter().y - center.y, (drag.to.y() - drag.from.y()) / 4.0, 1e-3);
    EXPECT_DOUBLE_EQ(camera().getZoom(), 4.0);
  }
}

TEST_F(NavigationTest, MovingWithoutAButtonDoesNotPan) {
  const Vec3f center = camera().getCenter();
  test::sendMouse(widget_, QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::NoButton);
  // The second move is 200 by 150 pixels away from the first, a distance that would show up as a
  // pan if hovering counted as dragging.
  test::sendMouse(widget_, QEvent::MouseMove, QPoint(250, 200), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(camera().getCenter(), center);
}

TEST_F(NavigationTest, WheelZoomsAroundTheCursor) {
  struct Case {
    QPoint at;
    int delta;
    double factor;
  };
  // A delta of 120 is one wheel notch, so 240 has to apply the step twice and -120 has to undo
  // one.
  for (const Case& c : {Case{{50, 60}, 120, InteractorNavigation::zoomStep},
                        Case{{350, 250}, -120, 1 / InteractorNavigation::zoomStep},
                        Case{{200, 150}, 240, InteractorNavigation::zoomStep * InteractorNavigation::zoomStep}}) {
    SCOPED_TRACE(testing::Message() << "delta " << c.delta);
    const Vec3f under = sceneAt(c.at);
    const double zoom = camera().getZoom();
    wheel(c.at, c.delta);
    EXPECT_NEAR(camera().getZoom(), zoom * c.factor, 1e-9 * zoom);
    const Vec3f after = sceneAt(c.at);
    EXPECT_NEAR(after.x, under.x, 1e-3);
    EXPECT_NEAR(after.y, under.y, 1e-3);
  }
}

TEST_F(NavigationTest, ArrowsShowWhatLiesThatWay) {
  struct Case {
    Qt::Key key;
    double dx, dy;  // expected move of the centre, in scene units
  };
  const Camera& cam = camera();
  // panStep is a share of the viewport, and dividing by the zoom of 4 turns pixels into scene
  // units: 400 pixels give 100 * panStep.
  const double stepX = cam.viewportWidth() * InteractorNavigation::panStep / 4.0;
  const double stepY = cam.viewportHeight() * InteractorNavigation::panStep / 4.0;
  for (const Case& c : {Case{Qt::Key_Left, -stepX, 0}, Case{Qt::Key_Right, stepX, 0},
                        Case{Qt::Key_Up, 0, stepY}, Case{Qt::Key_Down, 0, -stepY}}) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    const Vec3f center = camera().getCenter();
    QTest::keyClick(widget_, c.key);
    EXPECT_NEAR(camera().getCenter().x - center.x, c.dx, 1e-3);
    EXPECT_NEAR(camera().getCenter().y - center.y, c.dy, 1e-3);
    EXPECT_DOUBLE_EQ(camera().getZoom(), 4.0);
  }
}

TEST_F(NavigationTest, PlusAndMinusZoomAroundTheMiddle) {
  const Vec3f center = camera().getCenter();
  QTest::keyClick(widget_, Qt::Key_Plus);
  EXPECT_NEAR(camera().getZoom(), 4.0 * InteractorNavigation::zoomStep, 1e-9);
  QTest::keyClick(widget_, Qt::Key_Minus);
  QTest::keyClick(widget_, Qt::Key_Minus);
  // One step in and two out leave one step out: 4 * zoomStep / zoomStep / zoomStep.
  EXPECT_NEAR(camera().getZoom(), 4.0 / InteractorNavigation::zoomStep, 1e-9);
  EXPECT_NEAR(camera().getCenter().x, center.x, 1e-3);
  EXPECT_NEAR(camera().getCenter().y, center.y, 1e-3);
}

TEST_F(NavigationTest, HomeAndCFitTheScene) {
  widget_->getScene()->centerScene();
  // A copy and not a reference, because the loop goes on to move the camera it is compared with.
  const Camera expected = camera();
  for (Qt::Key key : {Qt::Key_Home, Qt::Key_C}) {
    SCOPED_TRACE(testing::Message() << "key " << key);
    // Far from the fitted position, so a key that does nothing cannot pass.
    camera().setCenter(Vec3f(900, 900, 0));
    camera().setZoom(0.01);
    QTest::keyClick(widget_, key);
    EXPECT_NEAR(camera().getCenter().x, expected.getCenter().x, 1e-3);
    EXPECT_NEAR(camera().getCenter().y, expected.getCenter().y, 1e-3);
    EXPECT_NEAR(camera().getZoom(), expected.getZoom(), 1e-9);
  }
}

TEST_F(NavigationTest, NothingMovesOnceUninstalled) {
  view_.setCurrentInteractor(nullptr);
  const Vec3f center = camera().getCenter();
  test::drag(widget_, {QPoint(10, 10), QPoint(100, 100)});
  QTest::keyClick(widget_, Qt::Key_Left);
  wheel(QPoint(10, 10), 120);
  EXPECT_EQ(camera().getCenter(), center);
  EXPECT_DOUBLE_EQ(camera().getZoom(), 4.0);
}

}  // namespace
}  // namespace mrv
