#include "VoronoiTreemap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlainTree.h"
#include "support/GeneratedTrees.h"
#include "support/SeededRandom.h"

namespace mrv {
namespace {

// ---- generated trees ------------------------------------------------------

using test::completeBinaryTree;
using test::Lcg;
using test::pathTree;
using test::randomSkewedTree;
using test::starTree;

// ---- geometry checks written independently of the layout's own helpers -----

double shoelaceArea(const PlanePoint* p, uint32_t n) {
  // The sum is signed: counter-clockwise polygons come out positive and clockwise ones negative,
  // which isConvexCounterClockwise relies on.
  double s = 0.0;
  for (uint32_t i = 0; i < n; ++i) {
    const PlanePoint& a = p[i];
    const PlanePoint& b = p[(i + 1) % n];
    s += a.x * b.y - a.y * b.x;
  }
  return 0.5 * s;
}

// Largest distance by which `q` lies outside the counter-clockwise convex polygon.
double outsideDistance(const PlanePoint* p, uint32_t n, PlanePoint q) {
  // Starts at 0, so points inside or on the border return 0. Distances are taken to the infinite
  // line through each edge: for the unit square, (2, 2) gives 1, not the 1.41 to the corner.
  double worst = 0.0;
  for (uint32_t i = 0; i < n; ++i) {
    const PlanePoint& a = p[i];
    const PlanePoint& b = p[(i + 1) % n];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Repeated vertices span no line, and dividing by their length would give NaN.
    if (len == 0.0) continue;
    const double cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    worst = std::max(worst, -cross / len);
  }
  return worst;
}

// Farther than 1e-12 from every edge, on the inner side.
bool isStrictlyInside(const PlanePoint* p, uint32_t n, PlanePoint q) {
  for (uint32_t i = 0; i < n; ++i) {
    const PlanePoint& a = p[i];
    const PlanePoint& b = p[(i + 1) % n];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len == 0.0) continue;
    // Scaling the margin by the edge length compares distances without a division.
    if ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x) < 1e-12 * len) return false;
  }
  return true;
}

// Tests the turn at each vertex. The tolerance applies to a cross product, so it has units of
// area, and callers must scale it with the cell. Collinear vertices pass, while the final area
// test turns down polygons that are flat or clockwise.
bool isConvexCounterClockwise(const PlanePoint* p, uint32_t n, double tolerance) {
  for (uint32_t i = 0; i < n; ++i) {
    const PlanePoint& a = p[i];
    const PlanePoint& b = p[(i + 1) % n];
    const PlanePoint& c = p[(i + 2) % n];
    const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (cross < -tolerance) return false;
  }
  return shoelaceArea(p, n) > 0.0;
}

// Both values stay 0 for a tree with no cell below the root.
struct AreaErrors {
  double mean = 0.0;
  double overTwentyPercent = 0.0;  // fraction of cells
};

// Each non-root cell against its share of its parent's achieved area.
AreaErrors areaErrors(const PlainTree& tree, const VoronoiTreemapResult& r) {
  AreaErrors e;
  uint32_t cells = 0, bad = 0;
  for (uint32_t i = 1; i < tree.nodeCount(); ++i) {
    const uint32_t p = tree.parent[i];
    // Measuring against the area the parent really got keeps an ancestor's misfit from being
    // charged again to its descendants. With a parent area of 10 and weight 1 out of 4, the target
    // is 2.5; an area of 1.9 is an error of 0.24 and counts as bad.
    const double target = r.area[p] * tree.weight[i] / tree.weight[p];
    const double error = std::fabs(r.area[i] - target) / target;
    e.mean += error;
    bad += error > 0.2;
    ++cells;
  }
  if (cells > 0) {
    e.mean /= cells;
    e.overTwentyPercent = double(bad) / cells;
  }
  return e;
}

// ---- the table -------------------------------------------------------------

