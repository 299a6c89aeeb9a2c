// Single storable values (DataValueTypes.h) as JSON values: the plain
// forms and the "value" part of {"@type": ..., "value": ...} that
// DataSetJson.h describes. Nested DataSets are not converted here: the
// DataSet reader and writer walk them.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DataSet.h"

namespace mrv {

// True for the types written as plain JSON values: bool, int, std::string
// and finite doubles.
bool isPlainJsonValue(const DataType& data);
// False (and `json` unchanged) when the value's type is not storable.
bool storableValueToJson(const DataType& data, nlohmann::ordered_json& json);
// The value of type `typeName` in `json`, or null: `known` tells whether the
// type exists.
std::unique_ptr<DataType> storableValueFromJson(const std::string& typeName, const nlohmann::ordered_json& json,
                                                bool& known);
// A plain JSON value as a DataType: an integer is an int when it fits, else
// a long, else an unsigned long. Null for other JSON values.
std::unique_ptr<DataType> plainValueFromJson(const nlohmann::ordered_json& json);

}  // namespace mrv
