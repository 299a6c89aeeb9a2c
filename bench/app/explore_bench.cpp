// The window's own work on a large picture, the view built as the window
// builds it: n nodes grouped by continent (8 values) and country (400),
// weighted by a double, labelled "node i", laid out as a squarified tree map
// in a 1200 x 900 scene.
//   pick/indexed        the element under a random pixel, through the
//                       picture's node index (what hover and click use)
//   pick/projected      the same answer from the renderer's own path, which
//                       projects and orders every node for each pick
//   pick/index_build    building that index, once per picture
//   search/index_build  the first search of a picture: value and label indexes
//   search/<needle>     a keystroke of the find field once they are built
//   frame/plain, frame/searching  one 1200 x 900 frame, without and with a
//                       search's matches shown and the rest dimmed
//   edit_reload         a value of the measure edited in the node table, and
//                       the view's reload that follows
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_explore [--nodes=N] [--benchmark_filter=pick]
// --nodes sets the picture's size (1000000 by default; edit_reload also runs
// at 100000).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QUndoStack>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BusyIndicator.h"
#include "GraphEdits.h"
#include "GraphSearch.h"
#include "Picture.h"
#include "ViewReloader.h"
#include "core/DataSet.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"
#include "gui/GlMainView.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"
#include "ogl/NodePickIndex.h"
#include "ViewBenchSetup.h"
#include "support/ViewSettings.h"

namespace {

using namespace mrv;

constexpr int Width = 1200, Height = 900;

using bench::DiscardBuffer;

Graph* generated(unsigned count) {
  std::mt19937 random(count);
  Graph* g = newGraph();
  g->addNodes(count);
  auto* continent = g->getProperty<StringProperty>("continent");
  auto* country = g->getProperty<StringProperty>("country");
  auto* population = g->getProperty<DoubleProperty>("population");
  auto* label = g->getProperty<StringProperty>("viewLabel");
  std::uniform_int_distribution<int> countries(0, 399);
  std::uniform_real_distribution<double> people(1, 1000);
  unsigned i = 0;
  for (node n : g->nodes()) {
    const int c = countries(random);
    continent->setNodeValue(n, "continent " + std::to_string(c % 8));
    country->setNodeValue(n, "country " + std::to_string(c));
    population->setNodeValue(n, std::floor(people(random)));
    label->setNodeValue(n, "node " + std::to_string(i++));
  }
  return g;
}

// One picture of one size at a time, built as the window builds it.
struct Window {
  unsigned count = 0;
  std::unique_ptr<GlMainView> view;
  std::unique_ptr<Picture> picture;
  std::unique_ptr<BusyIndicator> busy;
  std::unique_ptr<ViewReloader> reloader;
  std::unique_ptr<QUndoStack> undo;
  std::unique_ptr<GraphEdits> edits;
  std::unique_ptr<GraphSearch> search;

  GlMainWidget* scene() const { return view->getGlMainWidget(); }

  void open(unsigned n) {
    if (n == count) return;
    close();
    Graph* graph = generated(n);
    view.reset(dynamic_cast<GlMainView*>(PluginLister::getPluginObject<View>("Hierarchy explorer")));
    view->setupUi();
    scene()->resize(Width, Height);
    picture = std::make_unique<Picture>(view.get(), graph);
    busy = std::make_unique<BusyIndicator>();
    reloader = std::make_unique<ViewReloader>(view.get(), picture.get(), busy.get(), nullptr);
    undo = std::make_unique<QUndoStack>();
    edits = std::make_unique<GraphEdits>(picture.get(), reloader.get(), undo.get(), nullptr);
    search = std::make_unique<GraphSearch>(picture.get(), nullptr);
    const DataSet state = test::stateOf({0, "Squarified Tree Map", {"continent", "country"}, false, "population"});
    reloader->showGraph(graph, &state);
    view->centerView(false);
    count = n;
  }
  void close() {
    if (!view) return;
    QList<QWidget*> panels = view->configurationWidgets();
    search.reset();
    edits.reset();
    undo.reset();
    reloader.reset();
    view.reset();
    qDeleteAll(panels);
    picture.reset();
    busy.reset();
    count = 0;
  }
};

Window& window() {
  static Window w;
  return w;
}

std::vector<QPoint> randomPixels() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(0, Width - 1), y(0, Height - 1);
  std::vector<QPoint> pixels(256);
  for (QPoint& p : pixels) p = QPoint(x(random), y(random));
  return pixels;
}

