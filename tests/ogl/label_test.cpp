#include "OglTestSupport.h"

namespace mrv {
namespace {

using namespace mrv::testing;

const QColor Red(255, 0, 0), Blue(0, 0, 255);
// Reads on the glyphs' light grey, so scaled labels keep it.
const QColor DarkRed(150, 0, 0);

// Strongly red (or blue) pixels: the inside of the glyphs of labels.
int labelPixels(const QImage& image, const QColor& c) { return countNear(image, c, 200); }

struct LabelScene {
  SceneGraph s;
  StringProperty* label = s.graph->getProperty<StringProperty>("viewLabel");
  ColorProperty* labelColor = s.graph->getProperty<ColorProperty>("viewLabelColor");
  IntegerProperty* fontSize = s.graph->getProperty<IntegerProperty>("viewFontSize");
  LabelScene() { fontSize->setAllNodeValue(14); }
  node add(const Coord& at, float size, const std::string& text, const QColor& c, int glyph = NodeShape::Square) {
    const node n = s.addNode(at, Size(size, size, 1), Color(200, 200, 200), glyph);
    label->setNodeValue(n, text);
    labelColor->setNodeValue(n, Color(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())));
    return n;
  }
};

// Rows and columns holding label pixels.
QRect labelExtent(const QImage& image, const QColor& c) {
  QRect r;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (colorDistance(pixel(image, QPoint(x, y)), c) <= 200) r |= QRect(x, y, 1, 1);
  return r;
}

GlGraphRenderingParameters withDensity(int density) {
  GlGraphRenderingParameters p;
  p.setLabelsDensity(density);
  return p;
}

TEST(Labels, DensityDecidesWhetherOverlappingLabelsAreBothDrawn) {
  // The bigger node's label wins the space.
  LabelScene scene;
  scene.add(Coord(-5, 0, 0), 6, "OVERLAPPING", Red);
  scene.add(Coord(5, 0, 0), 4, "OVERLAPPING", Blue);
  struct Case {
    int density;
    bool red, blue;
  };
  for (const Case& c : {Case{100, true, true}, Case{0, true, false}, Case{-50, true, false}, Case{60, true, false}}) {
    const QImage image = Picture::render(scene.s.graph.get(), withDensity(c.density));
    EXPECT_EQ(labelPixels(image, Red) > 20, c.red) << c.density;
    EXPECT_EQ(labelPixels(image, Blue) > 20, c.blue) << c.density;
  }
}

TEST(Labels, OverlapAllowedInProportionToThePositiveDensity) {
  // Labels overlapping by a small part of their width: a density high
  // enough shrinks the boxes apart.
  LabelScene scene;
  scene.add(Coord(-14, 0, 0), 6, "OVERLAP", Red);
  scene.add(Coord(14, 0, 0), 4, "OVERLAP", Blue);
  EXPECT_EQ(labelPixels(Picture::render(scene.s.graph.get(), withDensity(0)), Blue), 0);
  EXPECT_GT(labelPixels(Picture::render(scene.s.graph.get(), withDensity(80)), Blue), 20);
}

TEST(Labels, NegativeDensityKeepsNeighbouringLabelsApart) {
  // Side by side with a gap: both fit at density 0, not once the boxes grow.
  LabelScene scene;
  scene.add(Coord(-12, 0, 0), 6, "SIDE", Red);
  scene.add(Coord(12, 0, 0), 4, "SIDE", Blue);
  EXPECT_GT(labelPixels(Picture::render(scene.s.graph.get(), withDensity(0)), Blue), 20);
  EXPECT_EQ(labelPixels(Picture::render(scene.s.graph.get(), withDensity(-100)), Blue), 0);
  EXPECT_GT(labelPixels(Picture::render(scene.s.graph.get(), withDensity(-100)), Red), 20);
}

TEST(Labels, ADroppedLabelLeavesTheOtherWhole) {
  LabelScene alone;
  alone.add(Coord(-5, 0, 0), 6, "OVERLAPPING", Red);
  const int single = labelPixels(Picture::render(alone.s.graph.get(), withDensity(0)), Red);
  ASSERT_GT(single, 50);
  LabelScene both;
  both.add(Coord(-5, 0, 0), 6, "OVERLAPPING", Red);
  both.add(Coord(5, 0, 0), 4, "OVERLAPPING", Red);
  const int sparse = labelPixels(Picture::render(both.s.graph.get(), withDensity(0)), Red);
  const int dense = labelPixels(Picture::render(both.s.graph.get(), withDensity(100)), Red);
  EXPECT_NEAR(sparse, single, single / 10);
  EXPECT_GT(dense, single * 14 / 10);
}

TEST(Labels, HiddenWhenLabelsAreOff) {
  LabelScene scene;
  scene.add(Coord(0, 0, 0), 6, "LABEL", Red);
  GlGraphRenderingParameters p;
  EXPECT_GT(labelPixels(Picture::render(scene.s.graph.get(), p), Red), 20);
  p.setViewNodeLabel(false);
  EXPECT_EQ(labelPixels(Picture::render(scene.s.graph.get(), p), Red), 0);
}

TEST(Labels, ScaledLabelsFollowTheNodeUpToItsFontSizeAndHideWhenTiny) {
  GlGraphRenderingParameters fixed, scaled;
  scaled.setLabelScaled(true);
  LabelScene tiny;
  tiny.add(Coord(0, 0, 0), 2, "TINY", DarkRed);  // 4 pixels
  EXPECT_GT(labelPixels(Picture::render(tiny.s.graph.get(), fixed), DarkRed), 20);
  EXPECT_EQ(labelPixels(Picture::render(tiny.s.graph.get(), scaled), DarkRed), 0);
  auto scaledExtent = [&](float size, int fontSize) {
    LabelScene scene;
    scene.fontSize->setAllNodeValue(fontSize);
    scene.add(Coord(0, 0, 0), size, "BIG", DarkRed);
    return labelExtent(Picture::render(scene.s.graph.get(), scaled), DarkRed);
  };
  // 40 and 160 pixels: the label grows with its node...
  const QRect small = scaledExtent(20, 60), big = scaledExtent(80, 60);
  ASSERT_FALSE(small.isEmpty());
  EXPECT_GT(big.height(), 2 * small.height());
  // ... but never past the node's font size.
  const QRect capped = scaledExtent(80, 12);
  ASSERT_FALSE(capped.isEmpty());
  EXPECT_LE(capped.height(), 13);
  EXPECT_GE(capped.height(), 7);
}


// A tree map's cell of 160 pixels from (20, 20), inside a root far larger
// than the picture; `holds` puts a deeper cell in it.
node addCell(LabelScene& scene, const QColor& label, bool holds) {
  scene.s.addNode(Coord(0, 0, 0), Size(1000, 1000, 1), Color(255, 255, 255), NodeShape::Window);
  const node n = scene.add(Coord(0, 0, 1), 80, "Title", label, NodeShape::Window);
  if (holds) scene.s.addNode(Coord(20, -20, 2), Size(10, 10, 1), Color(200, 200, 200), NodeShape::Window);
  return n;
}

TEST(Labels, AnInnerCellsLabelSitsInItsTitleBandALeafsInItsBody) {
  struct Case {
    bool holds;
    int top, bottom;  // rows the label lies within
  };
  for (const Case& c : {Case{true, 20, 36}, Case{false, 85, 115}}) {
    LabelScene scene;
    const node n = addCell(scene, DarkRed, c.holds);
    scene.s.border->setNodeValue(n, Color(255, 255, 255));
    scene.fontSize->setNodeValue(n, 11);
    // An inner cell's band is 16 pixels high, at the top.
    const QRect extent = labelExtent(Picture::render(scene.s.graph.get()), DarkRed);
    ASSERT_FALSE(extent.isEmpty()) << c.holds;
    EXPECT_GE(extent.top(), c.top) << c.holds;
    EXPECT_LE(extent.bottom(), c.bottom) << c.holds;
    EXPECT_NEAR(extent.center().x(), 100, 4) << c.holds;
  }
}

TEST(Labels, AWindowLabelAsDarkAsItsBandIsDrawnLight) {
  // The band takes the border colour: a black label on the default black
  // border would not show, so it is drawn in white; a label that already
  // reads on its band keeps its colour; pure red on white (4 : 1) does not
  // read well enough at this size.
  const QColor Black(0, 0, 0), White(255, 255, 255);
  struct Case {
    Color border;
    QColor label, expected;
  };
  for (const Case& c : {Case{Color(0, 0, 0), Black, White}, Case{Color(20, 20, 60), QColor(40, 40, 40), White},
                        Case{Color(250, 250, 250), White, Black}, Case{Color(255, 255, 255), DarkRed, DarkRed},
                        Case{Color(255, 255, 255), Red, Black}}) {
    LabelScene scene;
    const node n = addCell(scene, c.label, true);
    scene.s.border->setNodeValue(n, c.border);
    scene.fontSize->setNodeValue(n, 11);
    const QImage image = Picture::render(scene.s.graph.get());
    const QImage band = image.copy(QRect(20, 20, 160, 16));
    EXPECT_GT(countNear(band, c.expected, 60), 8) << c.label.name().toStdString();
  }
}

TEST(Labels, LabelPathsCarryTheTextAlongThem) {
  struct Case {
    std::vector<Coord> path;
    bool horizontal;
  };
  const Case cases[] = {
      {{Coord(-40, 30, 0), Coord(40, 30, 0)}, true},
      {{Coord(40, 30, 0), Coord(-40, 30, 0)}, true},   // read left to right anyway
      {{Coord(20, -40, 0), Coord(20, 40, 0)}, false},
  };
  for (const Case& c : cases) {
    LabelScene scene;
    const node n = scene.add(Coord(0, 0, 0), 4, "ALONG THE PATH", Red);
    scene.s.graph->getProperty<CoordVectorProperty>("viewLabelPaths")->setNodeValue(n, c.path);
    const QRect extent = labelExtent(Picture::render(scene.s.graph.get()), Red);
    ASSERT_FALSE(extent.isEmpty());
    const QPoint start = Picture::pixelOf(c.path.front().x, c.path.front().y);
    if (c.horizontal) {
      EXPECT_NEAR(extent.center().y(), start.y(), 5);
      EXPECT_GT(extent.width(), 3 * extent.height());
    } else {
      EXPECT_NEAR(extent.center().x(), start.x(), 5);
      EXPECT_GT(extent.height(), 3 * extent.width());
    }
  }
}

TEST(Labels, ScaledLabelOnAPathIsSizedByItsThicknessHint) {
  auto extentHeight = [](double thickness) {
    LabelScene scene;
    scene.fontSize->setAllNodeValue(60);
    const node n = scene.add(Coord(0, 0, 0), 4, "RING", DarkRed);
    scene.s.graph->getProperty<CoordVectorProperty>("viewLabelPaths")
        ->setNodeValue(n, {Coord(-45, 0, 0), Coord(45, 0, 0)});
    scene.s.graph->getProperty<DoubleVectorProperty>("viewLabelPathsSize")->setNodeValue(n, {thickness, thickness});
    GlGraphRenderingParameters p;
    p.setLabelScaled(true);
    return labelExtent(Picture::render(scene.s.graph.get(), p), DarkRed).height();
  };
  const int thin = extentHeight(6), thick = extentHeight(14);
  EXPECT_GT(thin, 4);
  EXPECT_GT(thick, thin * 3 / 2);
  EXPECT_EQ(extentHeight(1), 0);  // 2 pixels: too small to read
}

}  // namespace
}  // namespace mrv
