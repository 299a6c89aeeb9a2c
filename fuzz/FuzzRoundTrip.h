// What every reader's fuzz target checks of a graph it read: it exports as
// GraphML and reads back with the same structure.
#pragma once

#include <memory>
#include <string>

#include "core/Graph.h"
#include "io/GraphMLExport.h"
#include "io/GraphMLImport.h"

inline void checkImported(const std::unique_ptr<mrv::Graph>& graph, const mrv::ImportError& error) {
  if (!graph) {
    if (error.message.empty()) __builtin_trap();  // a failure must say why
    return;
  }
  const std::string exported = mrv::exportGraphMLToString(graph.get());
  mrv::ImportError again;
  std::unique_ptr<mrv::Graph> back(mrv::importGraphMLFromBytes(exported, "exported.graphml", again));
  // Text that XML cannot carry (control characters) may fail to read back;
  // structure must come back whenever it reads.
  if (back && (back->numberOfNodes() != graph->numberOfNodes() || back->numberOfEdges() != graph->numberOfEdges() ||
               back->numberOfDescendantGraphs() != graph->numberOfDescendantGraphs()))
    __builtin_trap();
}
