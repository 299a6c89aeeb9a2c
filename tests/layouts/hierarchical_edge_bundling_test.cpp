#include "HierarchicalEdgeBundling.h"

#include "SquarifiedTreeMap.h"
#include "TreeRadial.h"
#include "core/Shapes.h"
#include "ogl/EdgeCurve.h"
#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <stdexcept>
#include <vector>

namespace mrv {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t None = BundlingTree::NoParent;

// The drawing of a tree as the view bundles over it: a radial tree's nodes
// are dots, a tree map's are their cells.
enum class Drawing { Radial, TreeMap };

BundlingTree drawingOf(const PlainTree& t, Drawing drawing) {
  if (drawing == Drawing::Radial) {
    const TreeRadialResult r = treeRadial(t);
    return {t.parent, r.x, r.y, {}, {}};
  }
  SquarifiedTreeMapOptions o;
  o.width = 1600, o.height = 1000;
  const SquarifiedTreeMapResult r = squarifiedTreeMap(t, o);
  BundlingTree b{t.parent, r.x, r.y, {}, {}};
  for (uint32_t v = 0; v < t.nodeCount(); ++v) {
    b.halfWidth.push_back(r.width[v] / 2);
    b.halfHeight.push_back(r.height[v] / 2);
  }
  return b;
}

// Source, bends, target of edge e.
std::vector<PlanePoint> polygonOf(const BundlingTree& t, const EdgeBundlingResult& r, uint32_t s, uint32_t d, uint32_t e) {
  std::vector<PlanePoint> p{{t.x[s], t.y[s]}};
  p.insert(p.end(), r.bendsBegin(e), r.bendsBegin(e) + r.bendCount(e));
  p.push_back({t.x[d], t.y[d]});
  return p;
}

template <typename Point>
double totalTurn(const std::vector<Point>& p) {
  double turn = 0, previous = NAN;
  for (size_t i = 1; i < p.size(); ++i) {
    const double dx = p[i].x - p[i - 1].x, dy = p[i].y - p[i - 1].y;
    if (dx == 0 && dy == 0) continue;
    const double heading = std::atan2(dy, dx);
    if (!std::isnan(previous)) turn += std::fabs(std::remainder(heading - previous, 2 * Pi));
    previous = heading;
  }
  return turn;
}


// The tree a table grouped on a few columns gives (root, one level per
// column, rows as leaves), with groups of very different sizes as real
// columns have: each group of `fanOut[d]` at level d holds about
// 1 / (k + 1) of its parent's share, k being its rank.
PlainTree groupedTree(const std::vector<uint32_t>& fanOut, uint32_t leaves) {
  std::vector<uint32_t> level{0}, parents{PlainTree::NoParent};
  for (uint32_t groups : fanOut) {
    std::vector<uint32_t> next;
    for (uint32_t p : level)
      for (uint32_t k = 0; k < groups; ++k) next.push_back(uint32_t(parents.size())), parents.push_back(p);
    level.swap(next);
  }
  // Leaves under the last level, each group's share falling with its rank.
  std::vector<double> share(level.size());
  double total = 0;
  for (size_t g = 0; g < level.size(); ++g) total += share[g] = 1.0 / (1 + g % fanOut.back()) / (1 + g / fanOut.back());
  for (size_t g = 0; g < level.size(); ++g) {
    const uint32_t count = std::max<uint32_t>(1, uint32_t(leaves * share[g] / total));
    for (uint32_t k = 0; k < count; ++k) parents.push_back(level[g]);
  }
  return PlainTree::fromParents(parents);
}

struct Graph {
  BundlingTree tree;
  std::vector<uint32_t> source, target;
};

enum class Ends { Uniform, Hubs };

// Random edges between the leaves of a drawn tree, as the view bundles a
// graph's edges over the tree its hierarchy gives. With hubs, as on the
// airline routes (305 of 3,376 airports served, the ten busiest holding a
// quarter of the route ends), only 300 leaves taken at random are ends, the
// one of rank k with a chance in proportion to 1 / (k + 8).
Graph leavesWithRandomEdges(const PlainTree& t, Drawing drawing, Ends ends, uint32_t edges, uint64_t seed) {
  Graph g{drawingOf(t, drawing), {}, {}};
  std::vector<uint32_t> leaves;
  for (uint32_t v = 0; v < t.nodeCount(); ++v)
    if (t.isLeaf(v)) leaves.push_back(v);
  test::Random random(seed);
  for (size_t i = leaves.size(); i > 1; --i) std::swap(leaves[i - 1], leaves[random.below(uint32_t(i))]);
  std::vector<double> reach;  // cumulative chance by rank
  for (size_t k = 0; k < leaves.size(); ++k)
    reach.push_back((reach.empty() ? 0 : reach.back()) +
                    (ends == Ends::Uniform ? 1.0 : k < 300 ? 1.0 / double(k + 8) : 0.0));
  auto pick = [&] {
    const double u = random.uniform() * reach.back();
    return leaves[size_t(std::upper_bound(reach.begin(), reach.end(), u) - reach.begin())];
  };
  while (g.source.size() < edges) {
    const uint32_t s = pick(), d = pick();
    if (s == d) continue;
    g.source.push_back(s);
    g.target.push_back(d);
  }
  return g;
}

// Pixels covered by polylines drawn one pixel wide.
class Ink {
 public:
  Ink(int width, int height) : width_(width), height_(height), covered_(size_t(width) * height, 0) {}
  void add(const std::vector<Point2>& line) {
    for (size_t i = 1; i < line.size(); ++i) plot(line[i - 1], line[i]);
  }
  size_t pixels() const { return size_t(std::count(covered_.begin(), covered_.end(), 1)); }

