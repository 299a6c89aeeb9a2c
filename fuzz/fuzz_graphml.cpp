// Any bytes as a GraphML file: a graph or an error, never a crash or a leak;
// what imports also exports and imports again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Graph.h"
#include "io/GraphMLExport.h"
#include "io/GraphMLImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  mrv::ImportError error;
  std::unique_ptr<mrv::Graph> graph(mrv::importGraphMLFromBytes(bytes, "fuzz.graphml", error));
  if (!graph) {
    if (error.message.empty()) __builtin_trap();  // a failure must say why
    return 0;
  }
  const std::string exported = mrv::exportGraphMLToString(graph.get());
  std::unique_ptr<mrv::Graph> again(mrv::importGraphMLFromBytes(exported, "exported.graphml", error));
  // Text that XML cannot carry (control characters) may fail to read back;
  // structure must come back whenever it reads.
  if (again && (again->numberOfNodes() != graph->numberOfNodes() ||
                again->numberOfEdges() != graph->numberOfEdges() ||
                again->numberOfDescendantGraphs() != graph->numberOfDescendantGraphs()))
    __builtin_trap();
  return 0;
}
