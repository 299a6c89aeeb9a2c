// What the view's tree builders do to the host once the copy is made: put
// every copied node into the tree subgraph as a leaf under a group node, in
// groups of a few thousand nodes with scattered ids, then remove the created
// edges from every graph. Input: a root graph of N nodes and N random edges
// with a clone subgraph, as the view's working graph has.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "core/Graph.h"

namespace {

using namespace mrv;

constexpr unsigned int GroupSize = 3000;

struct Working {
  std::unique_ptr<Graph> root{newGraph()};
  Graph* tree = nullptr;
  std::vector<node> shuffled;
  explicit Working(unsigned int count) {
    std::mt19937 random(7);
    std::vector<node> nodes;
    root->addNodes(count, &nodes);
    std::uniform_int_distribution<uint32_t> any(0, count - 1);
    std::vector<std::pair<node, node>> ends(count);
    for (auto& e : ends) e = {node(any(random)), node(any(random))};
    root->addEdges(ends);
    root->addCloneSubGraph("unnamed", false, false);
    tree = root->addSubGraph(nullptr, "unnamed");
    shuffled = nodes;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
  }
};

// The leaves of one group and their edges from the group's node.
void addGroup(Graph* tree, node parent, const std::vector<node>& leaves) {
  tree->addNodes(leaves);
  std::vector<std::pair<node, node>> links;
  links.reserve(leaves.size());
  for (node leaf : leaves) links.emplace_back(parent, leaf);
  tree->addEdges(links);
}

void buildLeaves(Working& w) {
  w.tree->reserveMembership(static_cast<unsigned int>(w.shuffled.size()),
                            static_cast<unsigned int>(w.shuffled.size()));
  const node top = w.tree->addNode();
  for (size_t begin = 0; begin < w.shuffled.size(); begin += GroupSize) {
    const size_t end = std::min(w.shuffled.size(), begin + GroupSize);
    const node group = w.tree->addNode();
    w.tree->addEdge(top, group);
    addGroup(w.tree, group, std::vector<node>(w.shuffled.begin() + begin, w.shuffled.begin() + end));
  }
}

void BM_AddLeaves(benchmark::State& state) {
  const auto count = static_cast<unsigned int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Working w(count);
    state.ResumeTiming();
    buildLeaves(w);
    benchmark::DoNotOptimize(w.tree);
    state.PauseTiming();
    w.root.reset();
    state.ResumeTiming();
  }
}

void BM_RemoveCreatedEdges(benchmark::State& state) {
  const auto count = static_cast<unsigned int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Working w(count);
    buildLeaves(w);
    const std::vector<edge> created = w.tree->edges();
    state.ResumeTiming();
    w.tree->delEdges(created, true);
    benchmark::DoNotOptimize(w.tree);
    state.PauseTiming();
    w.root.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_AddLeaves)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RemoveCreatedEdges)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
