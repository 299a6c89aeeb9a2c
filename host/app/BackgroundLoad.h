// Reads a graph file on a worker thread while a progress dialog keeps the
// window alive, so opening a large file never freezes the desktop.
#pragma once

#include <string>

class QWidget;

namespace mrv {

class Graph;

// Null with `error` set on failure.
Graph* loadGraphWithProgress(QWidget* parent, const std::string& graphPath, const std::string& edgesPath,
                             std::string& error);

}  // namespace mrv
