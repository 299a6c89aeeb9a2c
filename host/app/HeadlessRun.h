// Runs without a window: builds the view, reloads it once and writes what
// the options ask for (snapshot, drawn graph, drawn tree, view state).
#pragma once

namespace mrv {

class DataSet;
class Graph;
struct Options;

// Exit status: 0 on success, 2 on failure (one "morvane: " line on standard
// error). Every output is opened before the view is built, so that a target
// that cannot be written fails the run before any work or any write; a
// critical message box during the reload fails it before anything is
// written. Each file is replaced only once all of them are written whole:
// a failing run leaves every file that existed before it as it was. A run
// that succeeds ends the process there, without taking the view and the
// graph apart (ExitWithoutTeardown.h), unless built with a sanitizer.
int runHeadless(const Options& options, Graph* graph, const DataSet& state);

}  // namespace mrv
