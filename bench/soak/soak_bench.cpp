// A long session: the "Hierarchy explorer" open on a graph of 100,000 nodes
// while the user recolours nodes, 1,000 times. Each edit of the input graph's
// "viewColor" is delivered to the view as one batch and so runs one whole
// reload. The resident memory is read after every 100 reloads; a session
// that leaks or fragments shows up as a rising column. The figure that
// matters is "growth_%": the last reading against the one after the first
// 100 reloads, which must stay within 5%. Beside it, the bytes the program
// holds from malloc tell a leak (rising) from the allocator keeping pages.
//
// Input (seeded): a random tree of 100,000 nodes, each hung under a
// uniformly drawn earlier one, with a "continent" (8 values) and "country"
// (400 values) string property and a "population" measure.
//
// Exit status 1 when any run grew by more than 5%.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QList>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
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

constexpr unsigned int nodeCount = 100000;
constexpr int reloadCount = 1000;
constexpr int readingEvery = 100;
constexpr double allowedGrowthPercent = 5.0;

// Swallows the view's progress lines, counting the reloads among them.
class ReloadCountingSink : public std::streambuf {
 public:
  size_t reloads = 0;

 protected:
  int overflow(int c) override {
    if (c == '\n') {
      reloads += line_ == "void mrv::Hierarchical::initTree(bool)[END]";
      line_.clear();
    } else if (c != traits_type::eof() && line_.size() < 64) {
      line_.push_back(static_cast<char>(c));
    }
    return traits_type::not_eof(c);
  }

 private:
  std::string line_;
};

double residentMegabytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the program holds from malloc, whatever the allocator keeps mapped:
// flat here and rising resident memory means fragmentation, not a leak.
double heapInUseMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);  // chunks + mmapped blocks
}

Graph* randomTree() {
  std::mt19937 random(7);
  Graph* g = newGraph();
  g->addNodes(nodeCount);
  const std::vector<node>& n = g->nodes();
  for (unsigned int i = 1; i < nodeCount; ++i)
    g->addEdge(n[std::uniform_int_distribution<unsigned int>(0, i - 1)(random)], n[i]);
  StringProperty* continent = g->getProperty<StringProperty>("continent");
  StringProperty* country = g->getProperty<StringProperty>("country");
  DoubleProperty* population = g->getProperty<DoubleProperty>("population");
  std::uniform_int_distribution<int> countries(0, 399);
  std::uniform_real_distribution<double> people(1, 1000);
  for (node v : g->nodes()) {
    const int c = countries(random);
    continent->setNodeValue(v, "continent " + std::to_string(c % 8));
    country->setNodeValue(v, "country " + std::to_string(c));
    population->setNodeValue(v, people(random));
  }
  return g;
}

// Grouped on the two properties the generated graphs carry, sized by their
// measure.
DataSet stateFor(int hierarchyType, const std::string& layout) {
  return test::stateOf({hierarchyType, layout, {"continent", "country"}, false, "population"});
}

// The view and the panel it handed out, deleted as the host closes a view.
// QWidget must be a complete type here: a panel deleted through an incomplete
// one is freed without its destructor, stays in the application's widget set,
// and the application's destructor then reads freed memory.
void closeView(View* view) {
  static_assert(sizeof(QWidget) > 0, "panels are deleted through their destructor");
  const QList<QWidget*> panels = view->configurationWidgets();
  delete view;
  qDeleteAll(panels);
}

std::ostream* console = nullptr;
bool anyRunGrew = false;

void soak(benchmark::State& state, const std::string& name, int hierarchyType, const std::string& layout) {
  ReloadCountingSink sink;
  std::streambuf* previous = std::cout.rdbuf(&sink);
  std::unique_ptr<Graph> input(randomTree());
  View* view = PluginLister::getPluginObject<View>("Hierarchy explorer");
  if (view == nullptr) {
    std::cout.rdbuf(previous);
    state.SkipWithError("the view plugin is not loaded");
    return;
  }
  view->setupUi();
  view->setGraph(input.get());
  view->setState(stateFor(hierarchyType, layout));
  ColorProperty* color = input->getProperty<ColorProperty>("viewColor");
  const std::vector<node>& nodes = input->nodes();

  std::vector<double> readings;
  std::vector<double> heap;
  size_t reloads = 0;
  double seconds = 0;
  for (auto _ : state) {
    const size_t before = sink.reloads;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= reloadCount; ++i) {
      color->setNodeValue(nodes[(static_cast<size_t>(i) * 7919) % nodes.size()],
                          Color(static_cast<unsigned char>(i), 100, 200, 255));
      if (i % readingEvery == 0) {
        readings.push_back(residentMegabytes());
        heap.push_back(heapInUseMegabytes());
      }
    }
    reloads = sink.reloads - before;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::cout.rdbuf(previous);

  closeView(view);

  const double growth = readings.empty() ? 0 : 100.0 * (readings.back() - readings.front()) / readings.front();
  if (growth > allowedGrowthPercent) anyRunGrew = true;
  *console << "  " << name << ": " << reloads << " reloads; resident MB after each " << readingEvery << ":";
  for (double mb : readings) *console << " " << std::fixed << std::setprecision(1) << mb;
  *console << "; growth " << std::setprecision(2) << growth << "%\n";
  *console << "  " << name << ": heap in use MB after each " << readingEvery << ":";
  for (double mb : heap) *console << " " << std::fixed << std::setprecision(1) << mb;
  *console << "\n";
  state.counters["reloads"] = static_cast<double>(reloads);
  state.counters["rss_first_MB"] = readings.empty() ? 0 : readings.front();
  state.counters["rss_last_MB"] = readings.empty() ? 0 : readings.back();
  state.counters["growth_%"] = growth;
  state.counters["heap_last_MB"] = heap.empty() ? 0 : heap.back();
  state.counters["ms_per_reload"] = reloads == 0 ? 0 : 1000.0 * seconds / static_cast<double>(reloads);
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmark takes its own flags out of argv, which Qt must then see
  // unchanged for the application's whole life.
  benchmark::Initialize(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  mrv::bench::loadPlugins();

  std::ostream out(std::cout.rdbuf());
  console = &out;
  struct Run {
    const char* name;
    int hierarchyType;
    const char* layout;
  };
  for (const Run& run : {Run{"soak/attributes/Squarified Tree Map", 0, "Squarified Tree Map"},
                         Run{"soak/relation/Improved Walker", 2, "Improved Walker"}})
    benchmark::RegisterBenchmark(run.name, soak, std::string(run.name), run.hierarchyType, std::string(run.layout))
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  benchmark::ConsoleReporter reporter;
  reporter.SetOutputStream(&out);
  reporter.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return anyRunGrew ? 1 : 0;
}
