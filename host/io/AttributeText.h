// Graph attribute values as text, for formats that store attributes as
// strings (GraphML <data> under <graph>). Every type of DataValueTypes.h is
// supported; texts are the property value texts (ValueText.h), a nested
// DataSet is its JSON text.
#pragma once

#include <memory>
#include <string>

#include "core/DataSet.h"

namespace mrv {

// False when the value's type cannot be written.
bool attributeToText(const DataType& value, std::string& text);
// Null when `typeName` is unknown or the text is not a value of that type.
std::unique_ptr<DataType> attributeFromText(const std::string& typeName, const std::string& text);
bool isAttributeTypeName(const std::string& typeName);

}  // namespace mrv
