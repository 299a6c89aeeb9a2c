// Ctrl+F, then typing, finds nodes by label and by value in any case, says
// "k of n", steps through the matches centring the camera on each, and
// Escape gives back the picture exactly as it was.
#include <QLabel>
#include <QLineEdit>

#include "FindBar.h"
#include "WindowTestSupport.h"

namespace mrv::windowtest {
namespace {

// Drives the find bar with key events and checks that three things agree: the bar's match list and
// count text, the emphasis kept by the scene, and the pixels drawn. A test opens the flare graph
// first, since the helpers read the drawn graph, then calls type() to start a search and key() for
// later steps. Both wait for the camera to land, so that places and pictures read afterwards are
// final. Matches are nodes of the drawn graph, so expected ones are looked up with drawnNode().
class Find : public WindowTest {
 protected:
  FindBar* bar() const { return window_->findBar(); }
  // The text is sent straight to the field and would arrive there even without the focus, so the
  // expectation is what ties Ctrl+F to the field.
  void type(const QString& text) {
    QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(bar()->field()->hasFocus()) << "Ctrl+F goes to the find field";
    QTest::keyClicks(bar()->field(), text);
    waitForLanding();
  }
  void key(int k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(bar()->field(), Qt::Key(k), modifiers);
    waitForLanding();
  }
  // Keeps the order of the match list, so a comparison with the result checks the order of
  // stepping as well as the set of matches.
  std::vector<std::string> matchedLabels() const {
    auto* labels = drawn()->getProperty<StringProperty>("viewLabel");
    std::vector<std::string> found;
    for (node n : bar()->matches()) found.push_back(labels->getNodeValue(n));
    return found;
  }
  Vec3f cameraCentre() const { return scene()->getScene()->getCamera().getCenter(); }
  Coord placeOf(const std::string& label) const {
    return drawn()->getProperty<LayoutProperty>("viewLayout")->getNodeValue(drawnNode(label));
  }
};

TEST_F(Find, TypingFindsLabelsInAnyCaseInTreeOrder) {
  openFlare();
  type("DATA");
  EXPECT_EQ(matchedLabels(), (std::vector<std::string>{"data", "DataList", "DataSprite"}));
  EXPECT_EQ(bar()->countText(), "1 of 3");
  EXPECT_TRUE(scene()->emphasis().searching);
  EXPECT_EQ(scene()->emphasis().matches, bar()->matches());
  EXPECT_EQ(scene()->emphasis().current, drawnNode("data"));
}

TEST_F(Find, ValuesMatchAsWellAsLabels) {
  openFlare();
  // Part of the value "class" is enough. Eight matches for eight leaves also mean that no group is
  // counted.
  type("clas");
  EXPECT_EQ(bar()->matches().size(), 8u) << "every leaf is of kind 'class'";
  EXPECT_EQ(bar()->countText(), "1 of 8");
}

TEST_F(Find, ReturnAndF3StepForwardShiftF3BackCentringOnEachMatch) {
  openFlare();
  type("data");
  key(Qt::Key_Return);
  EXPECT_EQ(bar()->countText(), "2 of 3");
  // Compared without a tolerance: after landing, the centre is exactly the node's place in the
  // layout.
  EXPECT_EQ(cameraCentre().x, placeOf("DataList").x);
  EXPECT_EQ(cameraCentre().y, placeOf("DataList").y);
  key(Qt::Key_F3);
  EXPECT_EQ(bar()->countText(), "3 of 3");
  EXPECT_EQ(cameraCentre().x, placeOf("DataSprite").x);
  key(Qt::Key_F3);
  EXPECT_EQ(bar()->countText(), "1 of 3") << "past the last comes the first";
  EXPECT_EQ(cameraCentre().x, placeOf("data").x);
  key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(bar()->countText(), "3 of 3");
  EXPECT_EQ(scene()->emphasis().current, drawnNode("DataSprite"));
}

TEST_F(Find, MatchesStandOutAndEscapeGivesThePictureBackExactly) {
  openFlare();
  const QImage before = picture();
  type("axis");
  // The first match is in sight: the camera has not moved.
  const QImage searching = picture();
  // A node that did not match is drawn dimmed, one that did as it was.
  const QPoint outside = pixelOf(drawnNode("LinkDistance")), inside = pixelOf(drawnNode("Axes"));
  EXPECT_NE(searching.pixel(outside), before.pixel(outside));
  EXPECT_EQ(searching.pixel(inside), before.pixel(inside));
  // Stepping on moves the camera too, so Escape has both the dimming and the view to restore.
  key(Qt::Key_F3);
  EXPECT_NE(picture(), before);
  key(Qt::Key_Escape);
  EXPECT_EQ(picture(), before);
  EXPECT_TRUE(bar()->field()->text().isEmpty());
  EXPECT_FALSE(scene()->emphasis().searching);
  EXPECT_TRUE(bar()->countText().isEmpty());
}

TEST_F(Find, NothingFoundSaysSoAndDimsTheWholePicture) {
  openFlare();
  const QImage before = picture();
  type("zebra");
  EXPECT_EQ(bar()->countText(), "no match");
  EXPECT_TRUE(bar()->matches().empty());
  // The place is taken after the search but read in both pictures, which works because a search
  // without matches leaves the camera where it was.
  const QPoint at = pixelOf(drawnNode("Axis"));
  EXPECT_NE(picture().pixel(at), before.pixel(at));
}

TEST_F(Find, TheSearchOutlivesAReload) {
  openFlare();
  type("data");
  QMetaObject::invokeMethod(window_->view(), "reload");
  settle();
  // Labels are compared because a reload draws a new picture, whose nodes need not be the earlier
  // ones; the next check ties the scene to the bar's new nodes.
  EXPECT_EQ(matchedLabels(), (std::vector<std::string>{"data", "DataList", "DataSprite"}));
  EXPECT_EQ(scene()->emphasis().matches, bar()->matches());
  EXPECT_TRUE(scene()->emphasis().searching);
}

}  // namespace
}  // namespace mrv::windowtest
