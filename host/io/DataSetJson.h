// DataSet as JSON: an object whose members keep the stored order.
//   bool, int, double, std::string  plain JSON values; a double is always
//                                   written with a fraction or an exponent
//                                   (1.0, 1e+30), in its shortest exact form
//   nested DataSet                  a plain object
//   other storable types            {"@type": "<type name>", "value": ...}:
//     "unsigned int", "long", "unsigned long"  integer
//     "float"                                  number, shortest exact float
//     "color"                                  [r,g,b,a]
//     "coord"                                  [x,y,z]
//     "vector<string>", "vector<double>", "vector<int>"  arrays
//   a non-finite double or float    {"@type": "double", "value": "nan"}
//                                   ("inf", "-inf"), since JSON has no such numbers
// A nested DataSet that has a key "@type" of its own is written
// {"@type": "DataSet", "value": {...}}.
// A value of any other type (a pointer, ...) cannot be written: it is left
// out with a line on mrv::warning() naming its key path. Strings that are not
// UTF-8 are written with U+FFFD in place of the bad bytes.
//
// Reading: an integer literal is an int when it fits, else a long, else an
// unsigned long; a number with a fraction or exponent is a double; a string a
// std::string; an object without "@type" a nested DataSet; an object with
// "@type" a value of that type. Anything else (arrays or null without
// "@type", an unknown "@type", a value that does not fit its type) is an
// error naming the path of keys to it ("data.parameters.labelsDensity").
#pragma once

#include <string>

#include "core/DataSet.h"

namespace mrv {

// Each member of a nested set on its own line, indented by `indent` spaces a
// level; typed values and arrays on one line. `indent` < 0 writes everything
// on one line without spaces.
std::string dataSetToJson(const DataSet& data, int indent = 2);
// On failure `data` is left as it was and `error` says where and what.
bool dataSetFromJson(const std::string& text, DataSet& data, std::string& error);

// The JSON text plus a final newline, written all or nothing.
bool writeDataSetFile(const DataSet& data, const std::string& path, std::string& error);
// Errors start with "FILE:LINE:COLUMN: " where the place is known.
bool readDataSetFile(const std::string& path, DataSet& data, std::string& error);

}  // namespace mrv