void pickIndexed(benchmark::State& state) {
  window().open(unsigned(state.range(0)));
  const std::vector<QPoint> pixels = randomPixels();
  node n;
  edge e;
  window().scene()->pickNodesEdges(0, 0, n, e);  // builds the index
  size_t k = 0, hits = 0;
  for (auto _ : state) {
    const QPoint& p = pixels[k++ % pixels.size()];
    hits += window().scene()->pickNodesEdges(p.x(), p.y(), n, e);
  }
  state.counters["hit_share"] = double(hits) / double(k);
}

void pickProjected(benchmark::State& state) {
  window().open(unsigned(state.range(0)));
  const std::vector<QPoint> pixels = randomPixels();
  GlGraphComposite* composite = window().scene()->getScene()->getGlGraphComposite();
  Camera camera = window().scene()->getScene()->getCamera();
  camera.setViewport(Width, Height);
  size_t k = 0;
  node n;
  edge e;
  for (auto _ : state) {
    const QPoint& p = pixels[k++ % pixels.size()];
    composite->pick(camera, p.x() + 0.5, p.y() + 0.5, n, e);
  }
}

void pickIndexBuild(benchmark::State& state) {
  window().open(unsigned(state.range(0)));
  NodePickIndex index;
  for (auto _ : state) index.build(*window().picture->drawnGraph());
  state.counters["nodes"] = double(index.size());
}

void searchIndexBuild(benchmark::State& state) {
  window().open(unsigned(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    window().search = std::make_unique<GraphSearch>(window().picture.get(), nullptr);
    state.ResumeTiming();
    benchmark::DoNotOptimize(window().search->drawnNodesMatching("q"));
  }
}

void searchFor(benchmark::State& state, std::string needle) {
  window().open(unsigned(state.range(0)));
  window().search->drawnNodesMatching("q");  // the indexes, built once per picture
  size_t found = 0;
  for (auto _ : state) found = window().search->drawnNodesMatching(needle).size();
  state.counters["matches"] = double(found);
}

void frame(benchmark::State& state, bool searching) {
  window().open(unsigned(state.range(0)));
  SceneEmphasis emphasis;
  if (searching) {
    emphasis.searching = true;
    emphasis.matches = window().search->drawnNodesMatching("country 12");
    emphasis.current = emphasis.matches.empty() ? node() : emphasis.matches.front();
  }
  window().scene()->setEmphasis(emphasis);
  for (auto _ : state) benchmark::DoNotOptimize(window().scene()->createPicture(Width, Height));
  window().scene()->setEmphasis({});
}

void editReload(benchmark::State& state) {
  window().open(unsigned(state.range(0)));
  Graph* input = window().picture->inputGraph();
  int value = 1;
  for (auto _ : state) window().edits->write(input->nodes()[17], "population", std::to_string(value++));
  state.counters["reloads"] = double(window().picture->generation());
}

}  // namespace

// Takes --nodes=N out of the arguments.
long nodesAsked(int& argc, char** argv, long fallback) {
  long nodes = fallback;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--nodes=", 0) == 0)
      nodes = std::stol(a.substr(8));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  return nodes;
}

int main(int argc, char** argv) {
  const long million = nodesAsked(argc, argv, 1000000);
  benchmark::Initialize(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  mrv::bench::loadPlugins();

  DiscardBuffer discard;
  std::streambuf* console = std::cout.rdbuf(&discard);
  benchmark::RegisterBenchmark("pick/indexed", pickIndexed)->Arg(million)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("pick/projected", pickProjected)->Arg(million)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("pick/index_build", pickIndexBuild)->Arg(million)->Unit(benchmark::kMillisecond)->Iterations(5);
  benchmark::RegisterBenchmark("search/index_build", searchIndexBuild)->Arg(million)->Unit(benchmark::kMillisecond)->Iterations(3);
  for (const char* needle : {"country 12", "continent 3", "node 99999", "e", "zebra"})
    benchmark::RegisterBenchmark((std::string("search/") + needle).c_str(), searchFor, std::string(needle))
        ->Arg(million)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("frame/plain", frame, false)->Arg(million)->Unit(benchmark::kMillisecond)->Iterations(5);
  benchmark::RegisterBenchmark("frame/searching", frame, true)->Arg(million)->Unit(benchmark::kMillisecond)->Iterations(5);
  for (long n : {100000L, million})
    if (n <= million)
    benchmark::RegisterBenchmark("edit_reload", editReload)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(5);
  benchmark::ConsoleReporter reporter;
  reporter.SetOutputStream(new std::ostream(console));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::cout.rdbuf(console);
  window().close();
  benchmark::Shutdown();
  return 0;
}
