// The value texts of properties, used by getNodeStringValue, the importers
// and the exporters:
//   double, integer  shortest form that reads back the same ("0.1", "3", "1e+30")
//   boolean          true / false
//   colour           (r,g,b,a)
//   coordinate, size (x,y,z)
//   list             (v1,v2,...), so a list of coordinates is ((x,y,z),(x,y,z))
//   text             as it is (a list of texts quotes each element: ("a","b"))
#pragma once

#include <string>
#include <vector>

#include "Color.h"
#include "Vector.h"

namespace mrv {

template <typename T>
struct ValueText;

#define MRV_DECLARE_VALUE_TEXT(T)                              \
  template <>                                                  \
  struct ValueText<T> {                                        \
    static std::string toString(const T& value);               \
    static bool fromString(const std::string& text, T& value); \
  }

MRV_DECLARE_VALUE_TEXT(double);
MRV_DECLARE_VALUE_TEXT(int);
MRV_DECLARE_VALUE_TEXT(bool);
MRV_DECLARE_VALUE_TEXT(Color);
MRV_DECLARE_VALUE_TEXT(Vec3f);
MRV_DECLARE_VALUE_TEXT(std::string);
MRV_DECLARE_VALUE_TEXT(std::vector<Vec3f>);
MRV_DECLARE_VALUE_TEXT(std::vector<double>);
MRV_DECLARE_VALUE_TEXT(std::vector<int>);
MRV_DECLARE_VALUE_TEXT(std::vector<std::string>);

#undef MRV_DECLARE_VALUE_TEXT

}  // namespace mrv
