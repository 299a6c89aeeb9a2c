#include "SunBurst.h"

#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mrv {
namespace {

constexpr double Pi = 3.14159265358979323846;

struct Point {
  double x, y;
};

std::vector<Point> pointsOf(const std::vector<float>& xy, uint32_t begin, uint32_t end) {
  std::vector<Point> p;
  for (uint32_t k = begin; k < end; ++k) p.push_back({xy[2 * k], xy[2 * k + 1]});
  return p;
}

// Shoelace area and centroid of a closed polygon.
void polygonAreaCentroid(const std::vector<Point>& p, double& area, Point& centroid) {
  double a = 0, cx = 0, cy = 0;
  for (size_t k = 0; k < p.size(); ++k) {
    const Point& u = p[k];
    const Point& v = p[(k + 1) % p.size()];
    const double cross = u.x * v.y - v.x * u.y;
    a += cross, cx += (u.x + v.x) * cross, cy += (u.y + v.y) * cross;
  }
  area = 0.5 * a;
  centroid = {cx / (3 * a), cy / (3 * a)};
}

class SunBurstProperties : public testing::TestWithParam<test::Shape> {
 protected:
  void SetUp() override {
    tree = GetParam().make();
    options.radius = 50.0;
    options.startAngle = 0.3;
    result = sunBurst(tree, options);
  }
  PlainTree tree;
  SunBurstOptions options;
  SunBurstResult result;
};

TEST_P(SunBurstProperties, ChildrenPartitionTheParentsAngleByWeight) {
  EXPECT_DOUBLE_EQ(result.startAngle[0], 0.3);
  EXPECT_DOUBLE_EQ(result.endAngle[0], 0.3 + 2 * Pi);
  for (uint32_t p = 0; p < tree.nodeCount(); ++p) {
    if (tree.isLeaf(p)) continue;
    double previous = result.startAngle[p];
    const double span = result.endAngle[p] - result.startAngle[p];
    for (const uint32_t* c = tree.childrenBegin(p); c != tree.childrenEnd(p); ++c) {
      ASSERT_DOUBLE_EQ(result.startAngle[*c], previous) << "node " << *c;
      const double childSpan = result.endAngle[*c] - result.startAngle[*c];
      ASSERT_NEAR(childSpan, span * tree.weight[*c] / tree.weight[p], 1e-9 * span) << "node " << *c;
      previous = result.endAngle[*c];
    }
    ASSERT_DOUBLE_EQ(previous, result.endAngle[p]) << "node " << p;
  }
}

TEST_P(SunBurstProperties, RingsFollowDepth) {
  const uint32_t deepest = *std::max_element(tree.depth.begin(), tree.depth.end());
  const double thickness = 50.0 / (deepest + 1);
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
    ASSERT_NEAR(result.innerRadius[i], thickness * tree.depth[i], 1e-9);
    ASSERT_NEAR(result.outerRadius[i], thickness * (tree.depth[i] + 1), 1e-9);
    ASSERT_DOUBLE_EQ(result.labelPathSize[i], thickness);
    ASSERT_EQ(result.z[i], double(tree.depth[i]));
  }
}

TEST_P(SunBurstProperties, OutlineIsTheSectorSampledEveryThreeDegrees) {
  const double step = 3.0 * Pi / 180.0;
  for (uint32_t i = 1; i < tree.nodeCount(); ++i) {
    const uint32_t k = result.labelPointCount(i);
    ASSERT_GE(k, 2u);
    ASSERT_EQ(result.outlinePointCount(i), 2 * k);
    const double span = result.endAngle[i] - result.startAngle[i];
    ASSERT_LE(span / (k - 1), step * (1 + 1e-9)) << "node " << i;
    const auto p = pointsOf(result.outlineXY, result.outlineStart[i], result.outlineStart[i + 1]);
    const double ri = result.innerRadius[i], ro = result.outerRadius[i];
    for (uint32_t j = 0; j < k; ++j) {
      ASSERT_NEAR(std::hypot(p[j].x, p[j].y), ro, 1e-5 * ro);
      ASSERT_NEAR(std::hypot(p[k + j].x, p[k + j].y), ri, 1e-5 * ro);
    }
    ASSERT_NEAR(p[0].x, ro * std::cos(result.startAngle[i]), 1e-5 * ro);
    ASSERT_NEAR(p[k - 1].y, ro * std::sin(result.endAngle[i]), 1e-5 * ro);
    // The polygon's own area and centroid come close to the exact sector's:
    // chords lose at most 1 - cos(1.5 deg) of the area.
    if (span < 1e-3) continue;
    double area;
    Point centroid;
    polygonAreaCentroid(p, area, centroid);
    const double exact = 0.5 * span * (ro * ro - ri * ri);
    ASSERT_NEAR(area, exact, 1e-3 * exact) << "node " << i;
    if (span < 2 * Pi - 1e-9) {
      ASSERT_NEAR(result.x[i], centroid.x, 2e-3 * ro) << "node " << i;
      ASSERT_NEAR(result.y[i], centroid.y, 2e-3 * ro) << "node " << i;
    }
  }
}

