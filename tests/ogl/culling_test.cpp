/*
 * Renders scenes whose elements lie partly or wholly outside the picture and checks that skipping
 * the unseen ones loses nothing visible. The first tests probe single pixels where a glyph or an
 * edge enters from outside, or count a colour that must not appear. The last one draws a large
 * random scene with one thread and then with many, and asks for identical pixels. The thread count
 * is global OpenMP state, so that test puts it back after its renders.
 */
#include <omp.h>

#include "OglTestSupport.h"

namespace mrv {
namespace {

using namespace mrv::testing;

TEST(Culling, GlyphsReachingIntoTheViewportAreDrawn) {
  // Centres outside the picture (scene [-50, 50]), glyphs reaching inside.
  struct Case {
    Coord centre;
    QPoint inside;
  };
  const Case cases[] = {
      {Coord(-58, 0, 0), QPoint(1, 100)},
      {Coord(58, 0, 0), QPoint(198, 100)},
      {Coord(0, 58, 0), QPoint(100, 1)},
      {Coord(0, -58, 0), QPoint(100, 198)},
      {Coord(-58, 58, 0), QPoint(1, 1)},
  };
  for (const Case& c : cases) {
    SceneGraph s;
    // The half size is 10, so a centre at -58 reaches to -48: two scene units, or four pixels,
    // inside the border.
    s.addNode(c.centre, Size(20, 20, 1), Color(0, 0, 200));
    EXPECT_TRUE(near(pixel(Picture::render(s.graph.get()), c.inside), QColor(0, 0, 200)))
        << c.centre.x << "," << c.centre.y;
  }
}

TEST(Culling, AnEdgeCrossingTheViewportBetweenTwoNodesOutsideIsDrawn) {
  SceneGraph s;
  const node a = s.addNode(Coord(-500, -10, 0), Size(1, 1, 1), Color(0, 0, 0));
  const node b = s.addNode(Coord(500, -10, 0), Size(1, 1, 1), Color(0, 0, 0));
  // Neither end is visible, so a test of the end points alone would drop the edge; its whole
  // extent has to be considered.
  s.graph->addEdge(a, b);
  const QImage image = Picture::render(s.graph.get());
  const QPoint p = Picture::pixelOf(0, -10);
  // The line may fall on either of two rows or be split between them, so their reds are added. Two
  // white pixels give 510, one black and one white 255.
  EXPECT_LT(pixel(image, p).red() + pixel(image, p + QPoint(0, -1)).red(), 300);
}

TEST(Culling, ManyNodesOffScreenDoNotHideTheFewOnScreen) {
  SceneGraph s;
  for (int i = 0; i < 20000; ++i) s.addNode(Coord(1000.0f + i, -3000.0f - i, 0), Size(5, 5, 1), Color(255, 0, 0));
  for (int i = 0; i < 9; ++i) s.addNode(Coord(-40.0f + 10 * i, 0, 0), Size(4, 4, 1), Color(0, 150, 0));
  const QImage image = Picture::render(s.graph.get());
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(near(pixel(image, Picture::pixelOf(-40 + 10 * i, 0)), QColor(0, 150, 0)));
  EXPECT_EQ(countNear(image, QColor(255, 0, 0), 10), 0);
}

TEST(Culling, AFrameDrawnByManyThreadsEqualsTheFrameDrawnByOne) {
  // Enough nodes and edges for the parallel projection and the banded pixel
  // path; elements straddling band borders must land as if drawn alone.
  SceneGraph s;
  // The fixed seed makes the scene repeatable; the top 53 bits of the state, scaled by 2^-53, give
  // a number from 0 up to but not including 1.
  uint64_t state = 7;
  auto unit = [&] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return double(state >> 11) * 0x1.0p-53;
  };
  std::vector<node> nodes;
  for (int i = 0; i < 12000; ++i)
    nodes.push_back(s.addNode(Coord(float(unit() * 120 - 60), float(unit() * 120 - 60), float(int(unit() * 3))),
                              Size(float(unit() * 4), float(unit() * 4), 1),
                              Color(uint8_t(unit() * 255), uint8_t(unit() * 255), uint8_t(unit() * 255), 200),
                              unit() < 0.5 ? NodeShape::Circle : NodeShape::Window));
  for (int i = 0; i < 12000; ++i) {
    // 7919 shares no factor with 12000, so the targets are spread over all nodes without repeats:
    // node 0 links to 13, node 1 to 7932.
    const edge e = s.graph->addEdge(nodes[i], nodes[(i * 7919 + 13) % nodes.size()]);
    s.color->setEdgeValue(e, Color(uint8_t(unit() * 255), 0, 100, 90));
    if (i % 5 == 0) {
      s.layout->setEdgeValue(e, {Coord(float(unit() * 100 - 50), float(unit() * 100 - 50), 0)});
      s.shape->setEdgeValue(e, EdgeShape::BezierCurve);
    }
  }
  GlGraphRenderingParameters p;
  p.setViewNodeLabel(false);
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  const QImage one = Picture::render(s.graph.get(), p);
  // At least seven threads are requested even on a machine with fewer cores, so the work is
  // divided there too.
  omp_set_num_threads(std::max(threads, 7));
  const QImage many = Picture::render(s.graph.get(), p);
  omp_set_num_threads(threads);
  // Two blank pictures would also be equal, so over half the pixels must carry ink before the
  // comparison counts.
  EXPECT_GT(countInked(one), Picture::Size * Picture::Size / 2);
  int differing = 0;
  for (int y = 0; y < Picture::Size; ++y)
    for (int x = 0; x < Picture::Size; ++x) differing += one.pixel(x, y) != many.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace mrv
