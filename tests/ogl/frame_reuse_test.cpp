/*
 * Checks that a composite drawn repeatedly gives the same pixels as one drawn for the first time,
 * even though it keeps working arrays between frames. One helper fills a repeatable random scene,
 * another draws a composite onto a fresh white image. Between two frames the tests delete nodes,
 * change the number of threads or pick an element. The OpenMP thread count is global, so it is
 * restored within each round.
 */
#include <omp.h>

#include "OglTestSupport.h"

namespace mrv {
namespace {

using namespace mrv::testing;

// Enough nodes and edges for the parallel projection, sort and bands.
void fillScene(SceneGraph& s, int count, std::vector<node>& nodes) {
  // A fixed seed gives the same scene on each run, so a failure can be repeated.
  uint64_t state = 11;
  auto unit = [&] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return double(state >> 11) * 0x1.0p-53;
  };
  for (int i = 0; i < count; ++i)
    nodes.push_back(s.addNode(Coord(float(unit() * 110 - 55), float(unit() * 110 - 55), 0),
                              Size(float(unit() * 5), float(unit() * 5), 1),
                              Color(uint8_t(unit() * 255), uint8_t(unit() * 255), 90, 210),
                              unit() < 0.5 ? NodeShape::Circle : NodeShape::Square));
  for (int i = 0; i < count; ++i) {
    const edge e = s.graph->addEdge(nodes[i], nodes[(i * 7919 + 13) % nodes.size()]);
    s.color->setEdgeValue(e, Color(0, uint8_t(unit() * 255), 160, 120));
  }
}

QImage drawWith(const GlGraphComposite& composite) {
  QImage image(Picture::Size, Picture::Size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so without this fill two equal drawings could differ.
  image.fill(Qt::white);
  QPainter painter(&image);
  composite.draw(painter, Picture::camera());
  // The painter must be finished before the image it draws on is handed out.
  painter.end();
  return image;
}

TEST(FrameReuse, AFrameDrawnAfterABiggerOneEqualsAFreshDrawing) {
  // The arrays a composite keeps from its last frame hold more elements, or
  // came from another number of threads, than the next frame needs: none of
  // it may show.
  struct Case {
    int threadsBefore, threadsAfter;
    int kept;  // nodes left of 20000
  };
  // The rows cover fewer nodes with equal, fewer and more threads, a drop to 100 nodes, and last a
  // change of threads alone, with nothing deleted.
  const Case cases[] = {{8, 8, 6000}, {8, 3, 6000}, {2, 8, 6000}, {8, 8, 100}, {1, 8, 20000}};
  const int threads = omp_get_max_threads();
  for (const Case& c : cases) {
    SceneGraph s;
    std::vector<node> nodes;
    fillScene(s, 20000, nodes);
    GlGraphRenderingParameters p;
    p.setViewNodeLabel(false);
    GlGraphComposite reused(s.graph.get());
    reused.setRenderingParameters(p);
    omp_set_num_threads(c.threadsBefore);
    const QImage before = drawWith(reused);
    // Deleting after the first frame leaves the reused composite with arrays sized for 20000
    // nodes.
    for (size_t i = size_t(c.kept); i < nodes.size(); ++i) s.graph->delNode(nodes[i]);
    omp_set_num_threads(c.threadsAfter);
    const QImage again = drawWith(reused);
    GlGraphComposite fresh(s.graph.get());
    fresh.setRenderingParameters(p);
    // The fresh composite draws the reduced graph with the same thread count as the second frame,
    // so only the kept arrays can make a difference.
    const QImage expected = drawWith(fresh);
    omp_set_num_threads(threads);
    EXPECT_GT(countInked(before), countInked(expected) / 2) << c.kept;
    int differing = 0;
    for (int y = 0; y < Picture::Size; ++y)
      for (int x = 0; x < Picture::Size; ++x) differing += again.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0) << c.threadsBefore << " then " << c.threadsAfter << " threads, " << c.kept << " nodes";
  }
}

TEST(FrameReuse, PickingBetweenFramesLeavesTheNextFrameUnchanged) {
  SceneGraph s;
  std::vector<node> nodes;
  fillScene(s, 12000, nodes);
  GlGraphComposite composite(s.graph.get());
  const QImage first = drawWith(composite);
  node n;
  edge e;
  composite.pick(Picture::camera(), 100, 100, n, e);
  // The pick has to hit something; otherwise it might have returned early and left the kept state
  // untouched.
  EXPECT_TRUE(n.isValid() || e.isValid());
  const QImage second = drawWith(composite);
  EXPECT_TRUE(first == second);
}

}  // namespace
}  // namespace mrv
