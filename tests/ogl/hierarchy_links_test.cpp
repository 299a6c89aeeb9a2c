// The links of a tree laid out as nodes and links, drawn from the tree the
// layout recorded: from each parent to each child, faint, for node-link
// drawings only, never a second time over an edge that already joins the
// two, never to a node the graph no longer holds, and only where the
// camera looks; and the curves they follow, close to the cubic they stand for.
#include <algorithm>
#include <memory>

#include "OglTestSupport.h"
#include "core/LaidOutTree.h"
#include "ogl/DrawnTree.h"
#include "ogl/HierarchyLinks.h"
#include "ogl/LinkCurve.h"
#include "ogl/RenderFrame.h"

namespace mrv {
namespace {

using namespace mrv::testing;
using Drawing = LaidOutTree::Drawing;

// A root on the left, two children and a grandchild, as a tidy tree drawn
// left to right places them; the radial drawing's centre is the root.
struct SmallTree {
  SceneGraph s;
  node root, upper, lower, grandchild;
  SmallTree() {
    root = s.addNode(Coord(-40, 0, 0), Size(2, 2, 1), Color(50, 50, 200), NodeShape::Circle);
    upper = s.addNode(Coord(0, 30, 0), Size(2, 2, 1), Color(50, 50, 200), NodeShape::Circle);
    lower = s.addNode(Coord(0, -30, 0), Size(2, 2, 1), Color(50, 50, 200), NodeShape::Circle);
    grandchild = s.addNode(Coord(40, 30, 0), Size(2, 2, 1), Color(50, 50, 200), NodeShape::Circle);
  }
  void record(Drawing drawing) {
    auto tree = std::make_shared<LaidOutTree>();
    tree->nodeOf = {root, upper, lower, grandchild};
    tree->parent = {LaidOutTree::NoParent, 0, 0, 1};
    tree->drawing = drawing;
    tree->centreX = -40, tree->centreY = 0;
    recordLaidOutTree(s.graph.get(), tree);
  }
};

// The middle of d3's radial link from parent to child around `centre`:
// control points on the ends' rays, at the radius half way between them.
Point2 radialMiddle(const Point2& centre, const Point2& parent, const Point2& child) {
  auto polar = [&](const Point2& p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
  const double r0 = std::hypot(parent.x - centre.x, parent.y - centre.y);
  const double r1 = std::hypot(child.x - centre.x, child.y - centre.y);
  const double middle = (r0 + r1) / 2;
  const Point2 c1{centre.x + middle * std::cos(polar(parent)), centre.y + middle * std::sin(polar(parent))};
  const Point2 c2{centre.x + middle * std::cos(polar(child)), centre.y + middle * std::sin(polar(child))};
  return {(parent.x + 3 * c1.x + 3 * c2.x + child.x) / 8, (parent.y + 3 * c1.y + 3 * c2.y + child.y) / 8};
}

// The lightness of the darkest pixel within one of `at`.
int darkestNear(const QImage& image, const QPoint& at) {
  int darkest = 255;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) darkest = std::min(darkest, pixel(image, at + QPoint(dx, dy)).lightness());
  return darkest;
}

// Whether a pixel within one of `at` is darker than the white background.
bool inkedNear(const QImage& image, const QPoint& at) { return darkestNear(image, at) < 245; }

QPoint middleOf(double x0, double y0, double x1, double y1) { return Picture::pixelOf((x0 + x1) / 2, (y0 + y1) / 2); }

class Links : public ::testing::TestWithParam<QImage::Format> {};

TEST_P(Links, NodeLinkDrawingsJoinEachParentToEachChildAndOtherDrawingsDoNot) {
  struct Case {
    Drawing drawing;
    bool linked;
  };
  for (const Case& c : {Case{Drawing::LinksLeftToRight, true}, Case{Drawing::LinksRadial, true},
                        Case{Drawing::Nested, false}, Case{Drawing::SpaceFilling, false}}) {
    SmallTree t;
    t.record(c.drawing);
    const QImage image = Picture::render(t.s.graph.get(), {}, GetParam());
    // A horizontal link and a link from the centre pass the middle of their
    // ends; the radial link from the upper child to the grandchild swings
    // out along the rays.
    const QPoint grandchildLink = c.drawing == Drawing::LinksRadial
                                      ? [&] {
                                          const Point2 m = radialMiddle({-40, 0}, {0, 30}, {40, 30});
                                          return Picture::pixelOf(m.x, m.y);
                                        }()
                                      : middleOf(0, 30, 40, 30);
    const int drawing = int(c.drawing);
    EXPECT_EQ(inkedNear(image, middleOf(-40, 0, 0, 30)), c.linked) << drawing;
    EXPECT_EQ(inkedNear(image, middleOf(-40, 0, 0, -30)), c.linked) << drawing;
    EXPECT_EQ(inkedNear(image, grandchildLink), c.linked) << drawing;
    // Faint: a light grey, nothing like the black of the edges.
    if (c.linked) EXPECT_GT(darkestNear(image, middleOf(-40, 0, 0, -30)), 150) << drawing;
  }
}

TEST_P(Links, AnEdgeThatJoinsAParentToItsChildIsTheirOnlyLine) {
  // Drawn with and without the tree's record, the root-to-upper edge's
  // pixels are the same: no link lies over it. The others are linked.
  SmallTree plain, recorded;
  plain.s.graph->addEdge(plain.root, plain.upper);
  recorded.s.graph->addEdge(recorded.root, recorded.upper);
  recorded.record(Drawing::LinksLeftToRight);
  const QImage withoutTree = Picture::render(plain.s.graph.get(), {}, GetParam());
  const QImage withTree = Picture::render(recorded.s.graph.get(), {}, GetParam());
  int differing = 0;
  for (double u = 0.2; u <= 0.8; u += 0.05) {
    const QPoint p = Picture::pixelOf(-40 + 40 * u, 30 * u);
    differing += withoutTree.pixel(p) != withTree.pixel(p) ? 1 : 0;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(inkedNear(withTree, middleOf(-40, 0, 0, -30)));
  EXPECT_FALSE(inkedNear(withoutTree, middleOf(-40, 0, 0, -30)));
}

TEST_P(Links, ANodeTheGraphNoLongerHoldsHasNoLinks) {
  // The view removes the root it made for the hierarchy once the tree is
  // laid out; the record still names it.
  SmallTree t;
  t.record(Drawing::LinksLeftToRight);
  t.s.graph->delNode(t.root);
  const QImage image = Picture::render(t.s.graph.get(), {}, GetParam());
  EXPECT_FALSE(inkedNear(image, middleOf(-40, 0, 0, 30)));
  EXPECT_FALSE(inkedNear(image, middleOf(-40, 0, 0, -30)));
  EXPECT_TRUE(inkedNear(image, middleOf(0, 30, 40, 30)));
}

TEST_P(Links, GoWithTheEdges) {
  SmallTree t;
  t.record(Drawing::LinksLeftToRight);
  GlGraphRenderingParameters parameters;
  parameters.setDisplayEdges(false);
  const QImage image = Picture::render(t.s.graph.get(), parameters, GetParam());
  EXPECT_FALSE(inkedNear(image, middleOf(-40, 0, 0, 30)));
}

INSTANTIATE_TEST_SUITE_P(Formats, Links,
                         ::testing::Values(QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32),
                         [](const ::testing::TestParamInfo<QImage::Format>& info) { return formatName(info.param); });

TEST(LinkPaths, OnlyTheLinksTheCameraSeesAreBuiltAndTheyFollowIt) {
  SmallTree t;
  t.record(Drawing::LinksLeftToRight);
  DrawnTree tree;
  tree.update(*t.s.graph);
  GlGraphRenderingParameters parameters;
  EdgePaths paths;
  auto buildWith = [&](const Camera& camera) {
    RenderFrame frame(*t.s.graph, camera, parameters);
    frame.tree = &tree;
    HierarchyLinks::build(frame, paths);
    return paths.size();
  };
  EXPECT_EQ(buildWith(Picture::camera()), 3u);
  // Looking at the lower right only: the link from the root down.
  Camera lowerRight = Picture::camera();
  lowerRight.setZoom(20);
  lowerRight.setCenter(Vec3f(-2, -28, 0));
  ASSERT_EQ(buildWith(lowerRight), 1u);
  // The link starts at the root and ends at the lower child, where the
  // camera shows them.
  const EdgePath& link = paths.path(0);
  const Point2* points = paths.pointsOf(link, 0);
  double rootX, rootY, lowerX, lowerY;
  lowerRight.sceneToScreen(Vec3f(-40, 0, 0), rootX, rootY);
  lowerRight.sceneToScreen(Vec3f(0, -30, 0), lowerX, lowerY);
  EXPECT_NEAR(points[0].x, rootX, 1e-3);
  EXPECT_NEAR(points[0].y, rootY, 1e-3);
  EXPECT_NEAR(points[link.count - 1].x, lowerX, 1e-3);
  EXPECT_NEAR(points[link.count - 1].y, lowerY, 1e-3);
  Camera elsewhere = Picture::camera();
  elsewhere.setCenter(Vec3f(500, 500, 0));
  EXPECT_EQ(buildWith(elsewhere), 0u);
}

TEST(LinkPaths, SiblingsLinkedBetweenTheSamePixelsAreOneLineAsDarkAsAllOfThem) {
  // Twenty children within a tenth of a pixel of each other, and one apart.
  SceneGraph s;
  auto tree = std::make_shared<LaidOutTree>();
  tree->drawing = Drawing::LinksLeftToRight;
  tree->nodeOf.push_back(s.addNode(Coord(-40, 0, 0), Size(1, 1, 1), Color(50, 50, 200), NodeShape::Circle));
  tree->parent.push_back(LaidOutTree::NoParent);
  for (int k = 0; k <= 20; ++k) {
    const float y = k < 20 ? 30 + 0.002f * k : -30;
    tree->nodeOf.push_back(s.addNode(Coord(0, y, 0), Size(1, 1, 1), Color(50, 50, 200), NodeShape::Circle));
    tree->parent.push_back(0);
  }
  recordLaidOutTree(s.graph.get(), tree);
  DrawnTree drawn;
  drawn.update(*s.graph);
  GlGraphRenderingParameters parameters;
  RenderFrame frame(*s.graph, Picture::camera(), parameters);
  frame.tree = &drawn;
  EdgePaths paths;
  HierarchyLinks::build(frame, paths);
  EXPECT_EQ(paths.size(), 2u);
  for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
    const QImage image = Picture::render(s.graph.get(), parameters, format);
    const int together = darkestNear(image, middleOf(-40, 0, 0, 30)), alone = darkestNear(image, middleOf(-40, 0, 0, -30));
    EXPECT_LT(together, 130) << formatName(format);
    EXPECT_GT(alone, 150) << formatName(format);
  }
}

// ---- the curves --------------------------------------------------------

Point2 cubicAt(const LinkControls& c, double t) {
  const double u = 1 - t;
  return {u * u * u * c.p0.x + 3 * u * u * t * c.p1.x + 3 * u * t * t * c.p2.x + t * t * t * c.p3.x,
          u * u * u * c.p0.y + 3 * u * u * t * c.p1.y + 3 * u * t * t * c.p2.y + t * t * t * c.p3.y};
}

double distanceToPolyline(const std::vector<Point2>& line, const Point2& q) {
  double best = INFINITY;
  for (size_t i = 1; i < line.size(); ++i) {
    const Point2 a = line[i - 1], b = line[i];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    best = std::min(best, std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y));
  }
  return best;
}

TEST(LinkCurves, HorizontalLinksLeaveAndReachTheirEndsLevel) {
  const LinkControls c = horizontalLink({10, 20}, {110, 80});
  EXPECT_DOUBLE_EQ(c.p1.y, 20);
  EXPECT_DOUBLE_EQ(c.p2.y, 80);
  EXPECT_DOUBLE_EQ(c.p1.x, 60);
  EXPECT_DOUBLE_EQ(c.p2.x, 60);
}

TEST(LinkCurves, RadialLinksLeaveAndReachTheirEndsAlongTheirRays) {
  const Point2 centre{100, 100};
  const LinkControls c = radialLink(centre, {130, 100}, {100, 190});
  // Half way between radii 30 and 90, on the parent's ray (+x) and the
  // child's (+y).
  EXPECT_NEAR(c.p1.x, 160, 1e-9);
  EXPECT_NEAR(c.p1.y, 100, 1e-9);
  EXPECT_NEAR(c.p2.x, 100, 1e-9);
  EXPECT_NEAR(c.p2.y, 160, 1e-9);
  // From the centre itself a link runs straight out along its child's ray.
  const LinkControls out = radialLink(centre, centre, {160, 180});
  for (const Point2& p : {out.p1, out.p2}) EXPECT_NEAR((p.x - 100) * 80 - (p.y - 100) * 60, 0, 1e-6);
}

TEST(LinkCurves, ChordsStayWithinAQuarterPixelOfTheCurveAndEndAtTheEnds) {
  const Point2 centre{0, 0};
  const LinkControls links[] = {horizontalLink({0, 0}, {400, 10}),   horizontalLink({0, 0}, {60, 300}),
                                horizontalLink({0, 0}, {3, 200}),    horizontalLink({0, 0}, {900, -450}),
                                radialLink(centre, {50, 0}, {0, 400}), radialLink(centre, {-30, 40}, {200, -150}),
                                radialLink(centre, {0, 0}, {300, 300})};
  for (const LinkControls& c : links) {
    std::vector<Point2> points;
    appendCubic(c, points);
    ASSERT_GE(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points.front().x, c.p0.x);
    EXPECT_DOUBLE_EQ(points.back().x, c.p3.x);
    EXPECT_NEAR(points.back().y, c.p3.y, 1e-9);
    double worst = 0;
    for (int k = 0; k <= 2000; ++k) worst = std::max(worst, distanceToPolyline(points, cubicAt(c, k / 2000.0)));
    EXPECT_LE(worst, 0.26) << c.p3.x << "," << c.p3.y << " in " << points.size() - 1 << " chords";
  }
}

TEST(LinkCurves, ALinkBetweenLevelsAtOneHeightIsOneChord) {
  std::vector<Point2> points;
  appendCubic(horizontalLink({0, 50}, {800, 50}), points);
  EXPECT_EQ(points.size(), 2u);
}

}  // namespace
}  // namespace mrv
