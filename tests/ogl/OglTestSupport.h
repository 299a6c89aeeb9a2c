// What the renderer's tests share: one QApplication per test program, small
// graphs with visual properties, and reading pictures back.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Graph.h"
#include "core/Properties.h"
#include "core/Shapes.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"
#include "ogl/GlScene.h"
#include "ogl/Snapshot.h"
#include "support/SvgLabels.h"

namespace mrv {
namespace testing {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // CTest sets the platform; a run by hand gets the same one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ogl_test";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) app_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// A graph with the visual properties the renderer reads, on a plain white
// background.
struct SceneGraph {
  std::unique_ptr<Graph> graph{newGraph()};
  LayoutProperty* layout = graph->getProperty<LayoutProperty>("viewLayout");
  SizeProperty* size = graph->getProperty<SizeProperty>("viewSize");
  ColorProperty* color = graph->getProperty<ColorProperty>("viewColor");
  ColorProperty* border = graph->getProperty<ColorProperty>("viewBorderColor");
  DoubleProperty* borderWidth = graph->getProperty<DoubleProperty>("viewBorderWidth");
  IntegerProperty* shape = graph->getProperty<IntegerProperty>("viewShape");

  SceneGraph() {
    size->setAllNodeValue(Size(1, 1, 1));
    color->setAllNodeValue(Color(128, 128, 128));
    color->setAllEdgeValue(Color(0, 0, 0));
    border->setAllNodeValue(Color(0, 0, 0));
    borderWidth->setAllNodeValue(0);
    shape->setAllNodeValue(NodeShape::Square);
    shape->setAllEdgeValue(EdgeShape::Polyline);
  }

  node addNode(const Coord& at, const Size& s, const Color& fill, int glyph = NodeShape::Square) {
    const node n = graph->addNode();
    layout->setNodeValue(n, at);
    size->setNodeValue(n, s);
    color->setNodeValue(n, fill);
    shape->setNodeValue(n, glyph);
    return n;
  }
};

// Renders `graph` as the main widget would, with the camera showing scene
// [-50, 50] x [-50, 50] on a 200 x 200 picture (2 pixels per unit, scene
// origin at pixel (100, 100), scene y up).
struct Picture {
  static constexpr int Size = 200;
  static constexpr double Zoom = 2.0;

  static Camera camera() {
    Camera c;
    c.setViewport(Size, Size);
    c.setCenter(Vec3f(0, 0, 0));
    c.setZoom(Zoom);
    return c;
  }
  // Format_ARGB32_Premultiplied takes the direct pixel path for small
  // glyphs and edges; any other format makes everything go through QPainter.
  static QImage render(Graph* graph, const GlGraphRenderingParameters& parameters = {},
                       QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    GlGraphComposite composite(graph);
    composite.setRenderingParameters(parameters);
    QImage image(Size, Size, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    composite.draw(painter, camera());
    painter.end();
    return image;
  }
  // Pixel coordinates of a scene point.
  static QPoint pixelOf(double x, double y) {
    double px, py;
    camera().sceneToScreen(Vec3f(float(x), float(y), 0), px, py);
    return QPoint(int(std::floor(px)), int(std::floor(py)));
  }
};

// The labels of `graph` as the hierarchy view draws them (scaled, density
// 100) through `camera`, read back from an SVG snapshot.
inline std::vector<SvgLabel> scaledSvgLabels(Graph* graph, const Camera& camera) {
  GlGraphRenderingParameters parameters;
  parameters.setLabelScaled(true);
  parameters.setLabelsDensity(100);
  GlGraphComposite composite(graph);
  composite.setRenderingParameters(parameters);
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  std::string error;
  const int width = camera.viewportWidth(), height = camera.viewportHeight();
  EXPECT_TRUE(writeSnapshot(
      SnapshotFormat::Svg, width, height,
      [&](QPainter& painter) {
        painter.fillRect(QRect(0, 0, width, height), Qt::white);
        composite.draw(painter, camera);
      },
      svg, "labels.svg", error))
      << error;
  return readSvgLabels(svg.data());
}

inline QColor pixel(const QImage& image, const QPoint& p) { return QColor::fromRgba(image.pixel(p)); }

inline int colorDistance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

inline bool near(const QColor& actual, const QColor& expected, int tolerance = 12) {
  return colorDistance(actual, expected) <= tolerance;
}

// Pixels of `image` within `tolerance` of `color`.
inline int countNear(const QImage& image, const QColor& color, int tolerance = 60) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (colorDistance(QColor::fromRgba(image.pixel(x, y)), color) <= tolerance) ++count;
  return count;
}

// Pixels that are not the white background.
inline int countInked(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++count;
  return count;
}

// Test-name part for the image format a test draws into: the two formats of
// the two drawing paths by name, any other by number.
inline std::string formatName(QImage::Format format) {
  switch (format) {
    case QImage::Format_ARGB32_Premultiplied:
      return "Argb32Premultiplied";
    case QImage::Format_RGB32:
      return "Rgb32";
    default:
      return "Format" + std::to_string(int(format));
  }
}

}  // namespace testing
}  // namespace mrv
