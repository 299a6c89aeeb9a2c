// Voronoi treemap on generated trees of 1,000 leaves, timed and measured the
// way bench/peers/voronoi/d3_voronoi_treemap.mjs measures d3-voronoi-treemap.
//
//   layouts_voronoi_bench                       run the benchmarks
//   layouts_voronoi_bench --export_trees=DIR    write DIR/<tree>.json for the peer and exit
//
// Counters: mean_rel_area_error is the mean over non-root cells of
// |area - parent area * weight / parent weight| / that target; over_20pct is the
// fraction of cells off by more than 20%; area_weighted_error is
// sum |area - target| / sum target over the same cells, the measure
// d3-voronoi-treemap's convergence ratio uses.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PlainTree.h"
#include "VoronoiTreemap.h"
#include "bench_trees.h"
#include "support/GeneratedTrees.h"

namespace {

using mrv::PlainTree;
using mrv::test::Lcg;
using mrv::test::setSkewedLeafWeights;

// Expands one whole level per pass. Branching 10 over 3 levels gives 1 + 10 + 100 + 1000 = 1111
// nodes, of which 1000 are leaves.
PlainTree balancedTree(uint32_t branching, uint32_t levels, double spread, uint64_t seed) {
  std::vector<uint32_t> parents{PlainTree::NoParent};
  uint32_t levelBegin = 0, levelEnd = 1;
  for (uint32_t l = 0; l < levels; ++l) {
    // levelEnd stays fixed during the pass, so children appended here wait for the next level.
    for (uint32_t p = levelBegin; p < levelEnd; ++p) {
      for (uint32_t c = 0; c < branching; ++c) parents.push_back(p);
    }
    levelBegin = levelEnd;
    levelEnd = uint32_t(parents.size());
  }
  PlainTree tree = PlainTree::fromParents(parents);
  Lcg rng{seed};
  setSkewedLeafWeights(tree, spread, rng);
  return tree;
}

PlainTree starTree(uint32_t leaves, double spread, uint64_t seed) {
  PlainTree tree = mrv::test::starTree(leaves);
  Lcg rng{seed};
  setSkewedLeafWeights(tree, spread, rng);
  return tree;
}

// The name becomes part of the benchmark name, the export's file name and its JSON text, where it
// is written without escaping, so keep it to plain characters.
struct NamedTree {
  const char* name;
  std::function<PlainTree()> make;
};

const std::vector<NamedTree>& benchmarkTrees() {
  static const std::vector<NamedTree> trees = {
      {"random_fanout8_skew30", [] { return mrv::test::randomSkewedTree(1000, 8, 30.0, 1); }},
      {"random_fanout40_skew100", [] { return mrv::test::randomSkewedTree(1000, 40, 100.0, 2); }},
      {"balanced_10x10x10_skew10", [] { return balancedTree(10, 3, 10.0, 3); }},
      {"star_1000_skew10", [] { return starTree(1000, 10.0, 4); }},
      // The tree every layout of the peer comparison runs on.
      {"shared_1000", [] { return mrv::bench::toPlainTree(mrv::bench::generateTree(1000)); }},
  };
  return trees;
}

struct AreaErrors {
  double mean = 0.0, over20 = 0.0, areaWeighted = 0.0;
};

// Targets use the parent's achieved area, so a parent's own error is not charged again to its
// children. With a parent of area 200 and weight 10, a child of weight 3 has target 60; an area of
// 45 gives error 0.25, which counts as over 20%, and adds 15 to missed.
AreaErrors measureAreaErrors(const PlainTree& tree, const mrv::VoronoiTreemapResult& r) {
  AreaErrors e;
  uint32_t bad = 0;
  double missed = 0.0, wanted = 0.0;
  for (uint32_t i = 1; i < tree.nodeCount(); ++i) {
    const uint32_t p = tree.parent[i];
    const double target = r.area[p] * tree.weight[i] / tree.weight[p];
    // A parent that ended with no area gives its children a zero target; they count as fully wrong
    // instead of dividing by zero.
    const double error = target > 0.0 ? std::fabs(r.area[i] - target) / target : 1.0;
    e.mean += error;
    bad += error > 0.2;
    missed += std::fabs(r.area[i] - target);
    wanted += target;
  }
  e.areaWeighted = missed / wanted;
  const double cells = double(tree.nodeCount() - 1);
  e.mean /= cells;
  e.over20 = bad / cells;
  return e;
}

void runTreemap(benchmark::State& state, const NamedTree* named, int threads) {
  // Built before the loop and so not timed. The factory's fixed seed gives the runs with 1 and 4
  // threads the same tree.
  const PlainTree tree = named->make();
  mrv::VoronoiTreemapOptions options;
  options.maxThreads = threads;
  mrv::VoronoiTreemapResult result;
  for (auto _ : state) {
    result = mrv::computeVoronoiTreemap(tree, options);
    benchmark::DoNotOptimize(result.polygon.data());
  }
  const AreaErrors e = measureAreaErrors(tree, result);
  state.counters["nodes"] = tree.nodeCount();
  state.counters["mean_rel_area_error"] = e.mean;
  state.counters["over_20pct"] = e.over20;
  state.counters["area_weighted_error"] = e.areaWeighted;
}

void runLargeStar(benchmark::State& state) {
  const PlainTree tree = starTree(uint32_t(state.range(0)), 10.0, 5);
  for (auto _ : state) {
    // Local to the iteration, so freeing the result is timed too, and no area errors are measured
    // for this size.
    mrv::VoronoiTreemapResult result = mrv::computeVoronoiTreemap(tree);
    benchmark::DoNotOptimize(result.polygon.data());
  }
}

bool exportTrees(const std::string& folder) {
  for (const NamedTree& named : benchmarkTrees()) {
    const PlainTree tree = named.make();
    const std::string path = folder + "/" + named.name + ".json";
    std::ofstream out(path);
    if (!out) {
      std::fprintf(stderr, "voronoi_bench: cannot write %s\n", path.c_str());
      return false;
    }
    // 17 significant digits let a double be read back to the same value, so the peer gets the
    // exact weights.
    out.precision(17);
    out << "{\"name\":\"" << named.name << "\",\"parents\":[";
    for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
      // The root's parent is written as -1. The cast to a signed type matters: mixed with
      // uint32_t, the -1 would become 4294967295.
      out << (i ? "," : "") << (i == 0 ? -1 : int64_t(tree.parent[i]));
    }
    out << "],\"weights\":[";
    for (uint32_t i = 0; i < tree.nodeCount(); ++i) out << (i ? "," : "") << tree.weight[i];
    out << "]}\n";
    if (!out) {
      std::fprintf(stderr, "voronoi_bench: failed while writing %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* flag = "--export_trees=";
  for (int i = 1; i < argc; ++i) {
    // Handled before the benchmark library sees the arguments, as ReportUnrecognizedArguments
    // would reject this flag.
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return exportTrees(argv[i] + std::strlen(flag)) ? 0 : 1;
  }
  for (const NamedTree& named : benchmarkTrees()) {
    benchmark::RegisterBenchmark((std::string("VoronoiTreemap/") + named.name).c_str(), runTreemap, &named, 1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("VoronoiTreemap/") + named.name + "/threads:4").c_str(), runTreemap,
                                 &named, 4)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("VoronoiTreemap/star_skew10", runLargeStar)
      ->Arg(10000)
      ->Arg(100000)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
