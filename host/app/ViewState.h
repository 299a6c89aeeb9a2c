// The view state the application hands to the view: the state file when one
// is given, then the command-line options written over it.
#pragma once

#include <string>

#include "core/DataSet.h"

namespace mrv {

class Graph;
struct Options;

// False with `error` set when the state file cannot be read.
bool buildViewState(const Options& options, DataSet& state, std::string& error);

// The view applies a stored layout name and hierarchy type as they stand,
// draws something else for one it does not know and ignores one of the
// wrong type (a number for the name, a text for the type). Writes one line
// for each to standard error ("morvane: STATE.json: data.configuration.
// HierarchicalConfig.layoutAlgorithm: no layout is named "Nope""), so that
// the user learns why the picture is what it is.
void warnOfSettingsTheViewCannotHonour(const DataSet& state, const std::string& stateFile);

// The sample graph opens grouped by area and folder and sized by lines, so
// that the first picture a newcomer sees is a hierarchy, not a flat pile of
// files. Only when neither a graph nor a state file is named; options given
// on the command line stay as they are.
void applySampleGraphDefaults(Options& options);

// False with `error` set ("FILE: --measure: ...") when --measure names no
// double property of `graph` or --properties a name that is no property of
// it: the view would quietly draw something else than was asked for.
bool checkViewOptions(const Options& options, const Graph& graph, const std::string& graphFile,
                      std::string& error);

// The value of --hierarchy as the panel's hierarchy type index, or -1.
int hierarchyTypeIndex(const std::string& hierarchy);

}  // namespace mrv
