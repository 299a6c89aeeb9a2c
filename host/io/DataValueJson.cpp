/*
 * Converts single values between typed DataType holders and JSON, with one toJson and one fromJson
 * overload per storable type. The public functions choose the overload through the visitor over
 * the storable type list, which supplies the static type for a run-time typeid or type name.
 * Values going out are cast to that type and written; values coming in are read into a local that
 * is wrapped in TypedData if the read succeeds. Plain JSON values take a separate path, where the
 * JSON kind and the size of an integer decide the type.
 */
#include "io/DataValueJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "io/DataValueTypes.h"

namespace mrv {

using Json = nlohmann::ordered_json;

namespace {

// --- single values to JSON -------------------------------------------------

Json floatingToJson(double v) {
  // JSON numbers cannot express these values and the library would dump them as null, so they
  // become strings that floatingFromJson reads back.
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return v;
}

// The double nearest to the shortest decimal that reads back as `v`, so that
// 0.1f is written 0.1 and not 0.10000000149011612.
Json floatToJson(float v) {
  // Non-finite floats go out as the same strings as doubles; the digit round trip below is for
  // finite values.
  if (!std::isfinite(v)) return floatingToJson(v);
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
  double shortest = 0;
  std::from_chars(buffer, written.ptr, shortest);
  return shortest;
}

Json toJson(bool v) { return v; }
Json toJson(int v) { return v; }
Json toJson(unsigned int v) { return v; }
Json toJson(long v) { return v; }
Json toJson(unsigned long v) { return v; }
Json toJson(float v) { return floatToJson(v); }
Json toJson(double v) { return floatingToJson(v); }
Json toJson(const std::string& v) { return v; }
Json toJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
Json toJson(const Vec3f& v) { return Json::array({floatToJson(v.x), floatToJson(v.y), floatToJson(v.z)}); }
Json toJson(const std::vector<std::string>& v) { return v; }
Json toJson(const std::vector<int>& v) { return v; }
Json toJson(const std::vector<double>& v) {
  // Starting from an explicit array makes an empty vector come out as [] and not as null, which is
  // what a default Json holds.
  Json array = Json::array();
  for (double d : v) array.push_back(floatingToJson(d));
  return array;
}
// The visitor instantiates its callback for each listed type, DataSet included, so this overload
// has to exist for the code to compile.
Json toJson(const DataSet&) { return Json::object(); }  // nested sets are walked, not converted


// --- single values from JSON -----------------------------------------------

bool floatingFromJson(const Json& j, double& v) {
  // Integer literals count as numbers too, so 3 is accepted where a double is wanted and becomes
  // 3.0.
  if (j.is_number()) {
    v = j.get<double>();
    return true;
  }
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  if (s == "nan") v = std::numeric_limits<double>::quiet_NaN();
  else if (s == "inf") v = std::numeric_limits<double>::infinity();
  else if (s == "-inf") v = -std::numeric_limits<double>::infinity();
  else return false;
  return true;
}

// Reads an integer if it fits the target, leaving `v` alone otherwise. Numbers stored as floating
// point are refused, even 1.0. The unsigned case comes first because is_number_integer() is also
// true for unsigned numbers, and values above the int64_t maximum would not survive the signed
// path. For example, 3000000000 is refused for a 32-bit int.
template <typename Integer>
bool integerFromJson(const Json& j, Integer& v) {
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<Integer>::max())) return false;
    v = static_cast<Integer>(u);
    return true;
  }
  if (j.is_number_integer()) {
    auto s = j.get<int64_t>();
    if constexpr (std::is_unsigned<Integer>::value) {
      // The sign is tested before the cast: -1 would turn into 18446744073709551615 and pass as a
      // 64-bit unsigned long.
      if (s < 0 || static_cast<uint64_t>(s) > std::numeric_limits<Integer>::max()) return false;
    } else {
      if (s < std::numeric_limits<Integer>::min() || s > std::numeric_limits<Integer>::max()) return false;
    }
    v = static_cast<Integer>(s);
    return true;
  }
  return false;
}

