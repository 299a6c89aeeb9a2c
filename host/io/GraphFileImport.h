// Import of a graph file of any supported format, gzip-compressed or not:
// the format is taken from the file's content where it says, else from its
// extension (GraphFormat.h).
#pragma once

#include <string>

#include "io/ImportError.h"

namespace mrv {

class Graph;

// Null with `error` for a file that does not import, or one whose format
// neither its content nor its name tells.
Graph* importGraphFile(const std::string& path, ImportError& error);

// The same on the file's bytes (already inflated); `fileName` names the file
// in messages and gives the extension to fall back on.
Graph* importGraphFileFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error);

// True for a CSV node table's name (.csv, .csv.gz), which may come with an
// edge table.
bool isCsvFileName(const std::string& path);

}  // namespace mrv