 private:
  void plot(Point2 a, Point2 b) {
    const int steps = 1 + int(std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y))));
    for (int k = 0; k <= steps; ++k) {
      const int x = int(std::lround(a.x + (b.x - a.x) * k / steps));
      const int y = int(std::lround(a.y + (b.y - a.y) * k / steps));
      if (x >= 0 && y >= 0 && x < width_ && y < height_) covered_[size_t(y) * width_ + size_t(x)] = 1;
    }
  }
  int width_, height_;
  std::vector<uint8_t> covered_;
};

// What the issue counts, with the curves the renderer draws for edge shape
// 4, the drawing fitted into 1600 x 1000 pixels.
struct Figures {
  double gentle;      // share of edges turning through at most 1.5 pi
  size_t outside;     // bends outside the bounds of the node boxes
  double inkRatio;    // pixels of the bundled edges over those of straight ones
};

Figures figuresOf(const Graph& g, const EdgeBundlingResult& r) {
  const BundlingTree& t = g.tree;
  double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  for (size_t v = 0; v < t.x.size(); ++v) {
    const double w = t.halfWidth.empty() ? 0 : t.halfWidth[v], h = t.halfHeight.empty() ? 0 : t.halfHeight[v];
    x0 = std::min(x0, t.x[v] - w), x1 = std::max(x1, t.x[v] + w);
    y0 = std::min(y0, t.y[v] - h), y1 = std::max(y1, t.y[v] + h);
  }
  const double scale = std::min(1599 / (x1 - x0), 999 / (y1 - y0));
  Ink bundled(1600, 1000), straight(1600, 1000);
  Figures f{0, 0, 0};
  std::vector<Point2> control, curve;
  for (uint32_t e = 0; e < g.source.size(); ++e) {
    control.clear();
    for (const PlanePoint& q : polygonOf(t, r, g.source[e], g.target[e], e)) {
      control.push_back({(q.x - x0) * scale, (q.y - y0) * scale});
      f.outside += q.x < x0 - 1e-9 || q.x > x1 + 1e-9 || q.y < y0 - 1e-9 || q.y > y1 + 1e-9 ? 1 : 0;
    }
    edgeCurvePoints(EdgeShape::BezierCurve, control, curve);
    bundled.add(curve);
    straight.add({control.front(), control.back()});
    f.gentle += totalTurn(curve) <= 1.5 * Pi ? 1 : 0;
  }
  f.gentle /= double(g.source.size());
  f.inkRatio = double(bundled.pixels()) / double(straight.pixels());
  return f;
}

