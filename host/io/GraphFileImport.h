// Import of a graph file of any supported format, chosen by its extension.
#pragma once

#include <string>

#include "io/ImportError.h"

namespace mrv {

class Graph;

// ".graphml" or ".xml": GraphML; ".csv": a CSV node table; ".json":
// node-link JSON (case does not matter). Null with `error` for another
// extension or a file that does not import.
Graph* importGraphFile(const std::string& path, ImportError& error);

}  // namespace mrv
