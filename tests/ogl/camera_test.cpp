/*
 * Checks the arithmetic of the camera that maps scene points to pixels and back. The tests share
 * one helper that sets viewport, centre and zoom, then move the camera and compare where known
 * points land. Most of them work by round trip: a pixel is turned into a scene point, the camera
 * changes, and the point is projected again. Comparisons after such a trip allow a small
 * tolerance, while plain projections of simple numbers must match to double precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ogl/Camera.h"

namespace mrv {
namespace {

Camera cameraOf(int w, int h, Vec3f centre, double zoom) {
  Camera c;
  c.setViewport(w, h);
  c.setCenter(centre);
  c.setZoom(zoom);
  return c;
}

TEST(Camera, SceneYGoesUpAndTheCentreIsTheMiddlePixel) {
  const Camera c = cameraOf(400, 300, Vec3f(10, 20, 0), 2);
  double px, py;
  c.sceneToScreen(Vec3f(10, 20, 0), px, py);
  EXPECT_DOUBLE_EQ(px, 200);
  EXPECT_DOUBLE_EQ(py, 150);
  c.sceneToScreen(Vec3f(11, 21, 0), px, py);
  // At zoom 2 one scene unit is two pixels: one unit right gives 200 + 2, one unit up gives 150 -
  // 2, because screen y grows downwards.
  EXPECT_DOUBLE_EQ(px, 202);
  EXPECT_DOUBLE_EQ(py, 148);
}

TEST(Camera, ScreenToSceneAndBackRoundTrip) {
  const Camera cameras[] = {cameraOf(400, 300, Vec3f(0, 0, 0), 1), cameraOf(1200, 900, Vec3f(-5, 7, 0), 0.01),
                            cameraOf(64, 640, Vec3f(1000, -3, 0), 37.5)};
  // The last pixel lies outside all three viewports, so the mapping has to hold beyond the picture
  // and must not clamp.
  const double pixels[][2] = {{0, 0}, {17.5, 3.25}, {63, 639}, {-40, 900}};
  for (const Camera& c : cameras)
    for (const auto& p : pixels) {
      double x, y;
      c.sceneToScreen(c.screenToScene(p[0], p[1]), x, y);
      EXPECT_NEAR(x, p[0], 1e-3);
      EXPECT_NEAR(y, p[1], 1e-3);
    }
}

TEST(Camera, FitToShowsTheWholeBoxCentredWithTheMargin) {
  struct Case {
    int w, h;
    Vec3f min, max;
  };
  // The three boxes bind on different sides: 100 x 100 on height (270 / 100 = zoom 2.7), 40 x 2 on
  // width (360 / 40 = 9), and the box without width on height (810 / 45 = 18), where a division by
  // its width would fail.
  const Case cases[] = {{400, 300, Vec3f(0, 0, 0), Vec3f(100, 100, 0)},
                        {400, 300, Vec3f(-10, -1, 0), Vec3f(30, 1, 0)},
                        {1200, 900, Vec3f(5, 5, 0), Vec3f(5, 50, 0)}};
  for (const Case& k : cases) {
    Camera c = cameraOf(k.w, k.h, Vec3f(), 1);
    c.fitTo(k.min, k.max, 0.05);
    double x0, y0, x1, y1;
    c.sceneToScreen(k.min, x0, y0);
    c.sceneToScreen(k.max, x1, y1);
    EXPECT_NEAR((x0 + x1) / 2, k.w / 2.0, 1e-3);
    EXPECT_NEAR((y0 + y1) / 2, k.h / 2.0, 1e-3);
    // Inside the margins, and touching them on the tighter side.
    EXPECT_GE(x0, 0.05 * k.w - 1e-3);
    EXPECT_LE(x1, 0.95 * k.w + 1e-3);
    EXPECT_GE(y1, 0.05 * k.h - 1e-3);
    EXPECT_LE(y0, 0.95 * k.h + 1e-3);
    const bool widthTight = std::abs((x1 - x0) - 0.9 * k.w) < 1e-2;
    const bool heightTight = std::abs((y0 - y1) - 0.9 * k.h) < 1e-2;
    EXPECT_TRUE(widthTight || heightTight);
  }
}

TEST(Camera, FitToOnePointKeepsTheZoom) {
  Camera c = cameraOf(100, 100, Vec3f(), 3);
  // A box without extent gives no zoom to compute, so only the centre may move.
  c.fitTo(Vec3f(4, 4, 0), Vec3f(4, 4, 0));
  EXPECT_DOUBLE_EQ(c.getZoom(), 3);
  EXPECT_EQ(c.getCenter(), Vec3f(4, 4, 0));
}

TEST(Camera, ZoomAroundKeepsThePointUnderThePixel) {
  // Each row is a zoom factor followed by the pixel to hold still, including corners and the exact
  // middle.
  const double cases[][3] = {{2, 10, 10}, {0.5, 399, 0}, {1.25, 200, 150}, {10, 0, 299}};
  for (const auto& k : cases) {
    Camera c = cameraOf(400, 300, Vec3f(3, -4, 0), 1.5);
    const Vec3f before = c.screenToScene(k[1], k[2]);
    c.zoomAround(k[0], k[1], k[2]);
    EXPECT_NEAR(c.getZoom(), 1.5 * k[0], 1e-9);
    const Vec3f after = c.screenToScene(k[1], k[2]);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
  }
}

TEST(Camera, PanMovesThePictureWithThePointer) {
  Camera c = cameraOf(400, 300, Vec3f(0, 0, 0), 2);
  const Vec3f under = c.screenToScene(100, 100);
  c.panPixels(30, -20);
  double x, y;
  c.sceneToScreen(under, x, y);
  EXPECT_NEAR(x, 130, 1e-3);
  EXPECT_NEAR(y, 80, 1e-3);
}

TEST(Camera, MeaninglessZoomsAreRefused) {
  Camera c = cameraOf(10, 10, Vec3f(), 2);
  for (double z : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) c.setZoom(z);
  EXPECT_DOUBLE_EQ(c.getZoom(), 2);
  // A factor of 0 would make the zoom 0, so the refusal has to cover this path as well as the
  // setter.
  c.zoomAround(0, 5, 5);
  EXPECT_DOUBLE_EQ(c.getZoom(), 2);
}

}  // namespace
}  // namespace mrv
