#include <QDir>
#include <QTemporaryDir>

#include "OglTestSupport.h"

namespace mrv {
namespace {

using namespace mrv::testing;

const QColor White(255, 255, 255);

// Both drawing paths must give the same glyphs: straight into the pixels,
// and through QPainter (any image format but premultiplied ARGB32).
class GlyphRendering : public ::testing::TestWithParam<QImage::Format> {
 protected:
  QImage render(Graph* g, const GlGraphRenderingParameters& p = {}) { return Picture::render(g, p, GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(BothPaths, GlyphRendering,
                         ::testing::Values(QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32),
                         [](const ::testing::TestParamInfo<QImage::Format>& info) { return formatName(info.param); });

TEST_P(GlyphRendering, CircleHasItsFillInsideItsBorderAtTheRimAndNothingInTheCorners) {
  SceneGraph s;
  const node n = s.addNode(Coord(0, 0, 0), Size(40, 40, 1), Color(200, 30, 30), NodeShape::Circle);
  s.border->setNodeValue(n, Color(20, 20, 200));
  s.borderWidth->setNodeValue(n, 4);  // pixels
  const QImage image = render(s.graph.get());
  // Radius 40 pixels around pixel (100, 100); the border is its outer 4.
  EXPECT_TRUE(near(pixel(image, QPoint(100, 100)), QColor(200, 30, 30)));
  EXPECT_TRUE(near(pixel(image, QPoint(100, 100 - 30)), QColor(200, 30, 30)));
  EXPECT_TRUE(near(pixel(image, QPoint(100 + 38, 100)), QColor(20, 20, 200), 40));
  EXPECT_TRUE(near(pixel(image, QPoint(100, 100 + 38)), QColor(20, 20, 200), 40));
  EXPECT_TRUE(near(pixel(image, QPoint(100 + 43, 100)), White));
  // The box's corner is outside the disc.
  EXPECT_TRUE(near(pixel(image, QPoint(100 + 36, 100 - 36)), White));
}

TEST_P(GlyphRendering, AWindowHoldingNodesHasATitleBandInItsBorderColourAtTheTop) {
  struct Case {
    bool holds;
    QColor atBand;
  };
  for (const Case& c : {Case{true, QColor(30, 30, 30)}, Case{false, QColor(100, 200, 100)}}) {
    SceneGraph s;
    // A root far larger than the picture, so that its size caps no band here.
    s.addNode(Coord(0, 0, 0), Size(1000, 1000, 1), Color(255, 255, 255), NodeShape::Window);
    const node n = s.addNode(Coord(0, 0, 1), Size(60, 40, 1), Color(100, 200, 100), NodeShape::Window);
    s.border->setNodeValue(n, Color(30, 30, 30));
    // A deeper node inside the window, away from the pixels looked at.
    if (c.holds) s.addNode(Coord(20, -10, 2), Size(6, 6, 1), Color(0, 0, 200), NodeShape::Window);
    // 120 x 80 pixels from (40, 60): the band is a tenth of 80 pixels high.
    const QImage image = render(s.graph.get());
    EXPECT_TRUE(near(pixel(image, QPoint(100, 65)), c.atBand)) << c.holds;
    EXPECT_TRUE(near(pixel(image, QPoint(60, 66)), c.atBand)) << c.holds;
    EXPECT_TRUE(near(pixel(image, QPoint(100, 100)), QColor(100, 200, 100)));
    EXPECT_TRUE(near(pixel(image, QPoint(100, 137)), QColor(100, 200, 100)));
    EXPECT_TRUE(near(pixel(image, QPoint(100, 57)), White));
  }
}

TEST_P(GlyphRendering, TheLargestWindowsBandIsCappedByItsSize) {
  // The root of a tree map: a band of a tenth of its side would spend a
  // tenth of the picture on one name.
  SceneGraph s;
  const node root = s.addNode(Coord(0, 0, 0), Size(90, 90, 1), Color(100, 200, 100), NodeShape::Window);
  s.border->setNodeValue(root, Color(30, 30, 30));
  s.addNode(Coord(0, -20, 1), Size(20, 20, 1), Color(0, 0, 200), NodeShape::Window);
  // 180 pixels from (10, 10): 2.5 % of it, 4.5 pixels, rather than 18.
  const QImage image = render(s.graph.get());
  EXPECT_TRUE(near(pixel(image, QPoint(100, 12)), QColor(30, 30, 30)));
  EXPECT_TRUE(near(pixel(image, QPoint(100, 17)), QColor(100, 200, 100)));
}

TEST_P(GlyphRendering, PolygonFillsItsOutlineOnly) {
  SceneGraph s;
  const node n = s.addNode(Coord(30, 30, 0), Size(1, 1, 1), Color(250, 150, 0), NodeShape::Polygon);
  auto* outline = s.graph->getProperty<CoordVectorProperty>("viewPolygonCoords");
  // A triangle in scene coordinates, away from the node's own position.
  outline->setNodeValue(n, {Coord(-20, -20, 0), Coord(20, -20, 0), Coord(0, 20, 0)});
  const QImage image = render(s.graph.get());
  EXPECT_TRUE(near(pixel(image, Picture::pixelOf(0, -5)), QColor(250, 150, 0)));
  EXPECT_TRUE(near(pixel(image, Picture::pixelOf(-15, -17)), QColor(250, 150, 0)));
  // Inside the triangle's box, outside the triangle.
  EXPECT_TRUE(near(pixel(image, Picture::pixelOf(15, 10)), White));
  EXPECT_TRUE(near(pixel(image, Picture::pixelOf(-15, 10)), White));
  EXPECT_TRUE(near(pixel(image, Picture::pixelOf(30, 30)), White));
}

TEST_P(GlyphRendering, NestedBubblesStayFaintAndShowTheirOutlines) {
  // Five concentric bubbles in the view's inner-node colour, as a subtree
  // five deep draws them, and a leaf in the middle.
  SceneGraph s;
  const Color innerColour(255, 0, 0, 125);
  for (int k = 0; k < 5; ++k)
    s.addNode(Coord(0, 0, 0), Size(90 - 15 * k, 90 - 15 * k, 1), innerColour, NodeShape::Bubble);
  s.addNode(Coord(0, 0, 0), Size(10, 10, 1), Color(0, 90, 200), NodeShape::Circle);
  const QImage image = render(s.graph.get());
  // Between the innermost bubble's outline and the leaf, under all five
  // fills: still closer to white than to the node colour.
  const QColor under = pixel(image, Picture::pixelOf(0, 12));
  EXPECT_GT(under.green(), 140) << under.name().toStdString();
  EXPECT_GT(under.blue(), 140) << under.name().toStdString();
  // Each outline is drawn in the node colour: the outermost bubble's rim is
  // clearly red against the faint inside next to it.
  const QColor rim = pixel(image, Picture::pixelOf(44.7, 0));
  const QColor inside = pixel(image, Picture::pixelOf(41, 0));
  EXPECT_LT(rim.green(), inside.green() - 60) << rim.name().toStdString() << " " << inside.name().toStdString();
  // The leaf drawn last, on top, in its own colour.
  EXPECT_TRUE(near(pixel(image, QPoint(100, 100)), QColor(0, 90, 200)));
  EXPECT_TRUE(near(pixel(image, Picture::pixelOf(0, 48)), White));
}

// Cells that tile a drawing, as a sunburst or a Voronoi treemap gives them.
node addCell(SceneGraph& s, const std::vector<Coord>& outline, const Color& fill, double borderPixels) {
  const node n = s.addNode(Coord(0, 0, 0), Size(1, 1, 1), fill, NodeShape::Polygon);
  s.graph->getProperty<CoordVectorProperty>("viewPolygonCoords")->setNodeValue(n, outline);
  s.border->setNodeValue(n, Color(0, 0, 0));
  s.borderWidth->setNodeValue(n, borderPixels);
  return n;
}

TEST_P(GlyphRendering, NeighbouringCellsShareOneBorder) {
  SceneGraph s;
  addCell(s, {Coord(-20, -20, 0), Coord(0, -20, 0), Coord(0, 20, 0), Coord(-20, 20, 0)}, Color(200, 200, 200), 2);
  addCell(s, {Coord(0, -20, 0), Coord(20, -20, 0), Coord(20, 20, 0), Coord(0, 20, 0)}, Color(200, 200, 200), 2);
  const QImage image = render(s.graph.get());
  // Across the shared edge at pixel column 100: one border two pixels wide,
  // not one inside each cell.
  int dark = 0;
  for (int x = 90; x < 110; ++x) dark += pixel(image, QPoint(x, 100)).red() < 100 ? 1 : 0;
  EXPECT_LE(dark, 2);
  EXPECT_GE(dark, 1);
  EXPECT_TRUE(near(pixel(image, QPoint(95, 100)), QColor(200, 200, 200)));
}

TEST_P(GlyphRendering, NeighbouringCellsWithoutBordersLeaveNoSeam) {
  // Two triangles sharing a diagonal: their antialiased edges would let the
  // white background through along it.
  SceneGraph s;
  addCell(s, {Coord(-20, -20, 0), Coord(20, -20, 0), Coord(-20, 20, 0)}, Color(60, 90, 160), 0);
  addCell(s, {Coord(20, -20, 0), Coord(20, 20, 0), Coord(-20, 20, 0)}, Color(60, 90, 160), 0);
  const QImage image = render(s.graph.get());
  int lightest = 0;
  for (int k = -30; k <= 30; ++k) {
    const QPoint p = Picture::pixelOf(k * 0.5, -k * 0.5);
    lightest = std::max(lightest, pixel(image, p).red());
  }
  EXPECT_LT(lightest, 60 + 20);
}

TEST_P(GlyphRendering, ARunOfThinCellsShowsTheirColourRatherThanTheirBorders) {
  // Forty cells of a quarter unit (half a pixel), bordered in black one
  // pixel wide, as the outer ring of a sunburst of many small leaves: the
  // run reads in the cells' colour.
  SceneGraph s;
  for (int k = 0; k < 40; ++k) {
    const float x0 = -5 + 0.25f * k, x1 = x0 + 0.25f;
    addCell(s, {Coord(x0, -20, 0), Coord(x1, -20, 0), Coord(x1, 20, 0), Coord(x0, 20, 0)}, Color(200, 200, 200), 1);
  }
  const QImage image = render(s.graph.get());
  int sum = 0;
  for (int x = 92; x < 108; ++x) sum += pixel(image, QPoint(x, 100)).red();
  EXPECT_GT(sum / 16, 160);
}

TEST_P(GlyphRendering, AFullRingHasNoBorderAcrossItsClosingSeam) {
  // The outline of a whole ring: the outer circle from angle 0 round to 2 pi,
  // then the inner circle back, closed through a seam of no width at angle 0.
  std::vector<Coord> ring;
  const int k = 121;
  for (int j = 0; j < k; ++j) {
    const double a = 2 * M_PI * j / (k - 1);
    ring.emplace_back(float(40 * std::cos(a)), float(40 * std::sin(a)), 0);
  }
  for (int j = k; j-- > 0;) {
    const double a = 2 * M_PI * j / (k - 1);
    ring.emplace_back(float(20 * std::cos(a)), float(20 * std::sin(a)), 0);
  }
  SceneGraph s;
  addCell(s, ring, Color(200, 200, 200), 2);
  const QImage image = render(s.graph.get());
  // On the seam, halfway between the circles, and across from it.
  EXPECT_TRUE(near(pixel(image, Picture::pixelOf(30, 0)), QColor(200, 200, 200)));
  EXPECT_TRUE(near(pixel(image, Picture::pixelOf(-30, 0)), QColor(200, 200, 200)));
  // The circles are bordered, and the hole is left empty.
  EXPECT_LT(pixel(image, Picture::pixelOf(0, 40)).red(), 120);
  EXPECT_TRUE(near(pixel(image, QPoint(100, 100)), White));
}

TEST_P(GlyphRendering, ManyRingsThinnerThanAPixelAddUpToTheirColour) {
  // Two thousand whole rings a hundredth of a pixel wide (a deep
  // sunburst's), filling a band five units (ten pixels) wide, each a fraction
  // of a pixel's ink that eight-bit blending alone would drop.
  SceneGraph s;
  const int rings = 2000, sides = 48;
  for (int k = 0; k < rings; ++k) {
    const double inner = 30 + 5.0 * k / rings, outer = 30 + 5.0 * (k + 1) / rings;
    std::vector<Coord> ring;
    for (int j = 0; j <= sides; ++j) {
      const double a = 2 * M_PI * j / sides;
      ring.emplace_back(float(outer * std::cos(a)), float(outer * std::sin(a)), 0);
    }
    for (int j = sides + 1; j-- > 0;) {
      const double a = 2 * M_PI * j / sides;
      ring.emplace_back(float(inner * std::cos(a)), float(inner * std::sin(a)), 0);
    }
    addCell(s, ring, Color(40, 40, 200), 0);
  }
  const QImage image = render(s.graph.get());
  // Along the band, on a line through the centre: mostly the rings' colour.
  double red = 0;
  int count = 0;
  for (int px = 100 + 62; px < 100 + 68; ++px, ++count) red += pixel(image, QPoint(px, 100)).red();
  EXPECT_LT(red / count, 150);
  EXPECT_TRUE(near(pixel(image, QPoint(100 + 50, 100)), White));
}

TEST_P(GlyphRendering, AThinSliverKeepsAboutTheInkOfItsArea) {
  // A cell a quarter of a pixel wide and a hundred long, black on white.
  SceneGraph s;
  addCell(s, {Coord(-25, 0, 0), Coord(25, 0, 0), Coord(25, 0.125f, 0), Coord(-25, 0.125f, 0)}, Color(0, 0, 0), 0);
  const QImage image = render(s.graph.get());
  double ink = 0;
  for (int y = 90; y < 110; ++y)
    for (int x = 40; x < 160; ++x) ink += (255 - pixel(image, QPoint(x, y)).red()) / 255.0;
  EXPECT_NEAR(ink, 100 * 0.25, 100 * 0.25 * 0.6);
}

TEST_P(GlyphRendering, ACellUnderAnIdenticalOpaqueOneIsHiddenAndUnderATranslucentOneShows) {
  const std::vector<Coord> square = {Coord(-20, -20, 0), Coord(20, -20, 0), Coord(20, 20, 0), Coord(-20, 20, 0)};
  for (const bool opaque : {true, false}) {
    SceneGraph s;
    const node below = addCell(s, square, Color(250, 0, 0), 0);
    const node above = addCell(s, square, Color(0, 0, 250, opaque ? 255 : 128), 0);
    s.layout->setNodeValue(below, Coord(0, 0, 0));
    s.layout->setNodeValue(above, Coord(0, 0, 1));
    const QColor centre = pixel(render(s.graph.get()), QPoint(100, 100));
    if (opaque)
      EXPECT_TRUE(near(centre, QColor(0, 0, 250)));
    else
      EXPECT_LT(centre.green(), 40) << "the red cell below shows through, not the white background";
  }
}

TEST_P(GlyphRendering, UnknownShapeCodesAreDrawnAsSquares) {
  SceneGraph s;
  s.addNode(Coord(0, 0, 0), Size(40, 40, 1), Color(0, 0, 255), 99);
  const QImage image = render(s.graph.get());
  // The corner of the box is filled, as for a square and unlike a circle.
  EXPECT_TRUE(near(pixel(image, QPoint(100 + 36, 100 - 36)), QColor(0, 0, 255)));
  EXPECT_TRUE(near(pixel(image, QPoint(100 + 42, 100)), White));
}

TEST_P(GlyphRendering, ZOrderThenSizeThenGraphOrderDecideWhatIsOnTop) {
  struct Case {
    float zFirst, zSecond, sizeFirst, sizeSecond;
    bool firstOnTop;
  };
  const Case cases[] = {
      {1, 0, 20, 20, true},    // higher z on top even when added first
      {0, 1, 20, 20, false},
      {0, 0, 10, 30, true},    // same z: the smaller one is drawn last
      {0, 0, 30, 10, false},
      {0, 0, 20, 20, false},   // same z and size: graph order
      {-2, -3, 10, 30, true},
  };
  for (const Case& c : cases) {
    SceneGraph s;
    s.addNode(Coord(0, 0, c.zFirst), Size(c.sizeFirst, c.sizeFirst, 1), Color(255, 0, 0));
    s.addNode(Coord(0, 0, c.zSecond), Size(c.sizeSecond, c.sizeSecond, 1), Color(0, 0, 255));
    const QColor top = pixel(render(s.graph.get()), QPoint(100, 100));
    EXPECT_TRUE(near(top, c.firstOnTop ? QColor(255, 0, 0) : QColor(0, 0, 255)))
        << c.zFirst << " " << c.zSecond << " " << c.sizeFirst << " " << c.sizeSecond;
  }
}

TEST_P(GlyphRendering, NodesSmallerThanAPixelAreStillDrawnAsPoints) {
  SceneGraph s;
  const Coord places[] = {Coord(10.2f, 10.2f, 0), Coord(-31.7f, 4.1f, 0), Coord(44, -44, 0)};
  for (const Coord& c : places) s.addNode(c, Size(0.1f, 0.1f, 1), Color(0, 0, 0));
  const QImage image = render(s.graph.get());
  for (const Coord& c : places) {
    // The point's pixel, or for QPainter's point its antialiased neighbour.
    const QPoint p = Picture::pixelOf(c.x, c.y);
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) darkest = std::min(darkest, pixel(image, p + QPoint(dx, dy)).red());
    EXPECT_LT(darkest, 160) << c.x << "," << c.y;
  }
  EXPECT_LT(countInked(image), 40);
}

TEST_P(GlyphRendering, TextureIsDrawnInsideTheGlyphTintedByTheFill) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage texture(16, 16, QImage::Format_RGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) texture.setPixel(x, y, x < 8 ? qRgb(255, 255, 255) : qRgb(128, 128, 128));
  const QString path = dir.filePath("halves.png");
  ASSERT_TRUE(texture.save(path));

  SceneGraph s;
  const node n = s.addNode(Coord(0, 0, 0), Size(40, 40, 1), Color(200, 100, 50), NodeShape::Square);
  s.graph->getProperty<StringProperty>("viewTexture")->setNodeValue(n, path.toStdString());
  const QImage image = render(s.graph.get());
  // 80 pixels from 60 to 140: the white half shows the fill, the grey half
  // the fill times one half.
  EXPECT_TRUE(near(pixel(image, QPoint(75, 100)), QColor(200, 100, 50), 15));
  EXPECT_TRUE(near(pixel(image, QPoint(125, 100)), QColor(100, 50, 25), 15));
  EXPECT_TRUE(near(pixel(image, QPoint(145, 100)), White));
}

TEST_P(GlyphRendering, TranslucentFillsShowWhatIsBelow) {
  SceneGraph s;
  s.addNode(Coord(0, 0, 0), Size(40, 40, 1), Color(0, 0, 255));
  s.addNode(Coord(0, 0, 1), Size(40, 40, 1), Color(255, 0, 0, 128));
  const QColor mixed = pixel(render(s.graph.get()), QPoint(100, 100));
  EXPECT_NEAR(mixed.red(), 128, 6);
  EXPECT_NEAR(mixed.blue(), 127, 6);
}

}  // namespace
}  // namespace mrv
