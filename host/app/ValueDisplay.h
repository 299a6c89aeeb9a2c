// How the window writes a value for a person to read: in full, as the
// shortest text that reads back to the same value, with whole numbers
// written without an exponent (1000000, not 1e+06).
#pragma once

#include <string>

#include "core/Node.h"

namespace mrv {

class PropertyInterface;

std::string displayValue(const PropertyInterface& property, node n);
std::string displayEdgeValue(const PropertyInterface& property, edge e);
std::string displayNumber(double value);

// "viewColor", "viewLayout", ...: how the graph is drawn rather than what
// its elements are.
bool isVisualProperty(const std::string& name);

}  // namespace mrv