TEST_P(SunBurstProperties, BoundingBoxHoldsTheOutlineTightly) {
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
    const auto p = pointsOf(result.outlineXY, result.outlineStart[i], result.outlineStart[i + 1]);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const Point& q : p)
      minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    const double ro = result.outerRadius[i];
    const double sag = ro * (1 - std::cos(1.5 * Pi / 180.0)) + 1e-5 * ro;
    ASSERT_GE(result.boxWidth[i], (maxX - minX) - 1e-5 * ro) << "node " << i;
    ASSERT_LE(result.boxWidth[i], (maxX - minX) + 2 * sag) << "node " << i;
    ASSERT_GE(result.boxHeight[i], (maxY - minY) - 1e-5 * ro) << "node " << i;
    ASSERT_LE(result.boxHeight[i], (maxY - minY) + 2 * sag) << "node " << i;
  }
}

TEST_P(SunBurstProperties, LabelPathRunsMidRingLeftToRight) {
  for (uint32_t i = 1; i < tree.nodeCount(); ++i) {
    const auto p = pointsOf(result.labelXY, result.labelStart[i], result.labelStart[i + 1]);
    const double rm = 0.5 * (result.innerRadius[i] + result.outerRadius[i]);
    for (const Point& q : p) ASSERT_NEAR(std::hypot(q.x, q.y), rm, 1e-5 * rm);
    if (result.endAngle[i] - result.startAngle[i] < Pi) {
      ASSERT_GE(p.back().x, p.front().x - 1e-5 * rm) << "node " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SunBurstProperties, testing::ValuesIn(test::standardShapes()),
                         test::shapeName);

TEST(SunBurstHandChecked, QuarterAndThreeQuarters) {
  // Weights 1 and 3, radius 2: the root disc has radius 1 and the leaves the
  // ring from 1 to 2. The quarter sector's centroid is at distance
  // (2/3)(8 - 1)/(4 - 1) * sin(pi/4)/(pi/4) = 28 sqrt(2) / (9 pi) on the
  // diagonal, so x = y = 28 / (9 pi).
  PlainTree tree = PlainTree::fromParents({PlainTree::NoParent, 0, 0});
  tree.weight = {0, 1, 3};
  tree.computeWeights();
  SunBurstOptions o;
  o.radius = 2.0;
  const SunBurstResult r = sunBurst(tree, o);
  EXPECT_NEAR(r.endAngle[1], Pi / 2, 1e-12);
  EXPECT_NEAR(r.startAngle[2], Pi / 2, 1e-12);
  EXPECT_NEAR(r.x[1], 28 / (9 * Pi), 1e-12);
  EXPECT_NEAR(r.y[1], 28 / (9 * Pi), 1e-12);
  EXPECT_NEAR(r.boxWidth[1], 2.0, 1e-12);
  EXPECT_NEAR(r.boxHeight[1], 2.0, 1e-12);
  // Three quarters from 90 to 360 degrees reach the outer circle on all four
  // axes.
  EXPECT_NEAR(r.boxWidth[2], 4.0, 1e-12);
  EXPECT_NEAR(r.boxHeight[2], 4.0, 1e-12);
  EXPECT_EQ(r.labelPointCount(1), 31u);  // 90 degrees in 3-degree steps
  EXPECT_EQ(r.x[0], 0.0);
  EXPECT_EQ(r.boxWidth[0], 2.0);
  EXPECT_EQ(r.outlinePointCount(0), 120u);
}

TEST(SunBurstHandChecked, SectorOffTheAxes) {
  // One leaf of weight 1 beside one of weight 5, starting at 30 degrees: the
  // light leaf spans 30 to 90 degrees of the ring from 1 to 2. Its box runs
  // from x = cos 90 = 0 to x = 2 cos 30, and from y = sin 30 to y = 2 (the top).
  PlainTree tree = PlainTree::fromParents({PlainTree::NoParent, 0, 0});
  tree.weight = {0, 1, 5};
  tree.computeWeights();
  SunBurstOptions o;
  o.radius = 2.0;
  o.startAngle = Pi / 6;
  const SunBurstResult r = sunBurst(tree, o);
  EXPECT_NEAR(r.endAngle[1], Pi / 2, 1e-12);
  EXPECT_NEAR(r.boxWidth[1], std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(r.boxHeight[1], 1.5, 1e-12);
  // The upper half's label path runs clockwise, from 90 down to 30 degrees.
  EXPECT_NEAR(r.labelXY[2 * r.labelStart[1]], 0.0, 1e-6);
  EXPECT_NEAR(r.labelXY[2 * r.labelStart[1] + 1], 1.5, 1e-6);
}

TEST(SunBurstHandChecked, SingleNodeIsADisc) {
  const SunBurstResult r = sunBurst(test::pathTree(1));
  ASSERT_EQ(r.outlinePointCount(0), 120u);
  for (uint32_t k = 0; k < 120; ++k)
    EXPECT_NEAR(std::hypot(r.outlineXY[2 * k], r.outlineXY[2 * k + 1]), 1.0, 1e-6);
}

TEST(SunBurstOptions, LesserDetailLeavesTheRestEmpty) {
  const PlainTree tree = test::randomTree(500, 5, 3);
  const SunBurstResult full = sunBurst(tree);
  SunBurstOptions o;
  o.detail = SunBurstOptions::Detail::Centroids;
  SunBurstResult r = sunBurst(tree, o);
  EXPECT_TRUE(r.outlineXY.empty() && r.labelXY.empty() && r.labelPathSize.empty());
  EXPECT_EQ(r.outlineStart.size(), tree.nodeCount() + 1u);
  EXPECT_EQ(r.outlinePointCount(17), 0u);
  EXPECT_EQ(r.x, full.x);
  EXPECT_EQ(r.boxHeight, full.boxHeight);
  // Reusing a fuller result must not leave stale parts behind.
  o.detail = SunBurstOptions::Detail::Partition;
  SunBurstResult reused = full;
  sunBurst(tree, o, reused);
  EXPECT_TRUE(reused.x.empty() && reused.boxWidth.empty() && reused.outlineXY.empty());
  EXPECT_EQ(reused.endAngle, full.endAngle);
  EXPECT_EQ(reused.innerRadius, full.innerRadius);
}

TEST(SunBurstScale, DeepPathAndWideStar) {
  // Every ring of a path is a full circle; coarse arcs keep the outlines of a
  // million of them small.
  SunBurstOptions coarse;
  coarse.arcStepDegrees = 90;
  const SunBurstResult path = sunBurst(test::pathTree(1000000), coarse);
  EXPECT_NEAR(path.outerRadius.back(), 1.0, 1e-9);
  EXPECT_EQ(path.outlinePointCount(999999), 10u);
  const SunBurstResult star = sunBurst(test::starTree(100000));
  EXPECT_EQ(star.outlinePointCount(100000), 4u);
}

TEST(SunBurstBudget, ADeepTreeKeepsItsArcsWithinTheBudgetAndItsOuterRingsRound) {
  const uint32_t n = 20000;
  SunBurstOptions o;
  o.arcPointBudget = 10.0 * n;
  const SunBurstResult path = sunBurst(test::pathTree(n), o);
  // Outlines are two arcs a node.
  EXPECT_LE(path.outlineStart[n], 2 * (o.arcPointBudget + 2.0 * n));
  // Far rings get more points than near ones: about as many as the square
  // root of their radius says, so that their chords stray alike.
  EXPECT_GT(path.outlinePointCount(n - 1), 2 * path.outlinePointCount(n / 10));
  EXPECT_GE(path.outlinePointCount(n - 1), 2 * 12u);
  // The gap between an arc and its chord is r (1 - cos(step / 2)), about
  // r step^2 / 8, and step^2 falls as 1 / r: about the same on every ring
  // (whole points make it vary a little), where one step for all would make
  // it four times as large on the ring four times as far out.
  auto sagitta = [&](uint32_t i) {
    const double step = 2 * M_PI / (path.outlinePointCount(i) / 2 - 1);
    return path.outerRadius[i] * (1 - std::cos(step / 2));
  };
  EXPECT_GT(sagitta(n - 1) / sagitta(n / 4), 0.5);
  EXPECT_LT(sagitta(n - 1) / sagitta(n / 4), 2.0);
}

TEST(SunBurstBudget, AShallowTreeWithinTheBudgetKeepsTheFinestStep) {
  const PlainTree t = test::randomTree(4000, 8, 7);
  SunBurstOptions free, budgeted;
  budgeted.arcPointBudget = 50000;
  const SunBurstResult a = sunBurst(t, free), b = sunBurst(t, budgeted);
  EXPECT_EQ(a.outlineStart, b.outlineStart);
  EXPECT_EQ(a.outlineXY, b.outlineXY);
}

TEST(SunBurstBudget, PointsStillGrowWithTheAngle) {
  // Under a tight budget, of two siblings on one ring the wider has more.
  const PlainTree base = test::starTree(2);
  PlainTree t = base;
  t.weight = {0, 1, 9};
  t.computeWeights();
  SunBurstOptions o;
  o.arcPointBudget = 12;
  const SunBurstResult r = sunBurst(t, o);
  EXPECT_GT(r.outlinePointCount(2), r.outlinePointCount(1));
  EXPECT_GE(r.outlinePointCount(1), 4u);
}

TEST(SunBurstInput, InconsistentTreeIsRejectedByName) {
  PlainTree tree = test::starTree(3);
  tree.depth[2] = 5;
  EXPECT_THROW(
      {
        try {
          sunBurst(tree);
        } catch (const std::invalid_argument& e) {
          EXPECT_NE(std::string(e.what()).find("SunBurst: "), std::string::npos);
          throw;
        }
      },
      std::invalid_argument);
}

}  // namespace
}  // namespace mrv
