// Time of each layout on generated trees of 10k, 100k and 1M leaves. The
// tree is built (and its weights summed) once, outside the timed loop.
#include "BubbleTree.h"
#include "ImprovedWalker.h"
#include "SquarifiedTreeMap.h"
#include "SunBurst.h"
#include "TreeRadial.h"
#include "bench_trees.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Times several tree layouts through one template, timeLayout, which fetches a tree, runs the
// layout in the loop and reports the node count. Each BM_ function supplies only the options, the
// result type and a lambda that calls its layout. The trees come from a cache keyed by leaf count,
// so all the layouts run on the same tree for a given size, and only the first request for a size
// builds it.
const mrv::PlainTree& treeWithLeaves(uint32_t leaves) {
  static std::map<uint32_t, std::unique_ptr<mrv::PlainTree>> cache;
  auto& slot = cache[leaves];
  // A new slot starts as a null pointer, which marks a size not built yet. The static map owns the
  // tree, so the returned reference stays valid for later benchmarks.
  if (!slot) slot = std::make_unique<mrv::PlainTree>(mrv::bench::toPlainTree(mrv::bench::generateTree(leaves)));
  return *slot;
}

void reportNodes(benchmark::State& state, const mrv::PlainTree& tree) {
  state.counters["nodes"] = tree.nodeCount();
  // Items are nodes, inner ones included, so the reported rate is nodes per second and can be
  // compared across tree sizes.
  state.SetItemsProcessed(int64_t(state.iterations()) * tree.nodeCount());
}

// range(1) == 1 reuses one result across iterations (the form an
// interactive host uses on relayout); 0 allocates a fresh result each time.
template <class Result, class Options, class Layout>
void timeLayout(benchmark::State& state, const Options& options, Layout layout) {
  const mrv::PlainTree& tree = treeWithLeaves(uint32_t(state.range(0)));
  // Lives across iterations, so from the second one on the layout receives a result that is
  // already filled.
  Result kept;
  for (auto _ : state) {
    if (state.range(1)) {
      layout(tree, options, kept);
      benchmark::DoNotOptimize(kept);
    } else {
      // Constructed and destroyed within the iteration, so allocating and freeing the result both
      // count in the time.
      Result fresh;
      layout(tree, options, fresh);
      benchmark::DoNotOptimize(fresh);
    }
  }
  reportNodes(state, tree);
}

void BM_SquarifiedTreeMap(benchmark::State& state) {
  mrv::SquarifiedTreeMapOptions o;
  o.width = 1000, o.height = 1000;
  timeLayout<mrv::SquarifiedTreeMapResult>(state, o, [](auto& t, auto& op, auto& r) { mrv::squarifiedTreeMap(t, op, r); });
}

void BM_SunBurst(benchmark::State& state) {
  timeLayout<mrv::SunBurstResult>(state, mrv::SunBurstOptions{}, [](auto& t, auto& op, auto& r) { mrv::sunBurst(t, op, r); });
}

void BM_SunBurstPartitionOnly(benchmark::State& state) {
  mrv::SunBurstOptions o;
  // The only difference from BM_SunBurst, so the two timings can be set side by side.
  o.detail = mrv::SunBurstOptions::Detail::Partition;
  timeLayout<mrv::SunBurstResult>(state, o, [](auto& t, auto& op, auto& r) { mrv::sunBurst(t, op, r); });
}

void BM_BubbleTree(benchmark::State& state) {
  timeLayout<mrv::BubbleTreeResult>(state, mrv::BubbleTreeOptions{}, [](auto& t, auto& op, auto& r) { mrv::bubbleTree(t, op, r); });
}

void BM_ImprovedWalker(benchmark::State& state) {
  timeLayout<mrv::ImprovedWalkerResult>(state, mrv::ImprovedWalkerOptions{}, [](auto& t, auto& op, auto& r) { mrv::improvedWalker(t, op, r); });
}

void BM_TreeRadial(benchmark::State& state) {
  timeLayout<mrv::TreeRadialResult>(state, mrv::TreeRadialOptions{}, [](auto& t, auto& op, auto& r) { mrv::treeRadial(t, op, r); });
}

// Starts without an arrow because the registrations below write it. Three sizes times two reuse
// modes give six runs per layout.
#define LEAF_SIZES                                                    \
  ArgsProduct({{10000, 100000, 1000000}, {0, 1}})                     \
      ->ArgNames({"leaves", "reuse"})                                 \
      ->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SquarifiedTreeMap)->LEAF_SIZES;
BENCHMARK(BM_SunBurst)->LEAF_SIZES;
BENCHMARK(BM_SunBurstPartitionOnly)->LEAF_SIZES;
BENCHMARK(BM_BubbleTree)->LEAF_SIZES;
BENCHMARK(BM_ImprovedWalker)->LEAF_SIZES;
BENCHMARK(BM_TreeRadial)->LEAF_SIZES;

}  // namespace

BENCHMARK_MAIN();
