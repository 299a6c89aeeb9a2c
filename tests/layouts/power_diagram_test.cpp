#include "PowerDiagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ConvexPolygon.h"

namespace mrv {
namespace {

struct Lcg {
  uint64_t state;
  double unit() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return double(state >> 11) * 0x1.0p-53;
  }
};

struct Polygon {
  std::vector<PlanePoint> points;
  std::vector<int32_t> tags;
};

// The cell by its definition: the boundary cut by the bisector with every
// other site, none skipped.
Polygon unprunedCell(const std::vector<PlanePoint>& boundary, const std::vector<PlanePoint>& sites,
                     const std::vector<double>& weights, size_t cell) {
  Polygon result{boundary, std::vector<int32_t>(boundary.size(), BoundaryEdgeTag)};
  const PlanePoint p = sites[cell];
  for (size_t j = 0; j < sites.size() && !result.points.empty(); ++j) {
    if (j == cell) continue;
    const double dx = sites[j].x - p.x, dy = sites[j].y - p.y;
    const double c = dx * p.x + dy * p.y + 0.5 * (dx * dx + dy * dy + weights[cell] - weights[j]);
    Polygon cut;
    clipConvexPolygon(result.points.data(), result.tags.data(), result.points.size(), {dx, dy, c}, int32_t(j),
                      cut.points, cut.tags);
    result = cut;
  }
  return result;
}

double distanceToNearest(PlanePoint p, const PlanePoint* points, size_t count) {
  double best = INFINITY;
  for (size_t i = 0; i < count; ++i) best = std::min(best, std::hypot(points[i].x - p.x, points[i].y - p.y));
  return best;
}

// Neighbours across edges longer than `minLength`: rounding may leave or drop
// an edge of no length where three cells meet.
std::set<int32_t> neighbours(const PlanePoint* points, const int32_t* tags, size_t count, double minLength) {
  std::set<int32_t> found;
  for (size_t v = 0; v < count; ++v) {
    const PlanePoint a = points[v], b = points[(v + 1) % count];
    if (std::hypot(b.x - a.x, b.y - a.y) > minLength) found.insert(tags[v]);
  }
  return found;
}

void expectSameCells(const PowerCells& cells, const std::vector<PlanePoint>& boundary,
                     const std::vector<PlanePoint>& sites, const std::vector<double>& weights) {
  constexpr double Tolerance = 1e-9;
  double total = 0.0;
  for (size_t i = 0; i < sites.size(); ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    const Polygon expected = unprunedCell(boundary, sites, weights, i);
    const PlanePoint* points = cells.points.data() + cells.start[i];
    const int32_t* tags = cells.tags.data() + cells.start[i];
    const size_t count = cells.vertexCount(i);
    EXPECT_NEAR(cells.area[i], polygonArea(expected.points.data(), expected.points.size()), Tolerance);
    total += cells.area[i];
    for (size_t v = 0; v < count; ++v) {
      EXPECT_LT(distanceToNearest(points[v], expected.points.data(), expected.points.size()), Tolerance);
    }
    for (const PlanePoint& q : expected.points) EXPECT_LT(distanceToNearest(q, points, count), Tolerance);
    EXPECT_EQ(neighbours(points, tags, count, Tolerance),
              neighbours(expected.points.data(), expected.tags.data(), expected.points.size(), Tolerance));
  }
  EXPECT_NEAR(total, polygonArea(boundary.data(), boundary.size()), Tolerance);
}

struct DiagramCase {
  const char* name;
  uint32_t sites;
  // Weights uniform in [0, weightSpread): 0 gives a plain Voronoi diagram,
  // large spreads leave some cells empty.
  double weightSpread;
  uint32_t boundarySides;
  uint64_t seed;
};

class PowerDiagramCells : public ::testing::TestWithParam<DiagramCase> {};

std::vector<PlanePoint> randomSites(uint32_t count, Lcg& rng) {
  std::vector<PlanePoint> sites(count);
  for (PlanePoint& s : sites) {
    const double r = 0.9 * std::sqrt(rng.unit()), a = 2.0 * M_PI * rng.unit();
    s = {r * std::cos(a), r * std::sin(a)};
  }
  return sites;
}

std::vector<double> randomWeights(uint32_t count, double spread, Lcg& rng) {
  std::vector<double> weights(count);
  for (double& w : weights) w = spread * rng.unit();
  return weights;
}

TEST_P(PowerDiagramCells, MatchTheCellsCutByEveryBisector) {
  const DiagramCase& c = GetParam();
  Lcg rng{c.seed};
  std::vector<PlanePoint> boundary;
  appendRegularPolygon({0.0, 0.0}, 1.0, c.boundarySides, boundary);
  const std::vector<PlanePoint> sites = randomSites(c.sites, rng);
  const std::vector<double> weights = randomWeights(c.sites, c.weightSpread, rng);
  PowerDiagram diagram;
  PowerCells cells;
  diagram.compute(boundary.data(), boundary.size(), sites.data(), weights.data(), sites.size(), cells);
  {
    SCOPED_TRACE("nearest first");
    expectSameCells(cells, boundary, sites, weights);
  }
  // Guided by the diagram of other weights and slightly moved sites, as the
  // partition's iterations are.
  std::vector<PlanePoint> moved = sites;
  for (PlanePoint& s : moved) s = {s.x + 0.02 * (rng.unit() - 0.5), s.y + 0.02 * (rng.unit() - 0.5)};
  const std::vector<double> reweighted = randomWeights(c.sites, c.weightSpread, rng);
  PowerCells guided;
  diagram.compute(boundary.data(), boundary.size(), moved.data(), reweighted.data(), moved.size(), guided,
                  &cells);
  SCOPED_TRACE("from an earlier diagram");
  expectSameCells(guided, boundary, moved, reweighted);
}

INSTANTIATE_TEST_SUITE_P(RandomSites, PowerDiagramCells,
                         ::testing::Values(DiagramCase{"two_sites", 2, 0.1, 16, 1},
                                           DiagramCase{"voronoi", 30, 0.0, 64, 2},
                                           DiagramCase{"mild_weights", 30, 0.02, 6, 3},
                                           DiagramCase{"strong_weights", 48, 0.3, 64, 4},
                                           DiagramCase{"triangle_boundary", 20, 0.05, 3, 5}),
                         [](const ::testing::TestParamInfo<DiagramCase>& info) { return info.param.name; });

}  // namespace
}  // namespace mrv
