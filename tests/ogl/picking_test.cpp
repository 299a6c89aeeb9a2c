/*
 * Checks which node or edge GlGraphComposite reports under a point, without rendering an image.
 * Each test builds a small scene and calls pickAt, which turns scene coordinates into pixels with
 * the test camera and picks there. The expected answers come from the geometry: depth, true
 * outlines rather than bounding boxes, the drawn curve of an edge, and the display flags.
 */
#include "OglTestSupport.h"

namespace mrv {
namespace {

using namespace mrv::testing;

// any keeps the return value of pick, so tests can compare it with the validity of n and e.
struct Picked {
  bool any;
  node n;
  edge e;
};

Picked pickAt(const Graph* g, double sceneX, double sceneY, GlGraphRenderingParameters p = {}) {
  GlGraphComposite composite(const_cast<Graph*>(g));
  composite.setRenderingParameters(p);
  const Camera camera = Picture::camera();
  double px, py;
  camera.sceneToScreen(Vec3f(float(sceneX), float(sceneY), 0), px, py);
  Picked r;
  r.any = composite.pick(camera, px, py, r.n, r.e);
  return r;
}

TEST(Picking, TheTopmostNodeUnderThePointIsPicked) {
  SceneGraph s;
  const node low = s.addNode(Coord(0, 0, 0), Size(30, 30, 1), Color(1, 1, 1));
  const node high = s.addNode(Coord(5, 0, 2), Size(10, 10, 1), Color(1, 1, 1));
  const node small = s.addNode(Coord(-8, 0, 0), Size(4, 4, 1), Color(1, 1, 1));
  struct Case {
    double x, y;
    node expected;
  };
  // high covers x 0 to 10 and y -5 to 5, so (9, 4) hits it above low. small has the same depth as
  // low but still wins at (-8, 0). (-12, 10) lies in low alone.
  for (const Case& c : {Case{5, 0, high}, Case{-8, 0, small}, Case{-12, 10, low}, Case{9, 4, high}}) {
    const Picked p = pickAt(s.graph.get(), c.x, c.y);
    EXPECT_TRUE(p.any) << c.x << "," << c.y;
    EXPECT_EQ(p.n, c.expected) << c.x << "," << c.y;
    EXPECT_FALSE(p.e.isValid());
  }
}

TEST(Picking, CirclesArePickedInsideTheirOutlineOnly) {
  SceneGraph s;
  const node c = s.addNode(Coord(0, 0, 0), Size(40, 40, 1), Color(1, 1, 1), NodeShape::Circle);
  EXPECT_EQ(pickAt(s.graph.get(), 15, 0).n, c);
  // The radius is 20 and this point is about 25.5 from the centre, though inside the 40 by 40 box.
  EXPECT_FALSE(pickAt(s.graph.get(), 18, 18).any);  // the box's corner
}

TEST(Picking, PolygonsArePickedInsideTheirOutline) {
  SceneGraph s;
  // The outline is in scene coordinates: the node's own place and size do not move or scale it.
  const node n = s.addNode(Coord(30, 30, 0), Size(1, 1, 1), Color(1, 1, 1), NodeShape::Polygon);
  s.graph->getProperty<CoordVectorProperty>("viewPolygonCoords")
      ->setNodeValue(n, {Coord(-20, -20, 0), Coord(20, -20, 0), Coord(0, 20, 0)});
  EXPECT_EQ(pickAt(s.graph.get(), 0, -10).n, n);
  // At y = 12 the triangle reaches only to x = 4, so 15 is outside it but within its bounding box.
  EXPECT_FALSE(pickAt(s.graph.get(), 15, 12).any);
}

TEST(Picking, AnEdgeIsPickedNearItsDrawnCurveNotNearItsControlPolygon) {
  SceneGraph s;
  const node a = s.addNode(Coord(-40, -30, 0), Size(2, 2, 1), Color(1, 1, 1));
  const node b = s.addNode(Coord(40, -30, 0), Size(2, 2, 1), Color(1, 1, 1));
  const edge e = s.graph->addEdge(a, b);
  // At its middle the curve is at y = 0.25 * -30 + 0.5 * 50 + 0.25 * -30 = 10. The pick at 10.5 is
  // therefore a near hit, while 20 and the bend at 50 miss.
  s.layout->setEdgeValue(e, {Coord(0, 50, 0)});
  s.shape->setEdgeValue(e, EdgeShape::BezierCurve);
  // The quadratic's middle lies halfway between the chord and the bend.
  const Picked onCurve = pickAt(s.graph.get(), 0, 10.5);
  EXPECT_TRUE(onCurve.any);
  EXPECT_FALSE(onCurve.n.isValid());
  EXPECT_EQ(onCurve.e, e);
  EXPECT_FALSE(pickAt(s.graph.get(), 0, 50).any);
  EXPECT_FALSE(pickAt(s.graph.get(), 0, 20).any);
  // A node over the edge wins.
  EXPECT_EQ(pickAt(s.graph.get(), -40, -30).n, a);
}

TEST(Picking, HiddenElementsAndEmptyPlacesPickNothing) {
  SceneGraph s;
  const node a = s.addNode(Coord(-20, 0, 0), Size(6, 6, 1), Color(1, 1, 1));
  const node b = s.addNode(Coord(20, 0, 0), Size(6, 6, 1), Color(1, 1, 1));
  s.graph->addEdge(a, b);
  EXPECT_FALSE(pickAt(s.graph.get(), 0, 30).any);
  GlGraphRenderingParameters p;
  p.setDisplayNodes(false);
  // The point is the centre of the first node; with nodes hidden, the pick falls through to the
  // edge that ends there.
  const Picked edgeOnly = pickAt(s.graph.get(), -20, 0, p);
  EXPECT_FALSE(edgeOnly.n.isValid());
  EXPECT_TRUE(edgeOnly.e.isValid());
  p.setDisplayEdges(false);
  EXPECT_FALSE(pickAt(s.graph.get(), 0, 0, p).any);
}

}  // namespace
}  // namespace mrv
