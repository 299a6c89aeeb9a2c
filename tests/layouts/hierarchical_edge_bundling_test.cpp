#include "HierarchicalEdgeBundling.h"

#include "TreeRadial.h"
#include "core/Shapes.h"
#include "ogl/EdgeCurve.h"
#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace mrv {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t None = BundlingTree::NoParent;

BundlingTree radialDrawing(const PlainTree& t) {
  const TreeRadialResult r = treeRadial(t);
  return {t.parent, r.x, r.y};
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

// Random edges between the leaves of a tree drawn radially, as the view
// bundles a graph's edges over the tree its hierarchy gives.
Graph leavesWithRandomEdges(const PlainTree& t, uint32_t edges, uint64_t seed) {
  Graph g{radialDrawing(t), {}, {}};
  std::vector<uint32_t> leaves;
  for (uint32_t v = 0; v < t.nodeCount(); ++v)
    if (t.isLeaf(v)) leaves.push_back(v);
  test::Random random(seed);
  for (uint32_t e = 0; e < edges; ++e) {
    g.source.push_back(leaves[random.below(uint32_t(leaves.size()))]);
    g.target.push_back(leaves[random.below(uint32_t(leaves.size()))]);
  }
  return g;
}

TEST(HierarchicalEdgeBundling, BundledEdgesOfARadialTreeTurnLittleAndStayInTheDrawing) {
  struct Case {
    const char* name;
    PlainTree tree;
  } cases[] = {{"countries and states", groupedTree({5, 12}, 3000)},
               {"three columns", groupedTree({4, 6, 8}, 4000)},
               {"one column", groupedTree({40}, 2000)}};
  for (const Case& c : cases) {
    const Graph g = leavesWithRandomEdges(c.tree, 5000, 7);
    const EdgeBundlingResult r = bundleAlongTree(g.tree, g.source, g.target);
    const auto [x0, x1] = std::minmax_element(g.tree.x.begin(), g.tree.x.end());
    const auto [y0, y1] = std::minmax_element(g.tree.y.begin(), g.tree.y.end());
    size_t gentle = 0;
    for (uint32_t e = 0; e < g.source.size(); ++e) {
      const std::vector<PlanePoint> p = polygonOf(g.tree, r, g.source[e], g.target[e], e);
      // As the renderer draws the edge: the curve of edge shape 4 along its
      // bends, at a scale where the drawing is a thousand pixels wide.
      std::vector<Point2> control, curve;
      for (const PlanePoint& q : p) control.push_back({q.x * 1000 / (*x1 - *x0), q.y * 1000 / (*x1 - *x0)});
      edgeCurvePoints(EdgeShape::BezierCurve, control, curve);
      gentle += totalTurn(curve) <= 1.5 * Pi ? 1 : 0;
      for (const PlanePoint& b : p) {
        ASSERT_GE(b.x, *x0 - 1e-9) << c.name;
        ASSERT_LE(b.x, *x1 + 1e-9) << c.name;
        ASSERT_GE(b.y, *y0 - 1e-9) << c.name;
        ASSERT_LE(b.y, *y1 + 1e-9) << c.name;
      }
    }
    EXPECT_GE(double(gentle), 0.95 * double(g.source.size())) << c.name;
  }
}

TEST(HierarchicalEdgeBundling, BendsAreTheTreePathWithoutTheAncestorStraightenedByBeta) {
  //        0
  //      1   2
  //     3 4   5
  //    6       7
  // Positions far apart so that every blend is visible.
  BundlingTree t{{None, 0, 0, 1, 1, 2, 3, 5},
                 {0, -10, 10, -15, -5, 15, -20, 20},
                 {0, -10, -10, -20, -20, -20, -30, -30}};
  const double beta = 0.8;
  HierarchicalBundlingOptions o;
  o.beta = beta;
  // 6 to 7: 6, 3, 1, (0 dropped), 2, 5, 7.
  const EdgeBundlingResult r = bundleAlongTree(t, {6, 6, 6, 3, 4, 6, None}, {7, 3, 0, 4, 4, 4, 7}, o);
  const uint32_t path[] = {6, 3, 1, 2, 5, 7};
  ASSERT_EQ(r.bendCount(0), 4u);
  for (uint32_t i = 1; i < 5; ++i) {
    const double along = i / 5.0;
    EXPECT_NEAR(r.bendsBegin(0)[i - 1].x, beta * t.x[path[i]] + (1 - beta) * (t.x[6] + along * (t.x[7] - t.x[6])), 1e-12);
    EXPECT_NEAR(r.bendsBegin(0)[i - 1].y, beta * t.y[path[i]] + (1 - beta) * (t.y[6] + along * (t.y[7] - t.y[6])), 1e-12);
  }
  EXPECT_EQ(r.bendCount(1), 0u) << "a node and its parent";
  ASSERT_EQ(r.bendCount(2), 2u) << "to an ancestor: 6, 3, 1, 0, the ancestor being an end";
  EXPECT_NEAR(r.bendsBegin(2)[1].x, beta * t.x[1] + (1 - beta) * (t.x[6] + 2.0 / 3 * (t.x[0] - t.x[6])), 1e-12);
  EXPECT_EQ(r.bendCount(3), 0u) << "siblings: their parent is the ancestor, dropped";
  EXPECT_EQ(r.bendCount(4), 0u) << "a loop";
  ASSERT_EQ(r.bendCount(5), 1u) << "6, 3, (1 dropped), 4";
  EXPECT_NEAR(r.bendsBegin(5)[0].x, beta * t.x[3] + (1 - beta) * (t.x[6] + 0.5 * (t.x[4] - t.x[6])), 1e-12);
  EXPECT_EQ(r.bendCount(6), 0u) << "an end outside the tree";
  EXPECT_EQ(r.bendStart.size(), 8u);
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
  ASSERT_EQ(r.bendCount(0), 2 * o.maxSidePoints - 2);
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
  EXPECT_THROW(bundleAlongTree({{None, 2, 0}, {0, 0, 0}, {0, 0, 0}}, none, none), std::invalid_argument);
  EXPECT_THROW(bundleAlongTree({{None, 0}, {0, 0}, {0}}, none, none), std::invalid_argument);
  EXPECT_THROW(bundleAlongTree({{None, 0}, {0, NAN}, {0, 0}}, none, none), std::invalid_argument);
  EXPECT_THROW(bundleAlongTree({{None, 0}, {0, 1}, {0, 0}}, {0}, {2}), std::invalid_argument);
  HierarchicalBundlingOptions o;
  o.beta = 1.5;
  EXPECT_THROW(bundleAlongTree({{None, 0}, {0, 1}, {0, 0}}, {0}, {1}, o), std::invalid_argument);
}

}  // namespace
}  // namespace mrv
