/*
 * Answers questions about property type names by exact, case-sensitive comparison with fixed
 * lists; nothing is kept between calls that could change an answer.
 */
#include "io/PropertyTypes.h"

#include <utility>

namespace mrv {

std::string visualPropertyType(const std::string& propertyName) {
  static const std::pair<const char*, const char*> visual[] = {
      {"viewColor", "color"},
      {"viewBorderColor", "color"},
      {"viewLabelColor", "color"},
      {"viewLayout", "layout"},
      {"viewSize", "size"},
      {"viewShape", "int"},
      {"viewFontSize", "int"},
      {"viewLabel", "string"},
      {"viewTexture", "string"},
      {"viewBorderWidth", "double"},
      {"viewPolygonCoords", "vector<coord>"},
      {"viewLabelPaths", "vector<coord>"},
      {"viewLabelPathsSize", "vector<double>"},
  };
  // Names are unique in the table, so the order of its entries does not matter. "viewSize" gives
  // "size", while "viewsize" matches nothing and gives "".
  for (const auto& entry : visual)
    if (propertyName == entry.first) return entry.second;
  return "";
}

bool isPropertyTypeName(const std::string& typeName) {
  // Holds every type the table in visualPropertyType() can return; a new type there needs an entry
  // here to keep that so.
  static const char* const names[] = {"double", "int", "bool", "color", "string", "layout", "size",
                                      "vector<coord>", "vector<double>", "vector<int>", "vector<string>"};
  for (const char* name : names)
    if (typeName == name) return true;
  return false;
}

bool isTextPropertyType(const std::string& typeName) {
  return typeName == "string" || typeName == "vector<string>";
}

}  // namespace mrv