struct TreeCase {
  std::string name;
  std::function<PlainTree()> make;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TreeCase.
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

// SetUp runs before each test, so every test body gets a freshly built tree and a layout made with
// default options.
class VoronoiTreemapOnTrees : public ::testing::TestWithParam<TreeCase> {
 protected:
  void SetUp() override {
    tree = GetParam().make();
    result = computeVoronoiTreemap(tree, options);
  }
  VoronoiTreemapOptions options;
  PlainTree tree;
  VoronoiTreemapResult result;
};

TEST_P(VoronoiTreemapOnTrees, GivesEveryNodeAConvexNonEmptyCell) {
  // An assertion, not an expectation: the loops below read cells by node and must not start on a
  // result of the wrong size.
  ASSERT_EQ(result.polygonStart.size(), tree.nodeCount() + 1u);
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
    ASSERT_GE(result.cellSize(i), 3u) << "node " << i;
    const double scale = std::sqrt(result.area[i]);
    // The squared scale is the cell's own area, which makes the tolerance relative, so tiny cells
    // are held to the same standard as large ones.
    EXPECT_TRUE(isConvexCounterClockwise(result.cellBegin(i), result.cellSize(i), 1e-9 * scale * scale))
        << "node " << i;
    EXPECT_GT(result.area[i], 0.0) << "node " << i;
  }
}

TEST_P(VoronoiTreemapOnTrees, ReportsAreaCentroidAndBoundsOfEachCell) {
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
    const PlanePoint* cell = result.cellBegin(i);
    const uint32_t n = result.cellSize(i);
    EXPECT_NEAR(result.area[i], shoelaceArea(cell, n), 1e-9 * result.area[0]) << "node " << i;
    // A convex cell contains its centroid, so this holds without computing the centroid a second
    // time.
    EXPECT_LE(outsideDistance(cell, n, result.centroid[i]), 1e-9) << "node " << i;
    double minX = cell[0].x, maxX = cell[0].x, minY = cell[0].y, maxY = cell[0].y;
    for (uint32_t v = 0; v < n; ++v) {
      minX = std::min(minX, cell[v].x);
      maxX = std::max(maxX, cell[v].x);
      minY = std::min(minY, cell[v].y);
      maxY = std::max(maxY, cell[v].y);
    }
    EXPECT_DOUBLE_EQ(result.width[i], maxX - minX) << "node " << i;
    EXPECT_DOUBLE_EQ(result.height[i], maxY - minY) << "node " << i;
  }
}

TEST_P(VoronoiTreemapOnTrees, NestsEachCellInsideItsParentsCell) {
  for (uint32_t i = 1; i < tree.nodeCount(); ++i) {
    const uint32_t p = tree.parent[i];
    const double tolerance = 1e-9 * std::sqrt(result.area[0]);
    for (uint32_t v = 0; v < result.cellSize(i); ++v) {
      // Checking vertices is enough: when the parent is convex, a polygon whose corners lie inside
      // it lies inside entirely.
      ASSERT_LE(outsideDistance(result.cellBegin(p), result.cellSize(p), result.cellBegin(i)[v]), tolerance)
          << "vertex " << v << " of node " << i << " leaves parent " << p;
    }
  }
}

TEST_P(VoronoiTreemapOnTrees, ChildrenPartitionTheirParentsCell) {
  std::vector<double> childAreas(tree.nodeCount(), 0.0);
  for (uint32_t i = 1; i < tree.nodeCount(); ++i) childAreas[tree.parent[i]] += result.area[i];
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
    if (tree.isLeaf(i)) continue;
    EXPECT_NEAR(childAreas[i], result.area[i], 1e-9 * result.area[0]) << "children of node " << i;
  }
  // Equal sums could still hide overlaps balanced by holes: every sample point of
  // a parent must lie in exactly one child cell.
  Lcg rng{7};
  for (uint32_t p = 0; p < tree.nodeCount() && p < 400; ++p) {
    if (tree.isLeaf(p)) continue;
    const PlanePoint c = result.centroid[p];
    for (int s = 0; s < 20; ++s) {
      // The sampling box has the size of the cell's bounds but is centred on the centroid, so some
      // points miss the cell and are dropped below. Braces evaluate left to right, which fixes x
      // as the first draw.
      const PlanePoint q{c.x + (rng.unit() - 0.5) * result.width[p], c.y + (rng.unit() - 0.5) * result.height[p]};
      if (outsideDistance(result.cellBegin(p), result.cellSize(p), q) > 0.0) continue;
      int touching = 0, deepInside = 0;
      for (const uint32_t* child = tree.childrenBegin(p); child != tree.childrenEnd(p); ++child) {
        const double d = outsideDistance(result.cellBegin(*child), result.cellSize(*child), q);
        // The two counts treat borders differently. A point on an edge shared by two children
        // touches both but is deep inside neither, so it counts neither as a hole nor as an
        // overlap.
        touching += d <= 1e-12;
        deepInside += d <= 0.0 && isStrictlyInside(result.cellBegin(*child), result.cellSize(*child), q);
      }
      EXPECT_GE(touching, 1) << "point in node " << p << " covered by no child";
      EXPECT_LE(deepInside, 1) << "point in node " << p << " covered by " << deepInside << " children";
    }
  }
}

