// Density splatting: the grid estimate, its colours, and the overlay that
// GraphSplattingInteractor lays over the scene.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>

#include <cmath>

#include "GuiTestSupport.h"
#include "gui/DensityColorScale.h"
#include "gui/DensityGrid.h"
#include "gui/GraphSplattingInteractor.h"
#include "ogl/Camera.h"

namespace mrv {
namespace {

// Follows density splatting from the numbers to the screen. The first tests use DensityGrid alone:
// points are added with splat, spread with blur, and the cells are compared with what a Gaussian
// predicts. The colour scale is then checked for how opacity grows with density. The fixture tests
// come last and install the interactor on a shown view, reading single pixels of its picture or
// overlay at the projected positions of known nodes.
TEST(DensityGridTest, BlurKeepsTheMassOfPointsAwayFromTheBorder) {
  struct Case {
    double x, y, sigma;
  };
  // Mass is kept only while the kernel stays inside the grid. The tightest case is y = 24.9 with
  // sigma 3.5, which leaves 15.1 cells to the border, about 4.3 sigma.
  for (const Case& c : {Case{20.5, 20.5, 2.0}, Case{17.3, 24.9, 3.5}, Case{25.0, 15.25, 0.7}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " sigma " << c.sigma);
    DensityGrid grid(40, 40);
    grid.splat(c.x, c.y);
    grid.splat(c.x, c.y);
    EXPECT_NEAR(grid.total(), 2.0, 1e-5);
    grid.blur(c.sigma);
    EXPECT_NEAR(grid.total(), 2.0, 1e-4);
  }
}

TEST(DensityGridTest, APointAtACellCentrePeaksThereSymmetrically) {
  DensityGrid grid(31, 31);
  // Cell 15 covers 15 to 16, so 15.5 is its centre, and in a grid of 31 cells it is also the
  // middle.
  grid.splat(15.5, 15.5);
  // Sigma 2 makes the exponent of the last check 1 / (2 * 4) = 1/8, a ratio of about 0.88 between
  // neighbours.
  grid.blur(2.0);
  EXPECT_FLOAT_EQ(grid.at(15, 15), grid.maximum());
  for (int d = 1; d <= 6; ++d) {
    SCOPED_TRACE(d);
    EXPECT_FLOAT_EQ(grid.at(15 + d, 15), grid.at(15 - d, 15));
    // Compares the two axes with each other, so a blur that treats rows and columns differently
    // fails.
    EXPECT_FLOAT_EQ(grid.at(15, 15 + d), grid.at(15 + d, 15));
    EXPECT_LT(grid.at(15 + d, 15), grid.at(15 + d - 1, 15));
  }
  // The ratio of neighbours follows the Gaussian: exp(-1/(2 sigma^2)).
  EXPECT_NEAR(grid.at(16, 15) / grid.at(15, 15), std::exp(-1.0 / 8.0), 1e-3);
}

TEST(DensityGridTest, NothingBeyondTheKernelsReach) {
  DensityGrid grid(60, 20);
  grid.splat(10.5, 10.5);
  grid.blur(2.0);
  const int reach = DensityGrid::kernelRadius(2.0);
  EXPECT_GT(grid.at(10 + reach, 10), 0.0f);
  // Exactly zero rather than nearly so: the kernel is cut off at its radius, while the cell at the
  // radius still gets a share.
  EXPECT_EQ(grid.at(10 + reach + 1, 10), 0.0f);
  EXPECT_EQ(grid.at(59, 10), 0.0f);
}

TEST(DensityGridTest, PointsOffTheGridOrNotFiniteAddNothing) {
  DensityGrid grid(10, 10);
  // The row is valid, so x alone must cause the rejection. NaN fails every ordered comparison, and
  // 1e300 is finite but too large for an int, so converting it before a range check would be
  // undefined.
  for (double x : {-5.0, 50.0, std::nan(""), HUGE_VAL, 1e300}) grid.splat(x, 5);
  EXPECT_EQ(grid.total(), 0.0);
  EXPECT_EQ(grid.maximum(), 0.0f);
}

TEST(DensityColorScaleTest, TransparentAtZeroThenOpaquerWithDensity) {
  for (DensityColorScale::Scale s : {DensityColorScale::Heat, DensityColorScale::Blues, DensityColorScale::Greys}) {
    SCOPED_TRACE(s);
    const DensityColorScale scale(s);
    EXPECT_EQ(qAlpha(scale.colorAt(0)), 0);
    EXPECT_EQ(qAlpha(scale.colorAt(-1)), 0);
    // Carries the last alpha from step to step. Equal values pass, so a scale may reach full
    // opacity before 1.
    int previous = 0;
    for (double t : {0.01, 0.2, 0.5, 0.8, 1.0}) {
      const int alpha = qAlpha(scale.colorAt(t));
      EXPECT_GT(alpha, 0) << t;
      EXPECT_GE(alpha, previous) << t;
      previous = alpha;
    }
    // Densities above 1 take the colour of 1.
    EXPECT_EQ(scale.colorAt(2.0), scale.colorAt(1.0));
  }
}

// Installs the interactor over a scene with four nodes near x = -50 and one at x = 50, seen from
// the origin, so that dense, sparse and empty places are all in view at once.
class SplattingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::application();
    // A tight cluster on the left, one node on the right, nothing between.
    graph_ = test::graphAt({{-50, 0, 0}, {-49, 1, 0}, {-51, -1, 0}, {-50, 1, 0}, {50, 0, 0}}, 0.5f);
    view_.setGraph(graph_.get());
    test::showView(view_, 400, 300);
    splatting_.construct();
    view_.setInteractors({&splatting_});
    widget_ = view_.getGlMainWidget();
    camera().setCenter(Vec3f(0, 0, 0));
    camera().setZoom(3.0);
  }
  Camera& camera() { return widget_->getScene()->getCamera(); }
  // Drops the fraction to get a pixel index. The point must lie within the view, since the result
  // is used to read pixels from an image.
  QPoint screenOf(const Vec3f& p) {
    double x = 0, y = 0;
    camera().sceneToScreen(p, x, y);
    return QPoint(static_cast<int>(x), static_cast<int>(y));
  }

