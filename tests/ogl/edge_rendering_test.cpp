/*
 * Draws scenes with one or two edges and reads the pixels back to see where the line went and in
 * which colour. The tests run for two image formats, each with and without antialiasing, and the
 * fixture's render method applies both choices. Expected curve points are built here from the
 * definition and compared with the darkest pixel nearby, so a line may sit a pixel off. White, a
 * channel sum of 765, means nothing was drawn.
 */
#include "OglTestSupport.h"

namespace mrv {
namespace {

using namespace mrv::testing;

// The curve by de Casteljau's construction, written here from its definition.
Coord deCasteljau(std::vector<Coord> p, double t) {
  // The by-value copy is overwritten in place: each level replaces n points by n - 1 interpolated
  // ones until p[0] holds the result. The list must not be empty, since size() - 1 would wrap
  // around.
  for (size_t level = p.size() - 1; level > 0; --level)
    for (size_t i = 0; i < level; ++i) p[i] = p[i] + (p[i + 1] - p[i]) * float(t);
  return p[0];
}

// Darkest channel sum in the 3 x 3 pixels around the scene point: a
// one-pixel line passes through one of them.
int darkestAround(const QImage& image, const Coord& c) {
  const QPoint p = Picture::pixelOf(c.x, c.y);
  // The search starts at white, the brightest sum possible, so a result of 765 means that all nine
  // pixels are white.
  int darkest = 3 * 255;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QColor q = pixel(image, p + QPoint(dx, dy));
      darkest = std::min(darkest, q.red() + q.green() + q.blue());
    }
  return darkest;
}

// Two black nodes joined by one edge. The nodes are only 0.1 units wide, so nearly all the ink
// comes from the edge.
struct EdgeScene {
  SceneGraph s;
  node a, b;
  edge e;
  EdgeScene(const Coord& from, const Coord& to, const std::vector<Coord>& bends, int shape) {
    a = s.addNode(from, Size(0.1f, 0.1f, 1), Color(0, 0, 0));
    b = s.addNode(to, Size(0.1f, 0.1f, 1), Color(0, 0, 0));
    e = s.graph->addEdge(a, b);
    s.layout->setEdgeValue(e, bends);
    s.shape->setEdgeValue(e, shape);
  }
};

class EdgeRendering : public ::testing::TestWithParam<std::tuple<QImage::Format, bool>> {
 protected:
  QImage render(Graph* g, GlGraphRenderingParameters p = {}) {
    // The antialiasing flag of the test parameter overrides whatever the caller set; the other
    // settings pass through.
    p.setAntialiasing(std::get<1>(GetParam()));
    return Picture::render(g, p, std::get<0>(GetParam()));
  }
};

INSTANTIATE_TEST_SUITE_P(BothPathsWithAndWithoutAntialiasing, EdgeRendering,
                         ::testing::Combine(::testing::Values(QImage::Format_ARGB32_Premultiplied,
                                                              QImage::Format_RGB32),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<QImage::Format, bool>>& info) {
                           // The name joins the format and the suffix, which keeps the four
                           // combinations distinct.
                           return formatName(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_Antialiased" : "_Aliased");
                         });

// A point of the chain of quadratic Bézier pieces along the control polygon:
// piece k is pulled by bend k + 1 and runs between the midpoints around it
// (the ends for the first and last piece).
Coord bezierChainPoint(const std::vector<Coord>& p, size_t piece, double t) {
  // For control points A, b1, b2, B, piece 0 runs from A to the middle of b1 and b2, and piece 1
  // from there to B. With a single bend both end conditions hold at once and the piece is the
  // ordinary quadratic from A to B.
  const size_t bend = piece + 1;
  const Coord from = bend == 1 ? p.front() : (p[bend - 1] + p[bend]) * 0.5f;
  const Coord to = bend + 2 == p.size() ? p.back() : (p[bend] + p[bend + 1]) * 0.5f;
  return deCasteljau({from, p[bend], to}, t);
}

TEST_P(EdgeRendering, BezierEdgePassesAlongTheQuadraticPiecesOfItsBends) {
  const std::vector<std::vector<Coord>> bendSets = {
      {Coord(-30, 40, 0), Coord(30, 40, 0)},
      {Coord(-35, -40, 0), Coord(-10, 45, 0), Coord(15, -45, 0), Coord(35, 30, 0)},
      {Coord(0, 45, 0)},
  };
  for (const auto& bends : bendSets) {
    EdgeScene scene(Coord(-40, -30, 0), Coord(40, -30, 0), bends, EdgeShape::BezierCurve);
    const QImage image = render(scene.s.graph.get());
    std::vector<Coord> control = {Coord(-40, -30, 0)};
    control.insert(control.end(), bends.begin(), bends.end());
    control.push_back(Coord(40, -30, 0));
    // There is one piece per bend, so the loop covers the whole curve.
    for (size_t piece = 0; piece < bends.size(); ++piece)
      for (double t : {0.2, 0.5, 0.8})
        EXPECT_LT(darkestAround(image, bezierChainPoint(control, piece, t)), 400)
            << bends.size() << " bends, piece " << piece << ", t " << t;
    // Not along the control polygon: the middle bend is well off the curve.
    const Coord off = bends[bends.size() / 2];
    // The index picks bend 1 of two, 2 of four and 0 of one. For the single bend at y = 45 the
    // curve peaks at -15 + 22.5 = 7.5, far below it.
    EXPECT_EQ(darkestAround(image, off), 3 * 255) << bends.size() << " bends";
  }
}

TEST_P(EdgeRendering, PolylineAndCatmullRomGoThroughTheBendsAndBSplineDoesNot) {
  struct Case {
    int shape;
    bool throughBend;
  };
  for (const Case& c : {Case{EdgeShape::Polyline, true}, Case{EdgeShape::CatmullRomCurve, true},
                        Case{EdgeShape::CubicBSplineCurve, false}}) {
    // The bend is the sharpest point of the polygon, so shapes that pass through it and shapes
    // that only approximate it differ most there.
    EdgeScene scene(Coord(-40, -30, 0), Coord(40, -30, 0), {Coord(0, 40, 0)}, c.shape);
    const QImage image = render(scene.s.graph.get());
    const int atBend = darkestAround(image, Coord(0, 40, 0));
    if (c.throughBend)
      EXPECT_LT(atBend, 400) << c.shape;
    else
      EXPECT_EQ(atBend, 3 * 255) << c.shape;
  }
}

TEST_P(EdgeRendering, NothingIsDrawnForEdgesWhenTheyAreHidden) {
  EdgeScene scene(Coord(-40, -30, 0), Coord(40, 30, 0), {Coord(0, 40, 0)}, EdgeShape::BezierCurve);
  GlGraphRenderingParameters p;
  p.setDisplayNodes(false);
  // Seeing ink from the edge alone first shows that the blank picture below results from hiding
  // the edge and not from an empty scene.
  EXPECT_GT(countInked(render(scene.s.graph.get(), p)), 50);
  p.setDisplayEdges(false);
  EXPECT_EQ(countInked(render(scene.s.graph.get(), p)), 0);
}

TEST_P(EdgeRendering, InterpolatedColoursRunFromTheSourceToTheTarget) {
  EdgeScene scene(Coord(-45, 0, 0), Coord(45, 0, 0), {}, EdgeShape::Polyline);
  scene.s.color->setNodeValue(scene.a, Color(255, 0, 0));
  scene.s.color->setNodeValue(scene.b, Color(0, 0, 255));
  scene.s.color->setEdgeValue(scene.e, Color(0, 255, 0));
  GlGraphRenderingParameters p;
  p.setDisplayNodes(false);
  // How far a channel stands above the other two, on the line's pixels.
  auto dominance = [](const QImage& image, double x, int channel) {
    // -255 is the lowest value possible: the channel at 0 and both others at 255.
    int best = -255;
    for (int dy = -1; dy <= 1; ++dy) {
      const QColor q = pixel(image, Picture::pixelOf(x, 0) + QPoint(0, dy));
      const int c[3] = {q.red(), q.green(), q.blue()};
      // The mean of the other two channels is subtracted, so white and grey give 0 and pure green
      // gives 255. The background therefore never wins over a coloured line.
      best = std::max(best, c[channel] - (c[(channel + 1) % 3] + c[(channel + 2) % 3]) / 2);
    }
    return best;
  };
  // The values index the channel array in the lambda above, so their order has to be red, green,
  // blue.
  enum { Red, Green, Blue };
  const QImage plain = render(scene.s.graph.get(), p);
  EXPECT_GT(dominance(plain, -40, Green), 60);
  EXPECT_GT(dominance(plain, 40, Green), 60);
  p.setEdgeColorInterpolate(true);
  const QImage mixed = render(scene.s.graph.get(), p);
  EXPECT_GT(dominance(mixed, -40, Red), 60);
  EXPECT_GT(dominance(mixed, 40, Blue), 60);
  // Near each end the nearer node's colour must outweigh the farther one's, which fails if source
  // and target are swapped.
  EXPECT_LT(dominance(mixed, -40, Blue), dominance(mixed, -40, Red));
  EXPECT_LT(dominance(mixed, 40, Red), dominance(mixed, 40, Blue));
  EXPECT_LE(dominance(mixed, 0, Green), 0);  // the edge's own colour is not used
}

TEST_P(EdgeRendering, EdgesAreDrawnUnderTheNodes) {
  SceneGraph s;
  const node a = s.addNode(Coord(-30, 0, 0), Size(20, 20, 1), Color(0, 200, 0));
  const node b = s.addNode(Coord(30, 0, 0), Size(20, 20, 1), Color(0, 200, 0));
  s.graph->addEdge(a, b);
  const QImage image = render(s.graph.get());
  // The edge runs from centre to centre, so it would darken this pixel if it were drawn on top.
  // The gap from x -20 to 20 is where the line must show.
  EXPECT_TRUE(near(pixel(image, Picture::pixelOf(-30, 0)), QColor(0, 200, 0)));
  EXPECT_LT(darkestAround(image, Coord(0, 0, 0)), 400);
}

}  // namespace
}  // namespace mrv