TEST_P(VoronoiTreemapOnTrees, MatchesCellAreasToWeights) {
  const AreaErrors e = areaErrors(tree, result);
  EXPECT_LE(e.mean, 0.05);
  // In small trees this permits no outlier at all: one bad cell among the star's 40 is already 2.5
  // percent.
  EXPECT_LE(e.overTwentyPercent, 0.01);
}

TEST_P(VoronoiTreemapOnTrees, IsDeterministicAndIndependentOfThreads) {
  VoronoiTreemapOptions parallel = options;
  parallel.maxThreads = 4;
  const VoronoiTreemapResult again = computeVoronoiTreemap(tree, options);
  const VoronoiTreemapResult threaded = computeVoronoiTreemap(tree, parallel);
  // Compared exactly, without tolerance, so even a different order of floating-point additions
  // between thread counts would show up.
  for (const VoronoiTreemapResult* other : {&again, &threaded}) {
    ASSERT_EQ(other->polygonStart, result.polygonStart);
    ASSERT_TRUE(other->polygon == result.polygon);
    ASSERT_EQ(other->area, result.area);
  }
}

PlainTree wideSkewedFamily() {
  // More children than one diagram takes: exercises the grouping.
  Lcg rng{11};
  PlainTree tree = starTree(500);
  // The fourth power crowds weights towards the low end: a draw of 0.5 gives 0.05 + 20 * 0.0625 =
  // 1.3, so about half the leaves fall below 1.3 while the largest approach 20.
  for (uint32_t i = 1; i < tree.nodeCount(); ++i) tree.weight[i] = 0.05 + 20.0 * std::pow(rng.unit(), 4.0);
  tree.computeWeights();
  return tree;
}

