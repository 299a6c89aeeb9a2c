// InteractorRectangleZoom: the dragged rectangle fills the view on release.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include <algorithm>

#include "GuiTestSupport.h"
#include "gui/InteractorRectangleZoom.h"
#include "ogl/Camera.h"

namespace mrv {
namespace {

// Drags rectangles over a 400 by 300 view and checks where the camera ends up. The fixture
// installs the interactor and then puts the camera at a known centre and zoom, which the tests for
// cancelled or too small drags expect to find untouched. Successful zooms are measured by
// projecting the same scene points before and after the gesture. The remaining tests follow the
// overlay that shows the rectangle, from drawing to removal.
class RectangleZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::application();
    graph_ = test::graphAt({{0, 0, 0}, {40, 30, 0}});
    view_.setGraph(graph_.get());
    test::showView(view_, 400, 300);
    zoom_.construct();
    view_.setInteractors({&zoom_});
    widget_ = view_.getGlMainWidget();
    // Set last, so that whatever showing the view or installing the interactor did to the camera
    // is overwritten.
    camera().setCenter(Vec3f(10, 5, 0));
    camera().setZoom(2.0);
  }
  Camera& camera() { return widget_->getScene()->getCamera(); }
  QPointF screenOf(const Vec3f& p) {
    double x = 0, y = 0;
    camera().sceneToScreen(p, x, y);
    return QPointF(x, y);
  }

  std::unique_ptr<Graph> graph_;
  test::TestView view_;
  // Destroyed before view_, so the view is still there when the interactor goes.
  InteractorRectangleZoom zoom_;
  GlMainWidget* widget_ = nullptr;
};

TEST_F(RectangleZoomTest, TheRectangleFillsTheViewOnItsConstrainedAxis) {
  struct Case {
    const char* what;
    QPoint from, to;
  };
  for (const Case& c : {Case{"wide", {40, 100}, {240, 140}}, Case{"tall", {300, 20}, {330, 280}},
                        Case{"dragged up and left", {380, 290}, {200, 200}},
                        Case{"same shape as the view", {100, 75}, {180, 135}}}) {
    SCOPED_TRACE(c.what);
    // The previous case's drag has moved the camera, so each case starts again from the same one.
    camera().setCenter(Vec3f(10, 5, 0));
    camera().setZoom(2.0);
    // A drag up and left gives a negative width and height; normalized() swaps the edges, so (380,
    // 290) to (200, 200) has its top left at (200, 200).
    const QRectF pixels = QRectF(QPointF(c.from), QPointF(c.to)).normalized();
    // The corners are converted to scene points before the drag, because the conversion depends on
    // the camera that the drag changes.
    const Vec3f topLeft = camera().screenToScene(pixels.left(), pixels.top());
    const Vec3f bottomRight = camera().screenToScene(pixels.right(), pixels.bottom());

    test::drag(widget_, {c.from, (c.from + c.to) / 2, c.to});

    const QPointF a = screenOf(topLeft), b = screenOf(bottomRight);
    const double w = widget_->width(), h = widget_->height();
    // The side taking the larger share of the view limits the zoom. The wide case is 200 of 400
    // pixels across but 40 of 300 down, 0.5 against 0.13, so its width fills the view and its
    // height has room to spare. Equal shares, as in the last case, count as bound by width.
    const bool widthBound = pixels.width() / w >= pixels.height() / h;
    if (widthBound) {
      EXPECT_NEAR(a.x(), 0, 1.5);
      EXPECT_NEAR(b.x(), w, 1.5);
      EXPECT_GE(a.y(), -1.5);
      EXPECT_LE(b.y(), h + 1.5);
    } else {
      EXPECT_NEAR(a.y(), 0, 1.5);
      EXPECT_NEAR(b.y(), h, 1.5);
      EXPECT_GE(a.x(), -1.5);
      EXPECT_LE(b.x(), w + 1.5);
    }
    // Centred on the rectangle's middle.
    EXPECT_NEAR((a.x() + b.x()) / 2, w / 2, 1.0);
    EXPECT_NEAR((a.y() + b.y()) / 2, h / 2, 1.0);
  }
}

TEST_F(RectangleZoomTest, AClickOrAThinDragZoomsNowhere) {
  // The second drag is 200 pixels wide but 1 high, so a single thin side is enough to rule out a
  // zoom.
  for (const std::vector<QPoint>& gesture : {std::vector<QPoint>{{100, 100}, {100, 100}},
                                             std::vector<QPoint>{{100, 100}, {300, 101}}}) {
    test::drag(widget_, gesture);
    EXPECT_DOUBLE_EQ(camera().getZoom(), 2.0);
    EXPECT_EQ(camera().getCenter(), Vec3f(10, 5, 0));
  }
}

TEST_F(RectangleZoomTest, TheRectangleIsDrawnWhileDragging) {
  test::sendMouse(widget_, QEvent::MouseButtonPress, {100, 80}, Qt::LeftButton, Qt::LeftButton);
  // A move names no button of its own and reports the left one as held, as Qt does during a drag.
  // No release follows yet, so the rectangle is still open for the checks below.
  test::sendMouse(widget_, QEvent::MouseMove, {250, 200}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(zoom_.draggedRectangle(), QRectF(100, 80, 150, 120));
  auto* overlay = widget_->findChild<QWidget*>("rectangleZoomOverlay");
  ASSERT_NE(overlay, nullptr);
  const QImage picture = overlay->grab().toImage();
  // The middle of the rectangle: 100 + 150 / 2 and 80 + 120 / 2.
  EXPECT_GT(qAlpha(picture.pixel(175, 140)), 0) << "inside the rectangle";
  EXPECT_EQ(qAlpha(picture.pixel(30, 30)), 0) << "outside the rectangle";
  test::sendMouse(widget_, QEvent::MouseButtonRelease, {250, 200}, Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(zoom_.draggedRectangle().isNull());
}

TEST_F(RectangleZoomTest, EscapeCancelsTheRectangle) {
  test::sendMouse(widget_, QEvent::MouseButtonPress, {100, 80}, Qt::LeftButton, Qt::LeftButton);
  test::sendMouse(widget_, QEvent::MouseMove, {250, 200}, Qt::NoButton, Qt::LeftButton);
  QTest::keyClick(widget_, Qt::Key_Escape);
  EXPECT_TRUE(zoom_.draggedRectangle().isNull());
  // The button is still down after Escape, so its release arrives later and must not zoom with the
  // cancelled rectangle.
  test::sendMouse(widget_, QEvent::MouseButtonRelease, {250, 200}, Qt::LeftButton, Qt::NoButton);
  EXPECT_DOUBLE_EQ(camera().getZoom(), 2.0);
}

TEST_F(RectangleZoomTest, TheOverlayGoesWithTheInteractor) {
  ASSERT_NE(widget_->findChild<QWidget*>("rectangleZoomOverlay"), nullptr);
  view_.setCurrentInteractor(nullptr);
  // The test runs no event loop in between, so the overlay has to be gone as soon as the
  // interactor is removed.
  EXPECT_EQ(widget_->findChild<QWidget*>("rectangleZoomOverlay"), nullptr);
}

}  // namespace
}  // namespace mrv
