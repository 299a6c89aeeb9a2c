// Property type names ("double", "layout", ...) as the file formats use them.
#pragma once

#include <string>

namespace mrv {

// The type of the host's visual property of that name ("viewColor" ->
// "color", "viewLayout" -> "layout", ...), or "" for any other name.
std::string visualPropertyType(const std::string& propertyName);

// True for the type names of the host's property classes (getTypename()).
bool isPropertyTypeName(const std::string& typeName);

// True for the types whose value texts are free text, not to be trimmed.
bool isTextPropertyType(const std::string& typeName);

}  // namespace mrv
