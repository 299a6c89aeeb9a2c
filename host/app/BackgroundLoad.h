// Reads a graph file on a worker thread while the window goes on painting,
// with the status bar's busy indicator up once the reading lasts, so opening
// a large file never freezes the desktop. The user's input waits meanwhile:
// nothing else may start while the graph is half read.
#pragma once

#include <string>

namespace mrv {

class BusyIndicator;
class Graph;

// Null with `error` set on failure.
Graph* loadGraphInBackground(BusyIndicator* busy, const std::string& graphPath, const std::string& edgesPath,
                             std::string& error);

}  // namespace mrv