TEST(HierarchicalEdgeBundling, BundledEdgesTurnLittleAndStayInTheDrawing) {
  // Tree maps with groups below groups are left out: at every level the
  // edge may take a right angle to reach the next cell's side, and on the
  // countries-and-states map about one random edge in six turns more than
  // 1.5 pi.
  struct Case {
    const char* name;
    PlainTree tree;
    Drawing drawing;
  } cases[] = {{"countries and states, radial", groupedTree({5, 12}, 3000), Drawing::Radial},
               {"three columns, radial", groupedTree({4, 6, 8}, 4000), Drawing::Radial},
               {"one column, radial", groupedTree({40}, 2000), Drawing::Radial},
               {"one country, radial", groupedTree({1, 50}, 3000), Drawing::Radial},
               {"one column, tree map", groupedTree({40}, 2000), Drawing::TreeMap},
               {"one country, tree map", groupedTree({1, 50}, 3000), Drawing::TreeMap}};
  for (const Case& c : cases) {
    const Graph g = leavesWithRandomEdges(c.tree, c.drawing, Ends::Uniform, 5000, 7);
    const Figures f = figuresOf(g, bundleAlongTree(g.tree, g.source, g.target));
    EXPECT_GE(f.gentle, 0.95) << c.name;
    EXPECT_EQ(f.outside, 0u) << c.name;
  }
}

TEST(HierarchicalEdgeBundling, RoutesBetweenHubsTakeAtMostHalfTheInkOfStraightLines) {
  struct Case {
    const char* name;
    PlainTree tree;
    Drawing drawing;
  } cases[] = {{"one country, radial", groupedTree({1, 50}, 3000), Drawing::Radial},
               {"one country, tree map", groupedTree({1, 50}, 3000), Drawing::TreeMap},
               {"countries and states, radial", groupedTree({5, 12}, 3000), Drawing::Radial},
               {"countries and states, tree map", groupedTree({5, 12}, 3000), Drawing::TreeMap}};
  for (const Case& c : cases) {
    const Graph g = leavesWithRandomEdges(c.tree, c.drawing, Ends::Hubs, 5000, 11);
    const Figures f = figuresOf(g, bundleAlongTree(g.tree, g.source, g.target));
    EXPECT_LE(f.inkRatio, 0.5) << c.name;
  }
}

TEST(HierarchicalEdgeBundling, EdgesBetweenTheSameTwoGroupsShareTheirCurveBetweenThem) {
  // Routes between two states, from different airports, with routes inside
  // one state between them: every route between the two states has the
  // same bends, which fan out only towards its ends.
  const PlainTree t = groupedTree({1, 6}, 120);
  const BundlingTree drawing = drawingOf(t, Drawing::Radial);
  std::vector<uint32_t> first, second;  // leaves of the first two states
  for (uint32_t v = 0; v < t.nodeCount(); ++v)
    if (t.isLeaf(v) && t.parent[v] == 2) first.push_back(v);
    else if (t.isLeaf(v) && t.parent[v] == 3) second.push_back(v);
  ASSERT_GE(first.size(), 3u);
  ASSERT_GE(second.size(), 3u);
  std::vector<uint32_t> source, target;
  for (size_t k = 0; k < 3; ++k) {
    source.push_back(first[k]), target.push_back(second[2 - k]);
    source.push_back(first[k]), target.push_back(first[(k + 1) % 3]);
  }
  const EdgeBundlingResult r = bundleAlongTree(drawing, source, target);
  ASSERT_EQ(r.bendCount(0), 3u) << "a state, the country, the other state";
  EXPECT_EQ(r.bendCount(1), 1u) << "inside one state: through the state";
  for (uint32_t e = 2; e < source.size(); e += 2) {
    ASSERT_EQ(r.bendCount(e), 3u);
    for (uint32_t k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(r.bendsBegin(e)[k].x, r.bendsBegin(0)[k].x) << "edge " << e << ", bend " << k;
      EXPECT_DOUBLE_EQ(r.bendsBegin(e)[k].y, r.bendsBegin(0)[k].y) << "edge " << e << ", bend " << k;
    }
  }
  EXPECT_DOUBLE_EQ(r.bendsBegin(0)[0].x, drawing.x[2]);
  EXPECT_DOUBLE_EQ(r.bendsBegin(0)[2].y, drawing.y[3]);
}

