#include "EdgeBundling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/SeededRandom.h"

namespace mrv {
namespace {

using test::Lcg;

// Appends to all four arrays together to keep them the same length. The position is the node's
// centre, as extentBox takes half the size to either side.
uint32_t addNode(EdgeBundlingGraph& g, double x, double y, double size = 0.02) {
  g.x.push_back(x);
  g.y.push_back(y);
  g.width.push_back(size);
  g.height.push_back(size);
  return uint32_t(g.x.size() - 1);
}

void addEdge(EdgeBundlingGraph& g, uint32_t s, uint32_t t) {
  g.source.push_back(s);
  g.target.push_back(t);
}

// `count` nodes uniformly in each disc; returns their indices per disc.
std::vector<std::vector<uint32_t>> clusters(EdgeBundlingGraph& g, const std::vector<PlanePoint>& centres,
                                            double radius, uint32_t count, Lcg& rng) {
  std::vector<std::vector<uint32_t>> members(centres.size());
  for (size_t c = 0; c < centres.size(); ++c) {
    for (uint32_t i = 0; i < count; ++i) {
      // The square root spreads points evenly over the area; without it they would crowd the
      // centre. A draw of 0.25 lands at half the radius, which encloses a quarter of the disc.
      const double a = 2.0 * M_PI * rng.unit(), r = radius * std::sqrt(rng.unit());
      members[c].push_back(addNode(g, centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)));
    }
  }
  return members;
}

// Nodes 0 to 39 form the left cluster and 40 to 79 the right one. The rejection cases below depend
// on this total of 80.
EdgeBundlingGraph twoClusters() {
  EdgeBundlingGraph g;
  Lcg rng{1};
  const auto m = clusters(g, {{-0.7, 0.0}, {0.7, 0.0}}, 0.25, 40, rng);
  for (int e = 0; e < 300; ++e) addEdge(g, m[0][size_t(rng.unit() * 40)], m[1][size_t(rng.unit() * 40)]);
  return g;
}

EdgeBundlingGraph fourCorners() {
  EdgeBundlingGraph g;
  Lcg rng{2};
  const auto m = clusters(g, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.15, 25, rng);
  for (int e = 0; e < 400; ++e) {
    // Adding 1, 2 or 3 modulo 4 always picks a different corner: from a = 3 with a draw of 2, b is
    // (3 + 1 + 2) % 4 = 2.
    const size_t a = size_t(rng.unit() * 4), b = (a + 1 + size_t(rng.unit() * 3)) % 4;
    addEdge(g, m[a][size_t(rng.unit() * 25)], m[b][size_t(rng.unit() * 25)]);
  }
  return g;
}

EdgeBundlingGraph randomClustered() {
  EdgeBundlingGraph g;
  Lcg rng{3};
  std::vector<PlanePoint> centres;
  for (int c = 0; c < 12; ++c) centres.push_back({rng.unit() * 4.0, rng.unit() * 3.0});
  clusters(g, centres, 0.1, 20, rng);
  // Ends are drawn from all 240 nodes, so loops and edges within a cluster can occur. About 550 of
  // the 600 edges are expected to join different clusters, some 8 for each of the 66 pairs.
  for (int e = 0; e < 600; ++e) addEdge(g, uint32_t(rng.unit() * g.x.size()), uint32_t(rng.unit() * g.x.size()));
  return g;
}

struct Box {
  double minX, minY, maxX, maxY;
};

// Reads width and height for every node, so both must be filled. A graph without nodes leaves the
// box inverted, with its minimum above its maximum.
Box extentBox(const EdgeBundlingGraph& g) {
  Box b{1e300, 1e300, -1e300, -1e300};
  for (size_t i = 0; i < g.x.size(); ++i) {
    b.minX = std::min(b.minX, g.x[i] - 0.5 * g.width[i]);
    b.maxX = std::max(b.maxX, g.x[i] + 0.5 * g.width[i]);
    b.minY = std::min(b.minY, g.y[i] - 0.5 * g.height[i]);
    b.maxY = std::max(b.maxY, g.y[i] + 0.5 * g.height[i]);
  }
  return b;
}

// Pixels covered when every edge is drawn 1 px wide as the polyline
// source, bends..., target on a 1000 x 1000 bitmap fitted to the drawing.
size_t ink(const EdgeBundlingGraph& g, const EdgeBundlingResult* bundled) {
  constexpr int Side = 1000;
  const Box b = extentBox(g);
  // One scale for both axes keeps the proportions, and Side - 1 maps the far end of the longer
  // side to pixel 999, the last one.
  const double scale = (Side - 1) / std::max(b.maxX - b.minX, b.maxY - b.minY);
  std::vector<uint8_t> bitmap(size_t(Side) * Side, 0);
  auto pixel = [&](PlanePoint p) {
    return std::pair<int, int>{int(std::lround((p.x - b.minX) * scale)), int(std::lround((p.y - b.minY) * scale))};
  };
  // Bresenham's line in integers, with dy kept negative so that err balances both axes. From (0,
  // 0) to (3, 1) it marks (0, 0), (1, 0), (2, 1) and (3, 1).
  auto plot = [&](std::pair<int, int> from, std::pair<int, int> to) {
    int x = from.first, y = from.second;
    const int dx = std::abs(to.first - x), dy = -std::abs(to.second - y);
    const int sx = x < to.first ? 1 : -1, sy = y < to.second ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      // Setting a pixel again changes nothing, so paths that overlap are counted once; that is how
      // bundling lowers the ink. The range test keeps a bend outside the box from writing past the
      // bitmap.
      if (x >= 0 && y >= 0 && x < Side && y < Side) bitmap[size_t(y) * Side + size_t(x)] = 1;
      if (x == to.first && y == to.second) break;
      // Taken before either step so that both tests below see the same error; a diagonal move
      // passes both.
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  };
  for (size_t e = 0; e < g.source.size(); ++e) {
    std::vector<PlanePoint> line{{g.x[g.source[e]], g.y[g.source[e]]}};
    if (bundled) line.insert(line.end(), bundled->bendsBegin(uint32_t(e)), bundled->bendsBegin(uint32_t(e)) + bundled->bendCount(uint32_t(e)));
    line.push_back({g.x[g.target[e]], g.y[g.target[e]]});
    for (size_t i = 0; i + 1 < line.size(); ++i) plot(pixel(line[i]), pixel(line[i + 1]));
  }
  size_t covered = 0;
  for (uint8_t v : bitmap) covered += v;
  return covered;
}

struct GraphCase {
  std::string name;
  std::function<EdgeBundlingGraph()> make;
};

void PrintTo(const GraphCase& c, std::ostream* os) { *os << c.name; }

// SetUp bundles the graph afresh for each test, and its default-option result is also the
// reference for the thread-count comparison.
class EdgeBundlingOnGraphs : public ::testing::TestWithParam<GraphCase> {
 protected:
  void SetUp() override {
    graph = GetParam().make();
    result = bundleEdges(graph);
  }
  EdgeBundlingGraph graph;
  EdgeBundlingResult result;
};

TEST_P(EdgeBundlingOnGraphs, GivesEveryEdgeLongerThanTwoSamplesItsBends) {
  // Asserted first because bendCount in the loop below relies on an offset after the last edge.
  ASSERT_EQ(result.bendStart.size(), graph.source.size() + 1);
  EXPECT_EQ(result.bendStart.back(), result.bends.size());
  const Box b = extentBox(graph);
  // sampleSpacing is a fraction of the drawing's larger side: 0.01 on a side of 2 would make the
  // spacing 0.02 and test edges from 0.04 upwards.
  const double spacing = EdgeBundlingOptions().sampleSpacing * std::max(b.maxX - b.minX, b.maxY - b.minY);
  for (uint32_t e = 0; e < graph.source.size(); ++e) {
    const uint32_t s = graph.source[e], t = graph.target[e];
    const double length = std::hypot(graph.x[t] - graph.x[s], graph.y[t] - graph.y[s]);
    if (length >= 2.0 * spacing) {
      EXPECT_GT(result.bendCount(e), 0u) << "edge " << e;
    }
  }
}

TEST_P(EdgeBundlingOnGraphs, KeepsBendsInsideTheDrawing) {
  const Box b = extentBox(graph);
  for (const PlanePoint& p : result.bends) {
    ASSERT_TRUE(p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY) << p.x << ", " << p.y;
  }
}

TEST_P(EdgeBundlingOnGraphs, SavesAtLeastThirtyPercentOfInk) {
  const size_t straight = ink(graph, nullptr), bundled = ink(graph, &result);
  // Every case has groups of edges between the same two clusters.
  EXPECT_LE(double(bundled), 0.7 * double(straight)) << "straight " << straight << " px, bundled " << bundled << " px";
}

TEST_P(EdgeBundlingOnGraphs, GivesTheSameBendsForAnyThreadCount) {
  EdgeBundlingOptions options;
  options.maxThreads = 4;
  const EdgeBundlingResult threaded = bundleEdges(graph, options);
  // Both comparisons are exact, so threads may not even change the order in which rounded sums are
  // added up.
  EXPECT_EQ(threaded.bendStart, result.bendStart);
  EXPECT_TRUE(threaded.bends == result.bends);
}

INSTANTIATE_TEST_SUITE_P(Generated, EdgeBundlingOnGraphs,
                         ::testing::Values(GraphCase{"twoClusters", twoClusters},
                                           GraphCase{"fourCorners", fourCorners},
                                           GraphCase{"randomClustered", randomClustered}),
                         [](const ::testing::TestParamInfo<GraphCase>& info) { return info.param.name; });

TEST(EdgeBundling, GivesLoopsNoBendsAndParallelEdgesOnePath) {
  EdgeBundlingGraph g = twoClusters();
  // The index of the first added edge: first and first + 1 repeat edge 0, and first + 2 is a loop
  // on node 5.
  const uint32_t first = uint32_t(g.source.size());
  addEdge(g, g.source[0], g.target[0]);
  addEdge(g, g.source[0], g.target[0]);
  addEdge(g, 5, 5);
  const EdgeBundlingResult r = bundleEdges(g);
  // Must hold before std::equal runs, which takes the second range's length on trust.
  ASSERT_EQ(r.bendCount(first), r.bendCount(0));
  EXPECT_TRUE(std::equal(r.bendsBegin(0), r.bendsBegin(0) + r.bendCount(0), r.bendsBegin(first)));
  EXPECT_TRUE(std::equal(r.bendsBegin(0), r.bendsBegin(0) + r.bendCount(0), r.bendsBegin(first + 1)));
  EXPECT_EQ(r.bendCount(first + 2), 0u);
}

TEST(EdgeBundling, LeavesALoneEdgeStraight) {
  EdgeBundlingGraph g;
  addEdge(g, addNode(g, 0.0, 0.0), addNode(g, 3.0, 1.0));
  const EdgeBundlingResult r = bundleEdges(g);
  ASSERT_GT(r.bendCount(0), 0u);
  for (uint32_t i = 0; i < r.bendCount(0); ++i) {
    const PlanePoint p = r.bendsBegin(0)[i];
    // The distance of the bend from the line through (0, 0) and (3, 1). A bend at (1.5, 0.5) gives
    // 0, while (1.5, 0.6) gives about -0.095 and fails.
    EXPECT_NEAR((p.x * 1.0 - p.y * 3.0) / std::sqrt(10.0), 0.0, 1e-3) << "bend " << i;
  }
}

TEST(EdgeBundling, HandlesDegenerateDrawings) {
  EdgeBundlingGraph none;
  // With no edges, only the final total remains in bendStart.
  EXPECT_EQ(bundleEdges(none).bendStart, std::vector<uint32_t>{0});

  EdgeBundlingGraph stacked;
  // Four nodes of size 0 on one point give a drawing without extent, so scaling by its larger side
  // would divide by zero.
  for (int i = 0; i < 4; ++i) addNode(stacked, 1.0, 1.0, 0.0);
  addEdge(stacked, 0, 1);
  addEdge(stacked, 2, 3);
  addEdge(stacked, 1, 1);
  const EdgeBundlingResult r = bundleEdges(stacked);
  EXPECT_EQ(r.bendStart, (std::vector<uint32_t>{0, 0, 0, 0}));

  EdgeBundlingGraph noSizes = twoClusters();
  // Node sizes are optional: both arrays may be empty, though positions may not be short.
  noSizes.width.clear();
  noSizes.height.clear();
  EXPECT_EQ(bundleEdges(noSizes).bendStart.size(), noSizes.source.size() + 1);
}

// Each case spoils one thing in an otherwise valid graph or its options, and mentions is the text
// that the exception's message must contain.
struct BadInput {
  std::string name;
  std::function<void(EdgeBundlingGraph&, EdgeBundlingOptions&)> spoil;
  std::string mentions;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class EdgeBundlingRejects : public ::testing::TestWithParam<BadInput> {};

TEST_P(EdgeBundlingRejects, WithAMessageNamingTheProblem) {
  EdgeBundlingGraph g = twoClusters();
  EdgeBundlingOptions options;
  GetParam().spoil(g, options);
  try {
    bundleEdges(g, options);
    // Reached only if bundleEdges returns normally; an exception of another type escapes the catch
    // and fails the test too.
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
  }
}

// Target 80 is the first index past the graph's 80 nodes. The two gridSize cases probe both ends
// of the accepted range.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeBundlingRejects,
    ::testing::Values(
        BadInput{"targetOutOfRange", [](EdgeBundlingGraph& g, EdgeBundlingOptions&) { g.target[7] = 80; }, "edge 7"},
        BadInput{"shortY", [](EdgeBundlingGraph& g, EdgeBundlingOptions&) { g.y.pop_back(); }, "y has"},
        BadInput{"shortTarget", [](EdgeBundlingGraph& g, EdgeBundlingOptions&) { g.target.pop_back(); }, "target has"},
        BadInput{"nanPosition", [](EdgeBundlingGraph& g, EdgeBundlingOptions&) { g.x[3] = std::nan(""); }, "node 3"},
        BadInput{"tinyGrid", [](EdgeBundlingGraph&, EdgeBundlingOptions& o) { o.gridSize = 2; }, "gridSize"},
        BadInput{"hugeGrid", [](EdgeBundlingGraph&, EdgeBundlingOptions& o) { o.gridSize = 100000; }, "gridSize"},
        BadInput{"zeroKernel", [](EdgeBundlingGraph&, EdgeBundlingOptions& o) { o.bandwidth = 0.0; }, "bandwidth"},
        BadInput{"zeroSpacing", [](EdgeBundlingGraph&, EdgeBundlingOptions& o) { o.sampleSpacing = 0.0; }, "sampleSpacing"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

}  // namespace
}  // namespace mrv
