// What the Hierarchy explorer view does to its input graph at every reload:
// a structural copy into a fresh root graph with the four id maps, a clone
// subgraph and an empty subgraph, then the value text of a double property
// for every node. Input: 1,000,000 nodes and 2,000,000 edges.
//
// Besides the times, the program reports the heap bytes the copied structure
// takes (root graph, clone and empty subgraph) per element, and those of the
// four maps, measured with mallinfo2.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <random>
#include <string>

#include "core/Graph.h"
#include "core/GraphCopy.h"
#include "core/MutableContainer.h"
#include "core/Properties.h"

namespace {

using namespace mrv;

constexpr unsigned int NodeCount = 1000000;
constexpr unsigned int EdgeCount = 2000000;

// Two edge patterns: "local" joins each node to nodes a few ids away, as the
// order of a file written from a tree or a clustered data set does; "random"
// joins uniformly random nodes, the worst case for the memory caches.
enum Shape : int64_t { Local = 0, Random = 1 };

struct Input {
  std::unique_ptr<Graph> graph{newGraph()};
  DoubleProperty* weight = nullptr;
  explicit Input(Shape shape) {
    std::mt19937 random(20240601);
    std::uniform_int_distribution<uint32_t> anyNode(0, NodeCount - 1);
    std::uniform_int_distribution<uint32_t> nearby(1, 64);
    std::uniform_real_distribution<double> anyWeight(0.0, 1000.0);
    graph->addNodes(NodeCount);
    graph->reserveEdges(EdgeCount);
    for (unsigned int i = 0; i < EdgeCount; ++i) {
      if (shape == Local) {
        const uint32_t s = i / 2;
        graph->addEdge(node(s), node((s + nearby(random)) % NodeCount));
      } else {
        graph->addEdge(node(anyNode(random)), node(anyNode(random)));
      }
    }
    weight = graph->getLocalProperty<DoubleProperty>("weight");
    for (node n : graph->nodes()) weight->setNodeValue(n, anyWeight(random));
  }
};

const Input& input(int64_t shape) {
  static std::unique_ptr<Input> inputs[2];
  if (!inputs[shape]) inputs[shape] = std::make_unique<Input>(static_cast<Shape>(shape));
  return *inputs[shape];
}

struct Maps {
  MutableContainer<node> inputToWorkingNode, workingToInputNode;
  MutableContainer<edge> inputToWorkingEdge, workingToInputEdge;
  void reset() {
    inputToWorkingNode.setAll(node());
    workingToInputNode.setAll(node());
    inputToWorkingEdge.setAll(edge());
    workingToInputEdge.setAll(edge());
  }
};

struct Working {
  std::unique_ptr<Graph> graph;
  Graph* clone = nullptr;
  Graph* tree = nullptr;
};

// The copy the way the view makes it (the host's structural copy with the
// four maps), then the two subgraphs.
void copyStructure(const Graph& from, Working& to, Maps* maps) {
  to.graph.reset(newGraph());
  Graph* g = to.graph.get();
  Maps unused;
  Maps& filled = maps != nullptr ? *maps : unused;
  copyGraphStructure(from, *g,
                     CopyMaps{filled.inputToWorkingNode, filled.workingToInputNode, filled.inputToWorkingEdge,
                              filled.workingToInputEdge});
  to.clone = g->addCloneSubGraph("unnamed", false, false);
  to.tree = g->addSubGraph(nullptr, "unnamed");
}

size_t readValueTexts(const Graph& g, const DoubleProperty& p) {
  size_t length = 0;
  for (node n : iterate(g.getNodes())) length += p.getNodeStringValue(n).size();
  return length;
}

size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

void reportMemory(benchmark::State& state, const Input& in) {
  const double elements = static_cast<double>(NodeCount) + EdgeCount;
  Working working;
  size_t before = heapInUse();
  copyStructure(*in.graph, working, nullptr);
  size_t structure = heapInUse() - before;
  Maps maps;
  maps.reset();
  before = heapInUse();
  for (node n : in.graph->nodes()) {
    maps.inputToWorkingNode.set(n.id, n);
    maps.workingToInputNode.set(n.id, n);
  }
  for (edge e : in.graph->edges()) {
    maps.inputToWorkingEdge.set(e.id, e);
    maps.workingToInputEdge.set(e.id, e);
  }
  size_t mapBytes = heapInUse() - before;
  state.counters["structure_bytes_per_element"] = static_cast<double>(structure) / elements;
  state.counters["map_bytes_per_element"] = static_cast<double>(mapBytes) / elements;
}

// Structure, maps and both subgraphs, as one reload makes them. Deleting the
// previous working graph is timed too: the view does it at every reload.
void BM_CopyWithMaps(benchmark::State& state) {
  const Input& in = input(state.range(0));
  Working working;
  Maps maps;
  for (auto _ : state) {
    working.graph.reset();
    maps.reset();
    copyStructure(*in.graph, working, &maps);
    benchmark::DoNotOptimize(working.tree);
  }
  reportMemory(state, in);
  state.counters["nodes"] = NodeCount;
  state.counters["edges"] = EdgeCount;
}
BENCHMARK(BM_CopyWithMaps)->ArgName("random")->Arg(Local)->Arg(Random)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ValueTexts(benchmark::State& state) {
  const Input& in = input(state.range(0));
  size_t length = 0;
  for (auto _ : state) {
    length = readValueTexts(*in.graph, *in.weight);
    benchmark::DoNotOptimize(length);
  }
  state.counters["text_bytes"] = static_cast<double>(length);
}
BENCHMARK(BM_ValueTexts)->ArgName("random")->Arg(Local)->Unit(benchmark::kMillisecond)->Iterations(5);

// Everything the reload does with the input graph here, end to end.
void BM_WholeReloadCopy(benchmark::State& state) {
  const Input& in = input(state.range(0));
  Working working;
  Maps maps;
  for (auto _ : state) {
    working.graph.reset();
    maps.reset();
    copyStructure(*in.graph, working, &maps);
    size_t length = 0;
    for (node n : iterate(in.graph->getNodes())) length += in.weight->getNodeStringValue(n).size();
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_WholeReloadCopy)->ArgName("random")->Arg(Local)->Arg(Random)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
