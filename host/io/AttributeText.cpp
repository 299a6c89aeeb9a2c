/*
 * Converts attribute values to text and back. The visitors turn a stored type or a type name into
 * a static type, passed as a pointer whose type alone is used; overload resolution then picks the
 * conversion. Unsigned, long, float and DataSet have their own, and other types go through
 * ValueText.
 */
#include "io/AttributeText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/ValueText.h"
#include "io/DataSetJson.h"
#include "io/DataValueTypes.h"

namespace mrv {

namespace {

template <typename Integer>
std::string integerText(Integer v) {
  return std::to_string(v);
}

template <typename Integer>
bool integerFromText(const std::string& text, Integer& v) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, v);
  // The whole text must be one number in range: "12" passes, while "", "12x", " 12" and "+12"
  // fail.
  return result.ec == std::errc() && result.ptr == end && !text.empty();
}

template <typename T>
std::string toText(const T& v) {
  return ValueText<T>::toString(v);
}
std::string toText(unsigned int v) { return integerText(v); }
std::string toText(long v) { return integerText(v); }
std::string toText(unsigned long v) { return integerText(v); }
std::string toText(float v) {
  if (!std::isfinite(v)) return ValueText<double>::toString(v);
  char buffer[64];
  // Writes the shortest text that reads back as the same float: 0.1f gives 0.1, not the digits of
  // its double value, 0.10000000149.
  auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, written.ptr);
}
std::string toText(const DataSet& v) { return dataSetToJson(v, -1); }

template <typename T>
bool fromText(const std::string& text, T& v) {
  return ValueText<T>::fromString(text, v);
}
bool fromText(const std::string& text, unsigned int& v) { return integerFromText(text, v); }
bool fromText(const std::string& text, long& v) { return integerFromText(text, v); }
bool fromText(const std::string& text, unsigned long& v) { return integerFromText(text, v); }
bool fromText(const std::string& text, float& v) {
  double d;
  if (!ValueText<double>::fromString(text, d)) return false;
  // Refuses finite values beyond float, such as 1e39, before the cast; infinities and NaN pass.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
  v = static_cast<float>(d);
  return true;
}
bool fromText(const std::string& text, DataSet& v) {
  std::string error;
  return dataSetFromJson(text, v, error);
}

}  // namespace

bool attributeToText(const DataType& value, std::string& text) {
  return io_detail::visitStorableType(value.typeInfo(), [&](auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    text = toText(*static_cast<const T*>(value.valuePointer()));
  });
}

// The result stays null when the lambda is not run for the name or the text does not parse.
std::unique_ptr<DataType> attributeFromText(const std::string& typeName, const std::string& text) {
  std::unique_ptr<DataType> result;
  io_detail::visitStorableTypeNamed(typeName, [&](auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    T value{};
    if (fromText(text, value)) result.reset(new TypedData<T>(value));
  });
  return result;
}

bool isAttributeTypeName(const std::string& typeName) {
  return io_detail::visitStorableTypeNamed(typeName, [](auto*) {});
}

}  // namespace mrv
