// Reading the graph the application opens.
#pragma once

#include <string>

namespace mrv {

class Graph;
struct Options;

// The sample graph shipped with the application.
std::string sampleGraphPath();

// Reads the graph named by the options (the sample graph when none is
// named). Null with `error` set ("FILE:LINE:COLUMN: MESSAGE") on failure.
Graph* loadGraph(const std::string& graphPath, const std::string& edgesPath, std::string& error);

}  // namespace mrv
