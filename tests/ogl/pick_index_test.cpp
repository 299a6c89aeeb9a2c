// The picture's node index answers what the drawing order answers: the same
// topmost node under every pixel, for nested boxes, circles and polygons,
// at every camera, near and far.
#include <random>

#include "OglTestSupport.h"
#include "ogl/ElementPicker.h"
#include "ogl/NodePickIndex.h"
#include "ogl/NodeProjection.h"
#include "ogl/RenderFrame.h"

namespace mrv {
namespace {

using namespace mrv::testing;

// Nested boxes at rising depth (a treemap's shape), loose circles and
// triangles on top, some of them equal in size so that graph order decides.
void addScene(SceneGraph& s, unsigned seed, int count) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> place(-60, 60), extent(0.5f, 30);
  std::uniform_int_distribution<int> kind(0, 3), depth(0, 3);
  CoordVectorProperty* outline = s.graph->getProperty<CoordVectorProperty>("viewPolygonCoords");
  // The top groups under everything, each over much of the picture.
  s.addNode(Coord(0, 0, -1), Size(130, 130, 1), Color(1, 1, 1));
  s.addNode(Coord(-30, 0, -0.5f), Size(60, 120, 1), Color(1, 1, 1));
  s.addNode(Coord(30, 10, -0.5f), Size(60, 90, 1), Color(1, 1, 1), NodeShape::Circle);
  for (int i = 0; i < count; ++i) {
    const Coord at(place(random), place(random), float(depth(random)));
    const float w = kind(random) == 0 ? 4.0f : extent(random), h = extent(random);
    switch (kind(random)) {
      case 0:
        s.addNode(at, Size(w, w, 1), Color(1, 1, 1), NodeShape::Circle);
        break;
      case 1: {
        const node n = s.addNode(at, Size(1, 1, 1), Color(1, 1, 1), NodeShape::Polygon);
        outline->setNodeValue(n, {Coord(at.x - w, at.y - h, 0), Coord(at.x + w, at.y - h, 0),
                                  Coord(at.x, at.y + h, 0)});
        break;
      }
      default:
        s.addNode(at, Size(w, h, 1), Color(1, 1, 1));
    }
  }
}

Camera cameraAt(double x, double y, double zoom) {
  Camera c;
  c.setViewport(300, 200);
  c.setCenter(Vec3f(float(x), float(y), 0));
  c.setZoom(zoom);
  return c;
}

struct CameraCase {
  const char* name;
  double x, y, zoom;
  int step;       // pixels between the tested ones
  int minPicked;  // so that the case is not a picture of nothing
};

class PickIndexAgreement : public ::testing::TestWithParam<CameraCase> {};

TEST_P(PickIndexAgreement, EveryPixelPicksTheNodeTheDrawingOrderPicks) {
  const CameraCase& c = GetParam();
  for (unsigned seed : {1u, 2u, 3u}) {
    SceneGraph s;
    addScene(s, seed, 400);
    NodePickIndex index;
    index.build(*s.graph);
    const Camera camera = cameraAt(c.x, c.y, c.zoom);
    const GlGraphRenderingParameters parameters;
    const RenderFrame frame(*s.graph, camera, parameters);
    NodeProjector projector;
    const std::vector<NodeBox>& boxes = projector.inDrawOrder(frame, false);
    int picked = 0;
    for (int y = 0; y < 200; y += c.step)
      for (int x = 0; x < 300; x += c.step) {
        const node expected = pickNode(frame, boxes, x + 0.5, y + 0.5);
        ASSERT_EQ(index.pick(frame, x + 0.5, y + 0.5), expected) << "seed " << seed << " pixel " << x << "," << y;
        picked += expected.isValid();
      }
    EXPECT_GT(picked, c.minPicked) << "the scene must cover part of the view";
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, PickIndexAgreement,
                         ::testing::Values(CameraCase{"WholeScene", 0, 0, 1.5, 3, 1000},
                                           CameraCase{"Close", 10, -5, 12, 3, 1000},
                                           // The tolerance spans the whole grid.
                                           CameraCase{"Far", 0, 0, 0.02, 1, 20},
                                           CameraCase{"OffCentre", 55, 50, 4, 3, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PickIndex, AnEmptyGraphAndAPointGraphPickSafely) {
  SceneGraph empty;
  NodePickIndex index;
  index.build(*empty.graph);
  const GlGraphRenderingParameters parameters;
  const RenderFrame emptyFrame(*empty.graph, cameraAt(0, 0, 1), parameters);
  EXPECT_FALSE(index.pick(emptyFrame, 150, 100).isValid());

  // Every node on one point, without extent: the grid has no area.
  SceneGraph point;
  const node a = point.addNode(Coord(0, 0, 0), Size(0, 0, 0), Color(1, 1, 1));
  const node b = point.addNode(Coord(0, 0, 0), Size(0, 0, 0), Color(1, 1, 1));
  index.build(*point.graph);
  const RenderFrame frame(*point.graph, cameraAt(0, 0, 1), parameters);
  EXPECT_EQ(index.pick(frame, 150.5, 100.5), b) << "the later of equals is drawn on top";
  EXPECT_FALSE(index.pick(frame, 10, 10).isValid());
  (void)a;
}

TEST(PickIndex, NodesWithoutAFinitePlaceAreNeverPicked) {
  SceneGraph s;
  s.addNode(Coord(NAN, 0, 0), Size(10, 10, 1), Color(1, 1, 1));
  const node fine = s.addNode(Coord(40, 0, 0), Size(10, 10, 1), Color(1, 1, 1));
  NodePickIndex index;
  index.build(*s.graph);
  const GlGraphRenderingParameters parameters;
  const RenderFrame frame(*s.graph, cameraAt(0, 0, 1), parameters);
  EXPECT_FALSE(index.pick(frame, 150.5, 100.5).isValid());
  EXPECT_EQ(index.pick(frame, 190.5, 100.5), fine);
}

// The widget keeps its index between picks: moving a node must still be
// seen at the next pick, and selecting one must not move anything.
TEST(PickIndex, TheWidgetFollowsMovedNodes) {
  SceneGraph s;
  const node n = s.addNode(Coord(-20, 0, 0), Size(10, 10, 1), Color(1, 1, 1));
  GlMainWidget widget;
  widget.resize(200, 200);
  widget.setGraph(s.graph.get());
  widget.getScene()->getCamera().setViewport(200, 200);
  widget.getScene()->getCamera().setCenter(Vec3f(0, 0, 0));
  widget.getScene()->getCamera().setZoom(2);
  node picked;
  edge e;
  ASSERT_TRUE(widget.pickNodesEdges(60, 100, picked, e));
  EXPECT_EQ(picked, n);
  s.graph->getProperty<BooleanProperty>("viewSelection")->setNodeValue(n, true);
  EXPECT_TRUE(widget.pickNodesEdges(60, 100, picked, e));
  s.layout->setNodeValue(n, Coord(20, 0, 0));
  EXPECT_FALSE(widget.pickNodesEdges(60, 100, picked, e));
  ASSERT_TRUE(widget.pickNodesEdges(140, 100, picked, e));
  EXPECT_EQ(picked, n);
  s.size->setNodeValue(n, Size(60, 10, 1));
  ASSERT_TRUE(widget.pickNodesEdges(100, 100, picked, e)) << "a node grown over the point";
  const node added = s.addNode(Coord(0, 0, 5), Size(4, 4, 1), Color(1, 1, 1));
  ASSERT_TRUE(widget.pickNodesEdges(100, 100, picked, e));
  EXPECT_EQ(picked, added) << "a node added on top";
  widget.setGraph(nullptr);
}

}  // namespace
}  // namespace mrv