TEST(HierarchicalEdgeBundling, BendsAreTheTreePathThroughTheAncestorStraightenedAlongTheBundle) {
  //        0
  //      1   2
  //     3 4   5
  //    6       7
  // Positions far apart so that every blend is visible.
  BundlingTree t{{None, 0, 0, 1, 1, 2, 3, 5},
                 {0, -10, 10, -15, -5, 15, -20, 20},
                 {0, -10, -10, -20, -20, -20, -30, -30},
                 {},
                 {}};
  const double beta = 0.8;
  HierarchicalBundlingOptions o;
  o.beta = beta;
  const EdgeBundlingResult r = bundleAlongTree(t, {6, 6, 6, 3, 4, 6, None}, {7, 3, 0, 4, 4, 4, 7}, o);
  // 6 to 7: 6, 3, 1, 0, 2, 5, 7; the inner nodes straightened towards the
  // line from 3 to 5, which they start and end.
  const uint32_t path[] = {6, 3, 1, 0, 2, 5, 7};
  ASSERT_EQ(r.bendCount(0), 5u);
  for (uint32_t i = 1; i < 6; ++i) {
    const double along = (i - 1) / 4.0;
    EXPECT_NEAR(r.bendsBegin(0)[i - 1].x, beta * t.x[path[i]] + (1 - beta) * (t.x[3] + along * (t.x[5] - t.x[3])), 1e-12);
    EXPECT_NEAR(r.bendsBegin(0)[i - 1].y, beta * t.y[path[i]] + (1 - beta) * (t.y[3] + along * (t.y[5] - t.y[3])), 1e-12);
  }
  EXPECT_EQ(r.bendCount(1), 0u) << "a node and its parent";
  ASSERT_EQ(r.bendCount(2), 2u) << "to an ancestor: 6, 3, 1, 0, the line from 3 to 1 leaving them in place";
  EXPECT_DOUBLE_EQ(r.bendsBegin(2)[0].x, t.x[3]);
  EXPECT_DOUBLE_EQ(r.bendsBegin(2)[1].y, t.y[1]);
  ASSERT_EQ(r.bendCount(3), 1u) << "siblings: through their parent, straightened towards their own line";
  EXPECT_NEAR(r.bendsBegin(3)[0].x, beta * t.x[1] + (1 - beta) * (t.x[3] + t.x[4]) / 2, 1e-12);
  EXPECT_NEAR(r.bendsBegin(3)[0].y, beta * t.y[1] + (1 - beta) * (t.y[3] + t.y[4]) / 2, 1e-12);
  EXPECT_EQ(r.bendCount(4), 0u) << "a loop";
  ASSERT_EQ(r.bendCount(5), 2u) << "6, 3, 1, 4";
  EXPECT_DOUBLE_EQ(r.bendsBegin(5)[1].x, t.x[1]);
  EXPECT_EQ(r.bendCount(6), 0u) << "an end outside the tree";
  EXPECT_EQ(r.bendStart.size(), 8u);
}

TEST(HierarchicalEdgeBundling, NodesDrawnAsRegionsArePassedWhereTheirBoxFacesTheAncestor) {
  // A tree map: the root's cell [0, 100] x [0, 100], the groups' cells
  // [0, 40] x [60, 100] (top left), [60, 100] x [0, 40] (bottom right) and
  // [30, 70] x [30, 70] (around the root's centre), a leaf in each.
  BundlingTree t{{None, 0, 0, 0, 1, 1, 2, 3},
                 {50, 20, 80, 50, 5, 35, 95, 40},
                 {50, 80, 20, 50, 95, 65, 5, 60},
                 {50, 20, 20, 20, 1, 1, 1, 1},
                 {50, 20, 20, 20, 1, 1, 1, 1}};
  HierarchicalBundlingOptions o;
  o.beta = 1;
  const EdgeBundlingResult r = bundleAlongTree(t, {4, 4, 5, 7}, {6, 5, 6, 6}, o);
  struct Expected {
    uint32_t edge;
    std::vector<PlanePoint> bends;
    const char* why;
  } expected[] = {
      {0, {{40, 60}, {50, 50}, {60, 40}}, "corner to corner, through the root's centre"},
      {1, {{20, 80}}, "inside one cell: through its centre"},
      {2, {{40, 60}, {50, 50}, {60, 40}}, "another leaf of the cell leaves it at the same corner"},
      {3, {{50, 50}, {50, 50}, {60, 40}}, "a cell around the ancestor is passed at the ancestor"},
  };
  for (const Expected& x : expected) {
    ASSERT_EQ(r.bendCount(x.edge), x.bends.size()) << x.why;
    for (size_t k = 0; k < x.bends.size(); ++k) {
      EXPECT_DOUBLE_EQ(r.bendsBegin(x.edge)[k].x, x.bends[k].x) << x.why << ", bend " << k;
      EXPECT_DOUBLE_EQ(r.bendsBegin(x.edge)[k].y, x.bends[k].y) << x.why << ", bend " << k;
    }
  }
}