// The names become part of the test names, so they must be unique and contain only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    GeneratedTrees, VoronoiTreemapOnTrees,
    ::testing::Values(TreeCase{"path", [] { return pathTree(200); }},
                      TreeCase{"star", [] { return starTree(40); }},
                      TreeCase{"completeBinary", [] { return completeBinaryTree(9); }},
                      TreeCase{"randomSkewed", [] { return randomSkewedTree(1000, 8, 30.0, 1); }},
                      TreeCase{"randomSkewedWide", [] { return randomSkewedTree(1000, 40, 100.0, 2); }},
                      // Leaf weights up to 10^12 apart: the small cells' fit must not drown in the large ones'.
                      TreeCase{"randomExtremeSkew", [] { return randomSkewedTree(1000, 30, 1e6, 3); }},
                      TreeCase{"wideSkewedFamily", wideSkewedFamily}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

// ---- single cases ----------------------------------------------------------

TEST(VoronoiTreemap, GivesASingleNodeTheRootPolygon) {
  VoronoiTreemapOptions options;
  options.center = {3.0, -2.0};
  options.radius = 5.0;
  const VoronoiTreemapResult r = computeVoronoiTreemap(starTree(0), options);
  ASSERT_EQ(r.cellSize(0), options.rootSides);
  for (uint32_t v = 0; v < r.cellSize(0); ++v) {
    const PlanePoint p = r.cellBegin(0)[v];
    // Every corner must lie on the circle around (3, -2), hence the plus 2 in y.
    EXPECT_NEAR(std::hypot(p.x - 3.0, p.y + 2.0), 5.0, 1e-12);
  }
  EXPECT_NEAR(r.centroid[0].x, 3.0, 1e-12);
  EXPECT_NEAR(r.centroid[0].y, -2.0, 1e-12);
  const double sides = options.rootSides;
  // A regular polygon is made of equal triangles with two sides of length radius, here 25 when
  // squared, and an angle of 2 pi / sides between them.
  EXPECT_NEAR(r.area[0], 0.5 * sides * 25.0 * std::sin(2.0 * M_PI / sides), 1e-9);
}

TEST(VoronoiTreemap, LaysOutAnEmptyTreeAsNothing) {
  const VoronoiTreemapResult r = computeVoronoiTreemap(PlainTree::fromParents({}));
  // The offsets hold one entry more than there are nodes, so zero nodes still leave a single 0.
  EXPECT_EQ(r.polygonStart, std::vector<uint32_t>{0});
  EXPECT_TRUE(r.polygon.empty());
}

TEST(VoronoiTreemap, FinishesAStarOfOneHundredThousandChildren) {
  const PlainTree tree = starTree(100000);
  const VoronoiTreemapResult r = computeVoronoiTreemap(tree);
  double total = 0.0;
  uint32_t empty = 0;
  for (uint32_t i = 1; i < tree.nodeCount(); ++i) {
    total += r.area[i];
    // The negated comparison also counts a NaN area as empty. Counting first reports one number
    // instead of up to 100000 failures.
    empty += r.cellSize(i) < 3 || !(r.area[i] > 0.0);
  }
  EXPECT_EQ(empty, 0u);
  EXPECT_NEAR(total, r.area[0], 1e-6 * r.area[0]);
  EXPECT_LE(areaErrors(tree, r).mean, 0.05);
}

TEST(VoronoiTreemap, KeepsALongPathWithoutRecursion) {
  const PlainTree tree = pathTree(100000);
  const VoronoiTreemapResult r = computeVoronoiTreemap(tree);
  // An only child fills its parent's cell, so the root polygon must arrive at the deepest node
  // with its corner count and area unchanged.
  EXPECT_EQ(r.cellSize(tree.nodeCount() - 1), r.cellSize(0));
  EXPECT_NEAR(r.area[tree.nodeCount() - 1], r.area[0], 1e-9 * r.area[0]);
}

TEST(VoronoiTreemap, CountsNonPositiveLeafWeightsAsOne) {
  PlainTree tree = starTree(3);
  // Index 0 is the root; the leaves hold -4, 1 and NaN. computeWeights is not called afterwards,
  // so the layout itself has to cope with these values, and equal thirds show that each leaf
  // counted as 1.
  tree.weight = {0.0, -4.0, 1.0, std::nan("")};
  const VoronoiTreemapResult r = computeVoronoiTreemap(tree);
  for (uint32_t i = 1; i <= 3; ++i) EXPECT_NEAR(r.area[i], r.area[0] / 3.0, 1e-3 * r.area[0]) << "node " << i;
}

// spoil changes a valid tree or default options in one place, and mentions is the text the
// exception message must contain.
struct BadInput {
  std::string name;
  std::function<void(PlainTree&, VoronoiTreemapOptions&)> spoil;
  std::string mentions;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class VoronoiTreemapRejects : public ::testing::TestWithParam<BadInput> {};

TEST_P(VoronoiTreemapRejects, WithAMessageNamingTheProblem) {
  PlainTree tree = completeBinaryTree(3);
  VoronoiTreemapOptions options;
  GetParam().spoil(tree, options);
  try {
    computeVoronoiTreemap(tree, options);
    // Reached only when nothing was thrown. An exception of another type passes the handler below
    // and gtest reports it as a failure too.
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
  }
}

// The first three cases spoil options and the last two the child arrays. The tree has 7 nodes, so
// 99 is no valid child index.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoronoiTreemapRejects,
    ::testing::Values(
        BadInput{"zeroRadius", [](PlainTree&, VoronoiTreemapOptions& o) { o.radius = 0.0; }, "radius"},
        BadInput{"twoSides", [](PlainTree&, VoronoiTreemapOptions& o) { o.rootSides = 2; }, "rootSides"},
        BadInput{"oneCellPerDiagram", [](PlainTree&, VoronoiTreemapOptions& o) { o.maxCellsPerDiagram = 1; },
                 "maxCellsPerDiagram"},
        BadInput{"shortChildStart", [](PlainTree& t, VoronoiTreemapOptions&) { t.childStart.pop_back(); },
                 "childStart"},
        BadInput{"childOutOfRange", [](PlainTree& t, VoronoiTreemapOptions&) { t.children[2] = 99; }, "children"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

}  // namespace
}  // namespace mrv
