// The value types that files can hold (DataSet JSON, GraphML graph
// attributes), as one list, so every format supports the same types and a
// new type is added in one place.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "core/Color.h"
#include "core/DataSet.h"
#include "core/Vector.h"

namespace mrv {
namespace io_detail {

template <typename... T>
struct TypeList {};

using StorableValueTypes =
    TypeList<bool, int, unsigned int, long, unsigned long, float, double, std::string, Color, Vec3f,
             std::vector<std::string>, std::vector<double>, std::vector<int>, DataSet>;

template <typename Visit, typename... T>
bool visitTypeOf(const std::type_info& info, Visit&& visit, TypeList<T...>) {
  return ((info == typeid(T) ? (visit(static_cast<T*>(nullptr)), true) : false) || ...);
}

template <typename Visit, typename... T>
bool visitTypeNamed(const std::string& name, Visit&& visit, TypeList<T...>) {
  return ((name == DataTypeName<T>::get() ? (visit(static_cast<T*>(nullptr)), true) : false) || ...);
}

// Calls visit(static_cast<T*>(nullptr)) for the storable type T whose typeid
// is `info`; false when none matches.
template <typename Visit>
bool visitStorableType(const std::type_info& info, Visit&& visit) {
  return visitTypeOf(info, visit, StorableValueTypes());
}

// Same, finding the type by its file name (DataTypeName).
template <typename Visit>
bool visitStorableTypeNamed(const std::string& name, Visit&& visit) {
  return visitTypeNamed(name, visit, StorableValueTypes());
}

}  // namespace io_detail
}  // namespace mrv