  std::unique_ptr<Graph> graph_;
  test::TestView view_;
  // Declared after view_, so it is destroyed while the view still exists.
  GraphSplattingInteractor splatting_;
  GlMainWidget* widget_ = nullptr;
};

TEST_F(SplattingTest, DensityWhereNodesAreAndNothingFarAway) {
  const QImage picture = splatting_.densityPicture();
  // Equal sizes let widget coordinates index the picture directly; the pixel reads below depend on
  // it.
  ASSERT_EQ(picture.size(), widget_->size());
  const QPoint cluster = screenOf({-50, 0, 0}), single = screenOf({50, 0, 0});
  EXPECT_GT(qAlpha(picture.pixel(cluster)), 0);
  EXPECT_GT(qAlpha(picture.pixel(single)), 0);
  // Denser where more nodes are.
  EXPECT_GT(qAlpha(picture.pixel(cluster)), qAlpha(picture.pixel(single)));
  for (QPoint empty : {screenOf({0, 0, 0}), screenOf({0, 40, 0}), QPoint(5, 5), QPoint(395, 295)}) {
    SCOPED_TRACE(testing::Message() << empty.x() << "," << empty.y());
    EXPECT_EQ(qAlpha(picture.pixel(empty)), 0);
  }
}

TEST_F(SplattingTest, TheOverlayOnTheWidgetShowsTheMap) {
  auto* overlay = widget_->findChild<QWidget*>("densityOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(overlay->size(), widget_->size());
  // The overlay covers the whole widget and would otherwise take the mouse events meant for the
  // scene below.
  EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
  const QImage shown = overlay->grab().toImage();
  EXPECT_GT(qAlpha(shown.pixel(screenOf({-50, 0, 0}))), 0);
  EXPECT_EQ(qAlpha(shown.pixel(screenOf({0, 0, 0}))), 0);
}

TEST_F(SplattingTest, TheMapFollowsTheCamera) {
  camera().setCenter(Vec3f(-50, 0, 0));
  const QImage picture = splatting_.densityPicture();
  // The cluster is now at the camera's centre, which is the middle of the 400 by 300 view. The
  // picture has to follow the camera with no refresh call.
  EXPECT_GT(qAlpha(picture.pixel(200, 150)), 0);
}

TEST_F(SplattingTest, AWiderKernelSpreadsFarther) {
  const QPoint cluster = screenOf({-50, 0, 0});
  // 45 pixels aside is beyond the reach of a kernel of width 6 but within that of width 30.
  const QPoint aside = cluster + QPoint(45, 0);
  splatting_.setKernelWidth(6);
  EXPECT_EQ(qAlpha(splatting_.densityPicture().pixel(aside)), 0);
  splatting_.setKernelWidth(30);
  EXPECT_GT(qAlpha(splatting_.densityPicture().pixel(aside)), 0);
}

TEST_F(SplattingTest, OptionsDriveKernelWidthAndColourScale) {
  QWidget* options = splatting_.configurationOptionsWidget();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(splatting_.configurationWidget(), options);
  auto* slider = options->findChild<QSlider*>("kernelWidthSlider");
  auto* combo = options->findChild<QComboBox*>("colorScaleCombo");
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(combo, nullptr);
  // The interactor is reached through the slider's signal alone, as when a user moves it.
  slider->setValue(25);
  EXPECT_EQ(splatting_.kernelWidth(), 25);
  const QPoint cluster = screenOf({-50, 0, 0});
  const QRgb heat = splatting_.densityPicture().pixel(cluster);
  // The enum value serves as the index, so the entries of the combo box must stay in the order of
  // the enum.
  combo->setCurrentIndex(DensityColorScale::Blues);
  EXPECT_EQ(splatting_.colorScale(), DensityColorScale::Blues);
  const QRgb blue = splatting_.densityPicture().pixel(cluster);
  EXPECT_NE(heat, blue);
  // The same pixel is blue-dominated in one scale and red-dominated in the other, so the picture
  // really was recoloured.
  EXPECT_GT(qBlue(blue), qRed(blue));
  EXPECT_GT(qRed(heat), qBlue(heat));
}

TEST_F(SplattingTest, KernelWidthStaysInItsRange) {
  // Values out of range are moved to the nearest limit, not ignored.
  splatting_.setKernelWidth(0);
  EXPECT_EQ(splatting_.kernelWidth(), GraphSplattingInteractor::minimumKernelWidth);
  splatting_.setKernelWidth(10000);
  EXPECT_EQ(splatting_.kernelWidth(), GraphSplattingInteractor::maximumKernelWidth);
}

TEST_F(SplattingTest, NoGraphOrNoInstallationGivesNoMap) {
  view_.loadGraphOnScene(nullptr);
  const QImage empty = splatting_.densityPicture();
  // Without a graph there is still a picture with pixels to read, all transparent where sampled.
  // Without an installation, checked next, the image itself is null.
  for (QPoint p : {QPoint(10, 10), QPoint(200, 150)}) EXPECT_EQ(qAlpha(empty.pixel(p)), 0);
  view_.setCurrentInteractor(nullptr);
  EXPECT_TRUE(splatting_.densityPicture().isNull());
  EXPECT_EQ(widget_->findChild<QWidget*>("densityOverlay"), nullptr);
}

}  // namespace
}  // namespace mrv
