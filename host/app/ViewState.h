// The view state the application hands to the view: the state file when one
// is given, then the command-line options written over it.
#pragma once

#include <string>

#include "core/DataSet.h"

namespace mrv {

struct Options;

// False with `error` set when the state file cannot be read.
bool buildViewState(const Options& options, DataSet& state, std::string& error);

// The value of --hierarchy as the panel's hierarchy type index, or -1.
int hierarchyTypeIndex(const std::string& hierarchy);

}  // namespace mrv
