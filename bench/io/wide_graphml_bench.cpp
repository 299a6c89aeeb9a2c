// Import of a wide GraphML file: many keys, few nodes. Each key becomes a
// property of the graph, so the import is linear only when a property is
// found by its name in constant time.
//
// The file: KEYS node keys (a third double, a third int, a third string),
// Nodes nodes, each with a value for every key, and a path of edges.
//
//   bench_wide_graphml                       time the import in process
//   bench_wide_graphml write FILE [KEYS]     write the file (default 50000
//                                            keys) for a whole-program run
//
// Besides the time, the process's peak resident memory after the runs is
// reported (counter peak_rss_MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "core/Graph.h"
#include "io/GraphMLImport.h"

namespace {

constexpr int Nodes = 3;

const char* keyType(int k) {
  static const char* const types[] = {"double", "int", "string"};
  return types[k % 3];
}

std::string value(int k, int n) {
  if (k % 3 == 2) return "text " + std::to_string(k + n);
  return std::to_string(k * 7 + n);
}

std::string wideGraphML(int keys) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n";
  for (int k = 0; k < keys; ++k)
    out += "  <key id=\"k" + std::to_string(k) + "\" for=\"node\" attr.name=\"column " + std::to_string(k) +
           "\" attr.type=\"" + keyType(k) + "\"/>\n";
  out += "  <graph id=\"wide\" edgedefault=\"directed\">\n";
  for (int n = 0; n < Nodes; ++n) {
    out += "    <node id=\"n" + std::to_string(n) + "\">";
    for (int k = 0; k < keys; ++k)
      out += "<data key=\"k" + std::to_string(k) + "\">" + value(k, n) + "</data>";
    out += "</node>\n";
  }
  for (int n = 1; n < Nodes; ++n)
    out += "    <edge source=\"n" + std::to_string(n - 1) + "\" target=\"n" + std::to_string(n) + "\"/>\n";
  out += "  </graph>\n</graphml>\n";
  return out;
}

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void ImportWideGraphML(benchmark::State& state) {
  const std::string bytes = wideGraphML(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    mrv::ImportError error;
    std::unique_ptr<mrv::Graph> graph(mrv::importGraphMLFromBytes(bytes, "wide.graphml", error));
    if (!graph) {
      state.SkipWithError(error.toString().c_str());
      return;
    }
    benchmark::DoNotOptimize(graph.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(ImportWideGraphML)->Arg(5000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

int writeFile(int argc, char** argv) {
  const int keys = argc > 3 ? std::atoi(argv[3]) : 50000;
  std::ofstream out(argv[2], std::ios::binary);
  out << wideGraphML(keys);
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "write") == 0) return writeFile(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
