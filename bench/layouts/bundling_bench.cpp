// Edge bundling of 5,000 edges among 3,000 nodes, one thread and several.
//
// Counters: ink_ratio is the number of pixels covered by the bundled polylines
// over that of the straight edges, both drawn 1 px wide on 1000 x 1000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "EdgeBundling.h"
#include "support/SeededRandom.h"

namespace {

using mrv::EdgeBundlingGraph;
using mrv::EdgeBundlingResult;
using mrv::PlanePoint;

using mrv::test::Lcg;

// Nodes in `clusters` small squares placed at random (uniform over the square
// when clusters == 0); edges between random nodes.
EdgeBundlingGraph makeGraph(uint32_t nodes, uint32_t edges, uint32_t clusters, uint64_t seed) {
  Lcg rng{seed};
  EdgeBundlingGraph g;
  std::vector<PlanePoint> centres;
  for (uint32_t c = 0; c < clusters; ++c) centres.push_back({rng.unit(), rng.unit()});
  for (uint32_t i = 0; i < nodes; ++i) {
    double x = rng.unit(), y = rng.unit();
    // Nodes are dealt to the centres in turn: 3000 nodes and 30 clusters give 100 each. The offset
    // stays within 0.025 of the centre, so a cluster is 50 units wide after scaling by 1000 and
    // may reach slightly past the 0 to 1000 square.
    if (clusters > 0) {
      x = centres[i % clusters].x + 0.05 * (x - 0.5);
      y = centres[i % clusters].y + 0.05 * (y - 0.5);
    }
    g.x.push_back(x * 1000.0);
    g.y.push_back(y * 1000.0);
    g.width.push_back(4.0);
    g.height.push_back(4.0);
  }
  for (uint32_t e = 0; e < edges; ++e) {
    // Truncation keeps the index below nodes because unit() is below 1. The two ends are drawn
    // independently, so self-loops and repeated edges can occur.
    g.source.push_back(uint32_t(rng.unit() * nodes));
    g.target.push_back(uint32_t(rng.unit() * nodes));
  }
  return g;
}

// A null bundled draws each edge as one straight line between its node centres.
size_t ink(const EdgeBundlingGraph& g, const EdgeBundlingResult* bundled) {
  constexpr int Side = 1000;
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (size_t i = 0; i < g.x.size(); ++i) {
    minX = std::min(minX, g.x[i] - 0.5 * g.width[i]);
    maxX = std::max(maxX, g.x[i] + 0.5 * g.width[i]);
    minY = std::min(minY, g.y[i] - 0.5 * g.height[i]);
    maxY = std::max(maxY, g.y[i] + 0.5 * g.height[i]);
  }
  // One factor for both axes keeps the proportions; the longer extent maps to pixels 0 to 999. The
  // bounds come from the node boxes and not from the bends, so both calls use the same mapping.
  const double scale = (Side - 1) / std::max(maxX - minX, maxY - minY);
  std::vector<uint8_t> bitmap(size_t(Side) * Side, 0);
  auto plot = [&](PlanePoint a, PlanePoint b) {
    int x = int(std::lround((a.x - minX) * scale)), y = int(std::lround((a.y - minY) * scale));
    const int tx = int(std::lround((b.x - minX) * scale)), ty = int(std::lround((b.y - minY) * scale));
    const int dx = std::abs(tx - x), dy = -std::abs(ty - y), sx = x < tx ? 1 : -1, sy = y < ty ? 1 : -1;
    // Integer line stepping with dy kept negative. From (0,0) to (3,1), err starts at 3 - 1 = 2
    // and the pixels are (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    for (;;) {
      // Bends may lie outside the node bounds; such pixels are skipped while the walk goes on, so
      // a line can re-enter the picture.
      if (x >= 0 && y >= 0 && x < Side && y < Side) bitmap[size_t(y) * Side + size_t(x)] = 1;
      if (x == tx && y == ty) break;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
  };
  for (uint32_t e = 0; e < g.source.size(); ++e) {
    PlanePoint previous{g.x[g.source[e]], g.y[g.source[e]]};
    if (bundled) {
      for (uint32_t b = 0; b < bundled->bendCount(e); ++b) {
        plot(previous, bundled->bendsBegin(e)[b]);
        previous = bundled->bendsBegin(e)[b];
      }
    }
    plot(previous, {g.x[g.target[e]], g.y[g.target[e]]});
  }
  size_t covered = 0;
  // A pixel holds 1 however many edges cross it, so the sum counts covered pixels.
  for (uint8_t v : bitmap) covered += v;
  return covered;
}

void runBundling(benchmark::State& state) {
  const uint32_t clusters = uint32_t(state.range(0));
  const EdgeBundlingGraph graph = makeGraph(3000, 5000, clusters, 7);
  mrv::EdgeBundlingOptions options;
  options.maxThreads = int(state.range(1));
  EdgeBundlingResult result;
  for (auto _ : state) {
    result = mrv::bundleEdges(graph, options);
    benchmark::DoNotOptimize(result.bends.data());
  }
  state.counters["bends"] = double(result.bends.size());
  state.counters["ink_ratio"] = double(ink(graph, &result)) / double(ink(graph, nullptr));
}

}  // namespace

// Arguments: clusters (0 = nodes uniform over the square), threads.
BENCHMARK(runBundling)
    ->Name("EdgeBundling/nodes:3000/edges:5000")
    ->ArgNames({"clusters", "threads"})
    ->Args({0, 1})
    ->Args({0, 4})
    ->Args({30, 1})
    ->Args({30, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
