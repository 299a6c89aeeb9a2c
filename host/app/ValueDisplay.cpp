/*
 * Turns property values into text: doubles go through displayNumber, while a property of another
 * type keeps its own string form.
 */
#include "ValueDisplay.h"

#include <charconv>
#include <cmath>

#include "core/Properties.h"
#include "core/PropertyInterface.h"

namespace mrv {

std::string displayNumber(double value) {
  char buffer[400];
  // Beyond 1e21 a whole number has more digits than anyone reads: its
  // shortest text, exponent and all, is the honest one.
  const bool whole = std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e21;
  // The plain overload picks the shorter notation, which would make 1000000 into 1e+06, so whole
  // numbers ask for fixed. 0.1, NaN and infinity take the second branch. Either text is far
  // shorter than the buffer.
  const auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string displayValue(const PropertyInterface& property, node n) {
  if (const auto* number = dynamic_cast<const DoubleProperty*>(&property))
    return displayNumber(number->getNodeValue(n));
  return property.getNodeStringValue(n);
}

std::string displayEdgeValue(const PropertyInterface& property, edge e) {
  if (const auto* number = dynamic_cast<const DoubleProperty*>(&property))
    return displayNumber(number->getEdgeValue(e));
  return property.getEdgeStringValue(e);
}

// "viewColor" passes, "viewer" fails on its lower-case fifth character, and the size test keeps
// "view" from reaching name[4].
bool isVisualProperty(const std::string& name) {
  return name.size() > 4 && name.compare(0, 4, "view") == 0 && name[4] >= 'A' && name[4] <= 'Z';
}

}  // namespace mrv
