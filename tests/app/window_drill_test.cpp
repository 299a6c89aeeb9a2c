// Double-clicking a node flies the camera to its subtree, the breadcrumb
// bar shows the trail from the root, and going back (Backspace, Alt+Left, a
// crumb, Home) gives the very picture there was before going in.
#include <QLineEdit>
#include <QToolButton>

#include "BreadcrumbBar.h"
#include "DrillDown.h"
#include "FindBar.h"
#include "WindowTestSupport.h"

namespace mrv::windowtest {
namespace {

class Drill : public WindowTest {
 protected:
  // The first click of a double-click selects the node; the picture to come
  // back to is the one with it selected.
  QImage selectAndShoot(const QPoint& at) {
    QTest::mouseClick(scene(), Qt::LeftButton, {}, at);
    settle();
    return picture();
  }
  void doubleClick(const QPoint& at) {
    QTest::mouseDClick(scene(), Qt::LeftButton, {}, at);
    waitForLanding();
  }
  void press(int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(scene(), Qt::Key(key), modifiers);
    waitForLanding();
  }
  QStringList crumbs() const { return window_->breadcrumbs()->crumbs(); }
  // How much of the view a drawn node's box takes, along its fuller side.
  double fillOfView(node n) const {
    const VisualProperties p = VisualProperties::of(*drawn());
    const Size s = p.nodeSize(n);
    const double zoom = scene()->getScene()->getCamera().getZoom();
    return std::max(s.x * zoom / scene()->width(), s.y * zoom / scene()->height());
  }
};

TEST_F(Drill, DoubleClickFillsTheViewWithTheSubtreeAndBackspaceGivesThePictureBack) {
  openFlare();
  // Moved off the fitted camera first: going back must not merely fit again.
  QTest::keyClick(scene(), Qt::Key_Right);
  settle();
  const QPoint at = pixelOf(drawnNode("DataList"));
  const QImage before = selectAndShoot(at);
  EXPECT_EQ(crumbs(), QStringList({"flare"}));
  // On a leaf, one level down at a time: vis, data, then the leaf itself.
  doubleClick(at);
  EXPECT_EQ(window_->drillDown()->current(), drawnNode("vis"));
  EXPECT_EQ(crumbs(), QStringList({"flare", "vis"}));
  EXPECT_NEAR(fillOfView(drawnNode("vis")), 0.9, 0.01) << "the subtree fills the view, within its margin";
  const QImage inVis = picture();
  EXPECT_NE(inVis, before);
  doubleClick(pixelOf(drawnNode("DataList")));
  EXPECT_EQ(crumbs(), QStringList({"flare", "vis", "data"}));
  const QImage inData = picture();
  doubleClick(pixelOf(drawnNode("DataList")));
  EXPECT_EQ(crumbs(), QStringList({"flare", "vis", "data", "DataList"}));
  EXPECT_NEAR(fillOfView(drawnNode("DataList")), 0.9, 0.01);
  press(Qt::Key_Backspace);
  EXPECT_EQ(picture(), inData);
  press(Qt::Key_Backspace);
  EXPECT_EQ(picture(), inVis);
  press(Qt::Key_Backspace);
  EXPECT_EQ(picture(), before);
  EXPECT_EQ(crumbs(), QStringList({"flare"}));
  EXPECT_FALSE(window_->drillDown()->current().isValid());

  doubleClick(at);
  EXPECT_EQ(picture(), inVis) << "going in again goes to the same place";
  press(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(picture(), before);
}

TEST_F(Drill, TheFirstCrumbNamesTheGraphWhenNoOneNodeIsTheRoot) {
  // Grouped by kind: the view's own root is gone, "class" and "package" are
  // the picture's two trees.
  open(readGraphML(flareGraphML()), {0, "Squarified Tree Map", {"kind"}, false, "size"});
  EXPECT_EQ(crumbs(), QStringList({"flare"})) << "the graph's name";
  doubleClick(pixelOf(drawnNode("Axis")));
  EXPECT_EQ(crumbs(), QStringList({"flare", "kind: class"}));
  window_->breadcrumbs()->findChild<QToolButton*>("crumb0")->click();
  waitForLanding();
  EXPECT_EQ(crumbs(), QStringList({"flare"}));
}

TEST_F(Drill, AGroupLooksIntoItselfAtOnce) {
  openFlare();
  window_->drillDown()->lookInto(window_->drillDown()->targetOf(drawnNode("data")));
  waitForLanding();
  EXPECT_EQ(crumbs(), QStringList({"flare", "vis", "data"}));
}

TEST_F(Drill, ACrumbGoesToItsLevelAndBackFromThereIsWhereItAllStarted) {
  openFlare();
  const QPoint at = pixelOf(drawnNode("DataSprite"));
  const QImage before = selectAndShoot(at);
  window_->drillDown()->lookInto(drawnNode("DataSprite"));
  waitForLanding();
  ASSERT_EQ(crumbs(), QStringList({"flare", "vis", "data", "DataSprite"}));
  auto* vis = window_->breadcrumbs()->findChild<QToolButton*>("crumb1");
  ASSERT_NE(vis, nullptr);
  vis->click();
  waitForLanding();
  EXPECT_EQ(window_->drillDown()->current(), drawnNode("vis"));
  EXPECT_EQ(crumbs(), QStringList({"flare", "vis"}));
  EXPECT_NEAR(fillOfView(drawnNode("vis")), 0.9, 0.01);
  press(Qt::Key_Backspace);
  EXPECT_EQ(picture(), before);
}

TEST_F(Drill, HomeComesBackFromAnyDepth) {
  openFlare();
  const QImage before = selectAndShoot(pixelOf(drawnNode("Axis")));
  window_->drillDown()->lookInto(drawnNode("Axis"));
  waitForLanding();
  // Inside Axis, Axis fills the view: a double-click on it again changes nothing.
  const QImage once = picture();
  doubleClick(QPoint(scene()->width() / 2, scene()->height() / 2));
  EXPECT_EQ(picture(), once);
  // Two steps deep: into a neighbour from inside Axis.
  window_->drillDown()->lookInto(drawnNode("DataSprite"));
  waitForLanding();
  ASSERT_EQ(crumbs(), QStringList({"flare", "vis", "data", "DataSprite"}));
  press(Qt::Key_Home);
  EXPECT_EQ(picture(), before);
  EXPECT_EQ(crumbs(), QStringList({"flare"}));
}

TEST_F(Drill, BackspaceInTheFindFieldEditsTheTextAndLeavesTheCamera) {
  openFlare();
  window_->drillDown()->lookInto(drawnNode("DataList"));
  waitForLanding();
  const QImage inside = picture();
  QLineEdit* field = window_->findBar()->field();
  field->setFocus();
  QTest::keyClicks(field, "qq");
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->text(), "q");
  EXPECT_EQ(window_->drillDown()->current(), drawnNode("DataList"));
  QTest::keyClick(field, Qt::Key_Escape);
  settle();
  EXPECT_EQ(picture(), inside);
}

TEST_F(Drill, AReloadStartsFromTheWholePictureAgain) {
  openFlare();
  doubleClick(pixelOf(drawnNode("DataList")));
  ASSERT_TRUE(window_->drillDown()->current().isValid());
  QMetaObject::invokeMethod(window_->view(), "reload");
  settle();
  EXPECT_FALSE(window_->drillDown()->current().isValid());
  EXPECT_EQ(crumbs(), QStringList({"flare"}));
}

}  // namespace
}  // namespace mrv::windowtest
