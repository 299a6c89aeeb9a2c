// Runs without a window: builds the view, reloads it once and writes what
// the options ask for (snapshot, drawn graph, drawn tree, view state).
#pragma once

namespace mrv {

class DataSet;
class Graph;
struct Options;

// Exit status: 0 on success, 2 on failure (one "morvane: " line on standard
// error; files written by this run are removed again).
int runHeadless(const Options& options, Graph* graph, const DataSet& state);

}  // namespace mrv
