// What a search or a selection makes stand out: a match keeps its pixels
// while the rest fades into the background, the current match and the
// selected nodes are ringed, matches too small to see get a marker, and
// clearing it all gives back the picture as it was.
#include "OglTestSupport.h"

namespace mrv {
namespace {

using namespace mrv::testing;

const QColor Red(200, 0, 0), Blue(0, 0, 200), Green(0, 160, 0);
const QColor Orange(255, 128, 0), Yellow(255, 214, 0);

class Emphasis : public ::testing::Test {
 protected:
  void SetUp() override {
    red_ = s_.addNode(Coord(-25, 0, 0), Size(20, 20, 1), Color(200, 0, 0));
    blue_ = s_.addNode(Coord(25, 0, 0), Size(20, 20, 1), Color(0, 0, 200));
    tiny_ = s_.addNode(Coord(0, 30, 0), Size(0.2f, 0.2f, 1), Color(0, 160, 0));
    widget_.resize(Picture::Size, Picture::Size);
    widget_.setGraph(s_.graph.get());
    widget_.getScene()->getCamera() = Picture::camera();
  }
  void TearDown() override { widget_.setGraph(nullptr); }
  QImage picture() const { return widget_.createPicture(Picture::Size, Picture::Size); }
  QColor at(const QImage& image, double x, double y) const { return pixel(image, Picture::pixelOf(x, y)); }

  SceneGraph s_;
  GlMainWidget widget_;
  node red_, blue_, tiny_;
};

TEST_F(Emphasis, AMatchKeepsItsColourAndTheRestFades) {
  const QImage plain = picture();
  widget_.setEmphasis({true, {red_}, node()});
  const QImage searched = picture();
  EXPECT_TRUE(near(at(searched, -25, 0), Red));
  const QColor faded = at(searched, 25, 0);
  EXPECT_FALSE(near(faded, Blue, 60)) << "the unmatched node is dimmed";
  EXPECT_GT(faded.red() + faded.green(), 300) << "towards the white background";
  EXPECT_TRUE(near(at(searched, -40, 40), at(plain, -40, 40))) << "the background stays the background";
}

TEST_F(Emphasis, ASearchWithoutMatchesDimsEverything) {
  widget_.setEmphasis({true, {}, node()});
  const QImage searched = picture();
  EXPECT_FALSE(near(at(searched, -25, 0), Red, 60));
  EXPECT_FALSE(near(at(searched, 25, 0), Blue, 60));
}

TEST_F(Emphasis, TheCurrentMatchIsRingedAndATinyMatchGetsAMarker) {
  const QRect leftSide(Picture::pixelOf(-36, 12), Picture::pixelOf(-34, -12));
  const QRect aroundTiny(Picture::pixelOf(-2, 32), Picture::pixelOf(2, 28));
  const QImage plain = picture();
  widget_.setEmphasis({true, {red_, tiny_}, red_});
  const QImage searched = picture();
  // The ring sits on the box's border (scene x -35 is its left side).
  EXPECT_GT(countNear(searched.copy(leftSide), Orange, 40), 10);
  EXPECT_EQ(countNear(plain.copy(leftSide), Orange, 40), 0);
  // A node of 0.4 pixels: its marker is a few pixels of the match colour.
  EXPECT_GE(countNear(searched.copy(aroundTiny), Orange, 40), 4);
  EXPECT_EQ(countNear(plain.copy(aroundTiny), Orange, 40), 0);
  // The blue node matched too but is not the current one: no ring.
  widget_.setEmphasis({true, {red_, blue_}, red_});
  EXPECT_EQ(countNear(picture().copy(QRect(Picture::pixelOf(14, 12), Picture::pixelOf(16, -12))), Orange, 40), 0);
}

TEST_F(Emphasis, SelectedNodesAreRingedWithoutDimmingTheRest) {
  const QImage plain = picture();
  s_.graph->getProperty<BooleanProperty>("viewSelection")->setNodeValue(blue_, true);
  const QImage selected = picture();
  EXPECT_TRUE(near(at(selected, -25, 0), Red));
  EXPECT_TRUE(near(at(selected, 25, 0), Blue)) << "the inside stays as drawn";
  EXPECT_GT(countNear(selected.copy(QRect(Picture::pixelOf(14, 12), Picture::pixelOf(16, -12))), Yellow, 40), 10);
  EXPECT_EQ(countNear(plain, Yellow, 40), 0);
}

TEST_F(Emphasis, ClearingTheEmphasisGivesBackThePictureExactly) {
  const QImage plain = picture();
  widget_.setEmphasis({true, {blue_}, blue_});
  ASSERT_NE(picture(), plain);
  widget_.setEmphasis({});
  EXPECT_EQ(picture(), plain);
}

TEST_F(Emphasis, ANewGraphStartsWithoutEmphasis) {
  widget_.setEmphasis({true, {blue_}, blue_});
  SceneGraph other;
  widget_.setGraph(other.graph.get());
  EXPECT_FALSE(widget_.emphasis().searching);
  EXPECT_TRUE(widget_.emphasis().matches.empty());
  widget_.setGraph(s_.graph.get());
}

}  // namespace
}  // namespace mrv