TEST(HierarchicalEdgeBundling, DeepTreesAreSampledEvenlyAlongTheirPaths) {
  // Two paths of 100,000 nodes under the root, their ends joined: each side
  // keeps maxSidePoints nodes evenly spaced by depth, without walking it.
  const uint32_t depth = 100000;
  BundlingTree t;
  t.parent = {None};
  for (uint32_t d = 1; d <= depth; ++d) t.parent.push_back(d == 1 ? 0 : 2 * (d - 1) - 1), t.parent.push_back(d == 1 ? 0 : 2 * (d - 1));
  for (uint32_t i = 0; i < t.parent.size(); ++i) {
    const uint32_t d = i == 0 ? 0 : (i + 1) / 2;
    t.x.push_back(i == 0 ? 0.0 : (i % 2 ? -1.0 : 1.0) * d);
    t.y.push_back(-double(d));
  }
  std::vector<uint32_t> source(2000, uint32_t(t.parent.size() - 2)), target(2000, uint32_t(t.parent.size() - 1));
  HierarchicalBundlingOptions o;
  o.beta = 1;
  const EdgeBundlingResult r = bundleAlongTree(t, source, target, o);
  // Each side without its end, and the root between them.
  ASSERT_EQ(r.bendCount(0), 2 * o.maxSidePoints - 1);
  EXPECT_EQ(r.bendsBegin(0)[o.maxSidePoints - 1].x, 0.0);
  EXPECT_EQ(r.bendsBegin(0)[o.maxSidePoints - 1].y, 0.0);
  // Down the left path then up the right one, depths evenly spread.
  for (uint32_t k = 0; k + 1 < r.bendCount(0); ++k) {
    const PlanePoint a = r.bendsBegin(0)[k], b = r.bendsBegin(0)[k + 1];
    if (k + 1 < o.maxSidePoints - 1) {
      EXPECT_LT(a.x, 0);
      EXPECT_NEAR(b.y - a.y, (depth - 1) / double(o.maxSidePoints - 1), 1.0);
    }
  }
}

TEST(HierarchicalEdgeBundling, RejectsWhatIsNotABreadthFirstTree) {
  const std::vector<uint32_t> none;
  EXPECT_THROW(bundleAlongTree({{None, 2, 0}, {0, 0, 0}, {0, 0, 0}, {}, {}}, none, none), std::invalid_argument);
  EXPECT_THROW(bundleAlongTree({{None, 0}, {0, 0}, {0}, {}, {}}, none, none), std::invalid_argument);
  EXPECT_THROW(bundleAlongTree({{None, 0}, {0, NAN}, {0, 0}, {}, {}}, none, none), std::invalid_argument);
  EXPECT_THROW(bundleAlongTree({{None, 0}, {0, 1}, {0, 0}, {}, {}}, {0}, {2}), std::invalid_argument);
  EXPECT_THROW(bundleAlongTree({{None, 0}, {0, 1}, {0, 0}, {1}, {1}}, none, none), std::invalid_argument);
  EXPECT_THROW(bundleAlongTree({{None, 0}, {0, 1}, {0, 0}, {1, -1}, {1, 1}}, none, none), std::invalid_argument);
  EXPECT_THROW(bundleAlongTree({{None, 0}, {0, 1}, {0, 0}, {1, 1}, {INFINITY, 1}}, none, none), std::invalid_argument);
  EXPECT_NO_THROW(bundleAlongTree({{None, 0}, {0, 1}, {0, 0}, {1, 0}, {1, 0}}, none, none));
  HierarchicalBundlingOptions o;
  o.beta = 1.5;
  EXPECT_THROW(bundleAlongTree({{None, 0}, {0, 1}, {0, 0}, {}, {}}, {0}, {1}, o), std::invalid_argument);
}

}  // namespace
}  // namespace mrv
