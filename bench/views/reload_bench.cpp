// The whole reload of the "Hierarchy explorer" view on generated graphs of
// 10,000, 100,000 and 1,000,000 nodes, for each way of deriving the tree,
// with the "Squarified Tree Map" and "Improved Walker" layouts.
//
// Inputs (seeded, so every run sees the same graphs):
//   - for "use attributes" and "use graph hierarchy": n nodes and n random
//     edges, two string properties (continent: 8 values, country: 400
//     values), a double measure, and 10 subgraphs of 10 subgraphs each that
//     split the nodes;
//   - for "use graph relation": a random tree of n nodes (n - 1 edges), each
//     node hung under a uniformly drawn earlier one, with the same properties.
// The view's progress lines are silenced.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/DataSet.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"
#include "gui/View.h"
#include "ViewBenchSetup.h"
#include "support/ViewSettings.h"

namespace {

using namespace mrv;

using bench::DiscardBuffer;

void decorate(Graph* g, std::mt19937& random) {
  StringProperty* continent = g->getProperty<StringProperty>("continent");
  StringProperty* country = g->getProperty<StringProperty>("country");
  DoubleProperty* population = g->getProperty<DoubleProperty>("population");
  std::uniform_int_distribution<int> countries(0, 399);
  std::uniform_real_distribution<double> people(1, 1000);
  for (node n : g->nodes()) {
    const int c = countries(random);
    continent->setNodeValue(n, "continent " + std::to_string(c % 8));
    country->setNodeValue(n, "country " + std::to_string(c));
    population->setNodeValue(n, people(random));
  }
  // Ten regions of ten parts each; every node in one part.
  std::vector<Graph*> parts;
  for (int r = 0; r < 10; ++r) {
    Graph* region = g->addSubGraph("region " + std::to_string(r));
    for (int p = 0; p < 10; ++p) parts.push_back(region->addSubGraph("part " + std::to_string(p)));
  }
  std::uniform_int_distribution<size_t> part(0, parts.size() - 1);
  for (node n : g->nodes()) parts[part(random)]->addNode(n);
}

Graph* randomGraph(unsigned int count, bool tree) {
  std::mt19937 random(count + (tree ? 1 : 0));
  Graph* g = newGraph();
  g->addNodes(count);
  const std::vector<node>& n = g->nodes();
  if (tree) {
    for (unsigned int i = 1; i < count; ++i)
      g->addEdge(n[std::uniform_int_distribution<unsigned int>(0, i - 1)(random)], n[i]);
  } else {
    std::uniform_int_distribution<unsigned int> any(0, count - 1);
    for (unsigned int i = 0; i < count; ++i) g->addEdge(n[any(random)], n[any(random)]);
  }
  decorate(g, random);
  return g;
}

// Grouped on the two properties the generated graphs carry, sized by their
// measure.
DataSet stateFor(int hierarchyType, const std::string& layout) {
  return test::stateOf({hierarchyType, layout, {"continent", "country"}, false, "population"});
}

// The graphs of one size at a time: a million-node pair is large.
struct Inputs {
  unsigned int count = 0;
  std::unique_ptr<Graph> graph;
  std::unique_ptr<Graph> tree;
  Graph* get(unsigned int n, bool wantTree) {
    if (n != count) {
      graph.reset();
      tree.reset();
      graph.reset(randomGraph(n, false));
      tree.reset(randomGraph(n, true));
      count = n;
    }
    return wantTree ? tree.get() : graph.get();
  }
};

Inputs& inputs() {
  static Inputs i;
  return i;
}

void reload(benchmark::State& state, int hierarchyType, std::string layout) {
  const unsigned int count = static_cast<unsigned int>(state.range(0));
  Graph* input = inputs().get(count, hierarchyType == 2);
  View* view = PluginLister::getPluginObject<View>("Hierarchy explorer");
  if (view == nullptr) {
    state.SkipWithError("the view plugin is not loaded");
    return;
  }
  view->setupUi();
  view->setGraph(input);
  view->setState(stateFor(hierarchyType, layout));
  for (auto _ : state) QMetaObject::invokeMethod(view, "reload");
  state.counters["nodes"] = count;
  QList<QWidget*> panels = view->configurationWidgets();
  delete view;
  qDeleteAll(panels);
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmark takes its own flags out of argv, which Qt must then see
  // unchanged for the application's whole life.
  benchmark::Initialize(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  mrv::bench::loadPlugins();

  DiscardBuffer discard;
  std::streambuf* console = std::cout.rdbuf(&discard);
  const char* types[] = {"attributes", "hierarchy", "relation"};
  for (unsigned int count : {10000u, 100000u, 1000000u})
    for (int type = 0; type < 3; ++type)
      for (const char* layout : {"Squarified Tree Map", "Improved Walker"}) {
        const std::string name = std::string("reload/") + types[type] + "/" + layout;
        benchmark::RegisterBenchmark(name.c_str(), reload, type, std::string(layout))
            ->Arg(count)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(count >= 1000000 ? 3 : 10);
      }
  // The report goes to the console, the view's lines do not.
  benchmark::ConsoleReporter reporter;
  reporter.SetOutputStream(new std::ostream(console));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::cout.rdbuf(console);
  benchmark::Shutdown();
  return 0;
}
