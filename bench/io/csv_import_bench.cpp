// CSV import from files: a wide table (100,000 columns, two rows, 1.1 MB)
// and tall ones (n nodes with columns id,a,b,m and n edges), through
// importCsv as the application calls it, and the plain libcsv reader alone on
// the tall node table for comparison. "peak_MB" is the process's peak
// resident memory so far: run one case at a time for its own figure.
//
//   build/bin/bench_csv_import
//   build/bin/bench_csv_import --benchmark_filter=Wide
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "core/Graph.h"
#include "io/CsvImport.h"
#include "io/CsvTable.h"
#include "io/ImportError.h"

namespace {

using namespace mrv;

double peakMegabytes() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

// Files written once per process into the temporary folder, removed at exit.
struct TableFiles {
  std::string nodes, edges;
  ~TableFiles() {
    std::remove(nodes.c_str());
    if (!edges.empty()) std::remove(edges.c_str());
  }
};

std::string temporaryPath(const std::string& name) {
  return "/tmp/mrv-bench-" + std::to_string(getpid()) + "-" + name;
}

const TableFiles& wideTable() {
  static TableFiles files = [] {
    TableFiles f;
    f.nodes = temporaryPath("wide.csv");
    std::ofstream out(f.nodes);
    constexpr int Columns = 100000;
    for (int c = 0; c < Columns; ++c) out << (c ? "," : "") << "c" << c;
    for (int r = 0; r < 2; ++r) {
      out << "\n";
      for (int c = 0; c < Columns; ++c) out << (c ? "," : "") << (c * 7 + r) % 10;
    }
    out << "\n";
    return f;
  }();
  return files;
}

// The tables of bench/job: a among 40 values, b among 1,000, m from 1 to 1,100.
const TableFiles& tallTable(int nodes) {
  static std::map<int, std::unique_ptr<TableFiles>> made;
  auto& files = made[nodes];
  if (files) return *files;
  files = std::make_unique<TableFiles>();
  files->nodes = temporaryPath("nodes-" + std::to_string(nodes) + ".csv");
  files->edges = temporaryPath("edges-" + std::to_string(nodes) + ".csv");
  std::mt19937 random(15);
  std::uniform_real_distribution<double> unit(0, 1);
  std::ofstream out(files->nodes), links(files->edges);
  out << "id,a,b,m\n";
  for (int i = 0; i < nodes; ++i)
    out << i << ",a" << random() % 40 << ",b" << random() % 1000 << "," << std::exp(7 * unit(random)) << "\n";
  links << "source,target\n";
  for (int i = 0; i < nodes; ++i) links << random() % nodes << "," << random() % nodes << "\n";
  return *files;
}

void importOnce(benchmark::State& state, const TableFiles& files) {
  for (auto _ : state) {
    ImportError error;
    std::unique_ptr<Graph> graph(importCsv(files.nodes, files.edges, error));
    if (!graph) state.SkipWithError(error.toString().c_str());
    benchmark::DoNotOptimize(graph.get());
  }
  state.counters["peak_MB"] = peakMegabytes();
}

void Wide(benchmark::State& state) { importOnce(state, wideTable()); }
BENCHMARK(Wide)->Unit(benchmark::kMillisecond)->UseRealTime();

void Tall(benchmark::State& state) { importOnce(state, tallTable(int(state.range(0)))); }
BENCHMARK(Tall)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void TallNodesPlainReader(benchmark::State& state) {
  const TableFiles& files = tallTable(int(state.range(0)));
  std::ifstream in(files.nodes);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    CsvTable table;
    ImportError error;
    if (!readCsvTable(bytes, table, error)) state.SkipWithError(error.toString().c_str());
    benchmark::DoNotOptimize(table.rows.data());
  }
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(TallNodesPlainReader)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