bool fromJson(const Json& j, bool& v) {
  if (!j.is_boolean()) return false;
  v = j.get<bool>();
  return true;
}
bool fromJson(const Json& j, int& v) { return integerFromJson(j, v); }
bool fromJson(const Json& j, unsigned int& v) { return integerFromJson(j, v); }
bool fromJson(const Json& j, long& v) { return integerFromJson(j, v); }
bool fromJson(const Json& j, unsigned long& v) { return integerFromJson(j, v); }
bool fromJson(const Json& j, double& v) { return floatingFromJson(j, v); }
bool fromJson(const Json& j, float& v) {
  double d;
  if (!floatingFromJson(j, d)) return false;
  // Finite values beyond the float range, such as 1e39, are refused before the cast, while "inf"
  // and "nan" pass through as floats.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
  v = static_cast<float>(d);
  return true;
}
bool fromJson(const Json& j, std::string& v) {
  if (!j.is_string()) return false;
  v = j.get<std::string>();
  return true;
}
// Three channels mean an opaque colour: [255,0,0] reads as 255, 0, 0, 255. Each channel must be an
// integer from 0 to 255, and `c` is assigned after all of them have passed.
bool fromJson(const Json& j, Color& c) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  uint8_t channel[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < j.size(); ++i) {
    unsigned int value;
    if (!integerFromJson(j[i], value) || value > 255) return false;
    channel[i] = static_cast<uint8_t>(value);
  }
  c = Color(channel[0], channel[1], channel[2], channel[3]);
  return true;
}
// Two elements are enough; the third component then stays as Vec3f's constructor left it.
bool fromJson(const Json& j, Vec3f& v) {
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return false;
  Vec3f read;
  for (size_t i = 0; i < j.size(); ++i)
    if (!fromJson(j[i], read[static_cast<int>(i)])) return false;
  v = read;
  return true;
}
// One bad element rejects the whole array and leaves `v` untouched. The element overloads must
// stay declared above this template, since argument-dependent lookup would not find later ones for
// int, double or std::string.
template <typename T>
bool fromJson(const Json& j, std::vector<T>& v) {
  if (!j.is_array()) return false;
  std::vector<T> read(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    T element;
    if (!fromJson(j[i], element)) return false;
    read[i] = element;
  }
  v = std::move(read);
  return true;
}
// A request for the DataSet type therefore ends with `known` true and a null result.
bool fromJson(const Json&, DataSet&) { return false; }  // nested sets are walked, not converted

}  // namespace

// A type is plain if its bare JSON form reads back as the same type. A NaN fails this, as its bare
// form "nan" would return as a string.
bool isPlainJsonValue(const DataType& data) {
  const std::type_info& t = data.typeInfo();
  if (t == typeid(double)) return std::isfinite(*static_cast<const double*>(data.valuePointer()));
  return t == typeid(bool) || t == typeid(int) || t == typeid(std::string);
}

// The visitor's pointer is null and carries just the type; the matching typeid is what makes the
// cast of valuePointer() valid.
bool storableValueToJson(const DataType& data, Json& json) {
  return io_detail::visitStorableType(data.typeInfo(), [&](auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    json = toJson(*static_cast<const T*>(data.valuePointer()));
  });
}

// A null result has two meanings: with `known` false the type name is not in the list, with
// `known` true the JSON does not fit that type.
std::unique_ptr<DataType> storableValueFromJson(const std::string& typeName, const Json& json, bool& known) {
  std::unique_ptr<DataType> result;
  known = io_detail::visitStorableTypeNamed(typeName, [&](auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    T read{};
    if (fromJson(json, read)) result = std::make_unique<TypedData<T>>(read);
  });
  return result;
}

// A plain JSON value (no "@type" around it) as a DataType, or null.
std::unique_ptr<DataType> plainValueFromJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::boolean:
      return std::make_unique<TypedData<bool>>(j.get<bool>());
    case Json::value_t::number_float:
      return std::make_unique<TypedData<double>>(j.get<double>());
    case Json::value_t::string:
      return std::make_unique<TypedData<std::string>>(j.get<std::string>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
      // The narrowest type is tried first. With a 64-bit long, 7 becomes an int, 3000000000 a long
      // and 18446744073709551615 an unsigned long.
      int i;
      long l;
      unsigned long u;
      if (integerFromJson(j, i)) return std::make_unique<TypedData<int>>(i);
      if (integerFromJson(j, l)) return std::make_unique<TypedData<long>>(l);
      if (integerFromJson(j, u)) return std::make_unique<TypedData<unsigned long>>(u);
      return nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace mrv
