// An ordered list of (key, typed value). set() replaces the first entry of
// that key or appends; lookups take the first match and check the type, so a
// value stored with another type reads as missing.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include <vector>

#include "Color.h"
#include "Iterator.h"
#include "Vector.h"

namespace mrv {

// Name under which a value type is written in files ("@type"). Types without a
// specialisation fall back to the compiler's type name.
template <typename T>
struct DataTypeName {
  static std::string get() { return typeid(T).name(); }
};

namespace detail {
template <typename T, typename = void>
struct HasEquality : std::false_type {};
template <typename T>
struct HasEquality<T, std::void_t<decltype(std::declval<const T&>() == std::declval<const T&>())>>
    : std::true_type {};
}  // namespace detail

struct DataType {
  virtual ~DataType() = default;
  virtual DataType* clone() const = 0;
  virtual std::string getTypeName() const = 0;
  virtual const std::type_info& typeInfo() const = 0;
  // False when the types differ or the type has no equality.
  virtual bool equals(const DataType& other) const = 0;
  virtual const void* valuePointer() const = 0;
};

template <typename T>
struct TypedData : DataType {
  T value;
  explicit TypedData(const T& v) : value(v) {}
  DataType* clone() const override { return new TypedData<T>(value); }
  std::string getTypeName() const override { return DataTypeName<T>::get(); }
  const std::type_info& typeInfo() const override { return typeid(T); }
  bool equals(const DataType& other) const override {
    if (other.typeInfo() != typeid(T)) return false;
    if constexpr (detail::HasEquality<T>::value)
      return value == static_cast<const TypedData<T>&>(other).value;
    else
      return false;
  }
  const void* valuePointer() const override { return &value; }
};

class DataSet {
 public:
  using Entry = std::pair<std::string, DataType*>;

  DataSet() = default;
  DataSet(const DataSet& other);
  DataSet& operator=(const DataSet& other);
  DataSet(DataSet&&) noexcept = default;
  // The values this set held go with `other`, which frees them: a plain
  // move of the list would drop the pointers without freeing them.
  DataSet& operator=(DataSet&& other) noexcept {
    data_.swap(other.data_);
    return *this;
  }
  ~DataSet();

  template <typename T>
  bool get(const std::string& key, T& value) const {
    const DataType* d = getData(key);
    if (d == nullptr || d->typeInfo() != typeid(T)) return false;
    value = static_cast<const TypedData<T>*>(d)->value;
    return true;
  }
  template <typename T>
  bool getAndFree(const std::string& key, T& value) {
    bool found = get(key, value);
    if (found) remove(key);
    return found;
  }
  template <typename T>
  void set(const std::string& key, const T& value) {
    setData(key, TypedData<T>(value));
  }
  // A text literal is stored as a std::string.
  void set(const std::string& key, const char* value) { setData(key, TypedData<std::string>(value)); }
  // Stores a copy of `value` under `key`.
  void setData(const std::string& key, const DataType& value);
  // Stores a copy; a null value removes the key.
  void setData(const std::string& key, const DataType* value);

  bool exists(const std::string& key) const;
  void remove(const std::string& key);
  const DataType* getData(const std::string& key) const;
  std::string getTypeName(const std::string& key) const;

  // Entries in stored order; the pointers stay owned by the DataSet.
  Iterator<Entry>* getValues() const;
  const std::list<Entry>& entries() const { return data_; }
  size_t size() const { return data_.size(); }
  bool empty() const { return data_.empty(); }
  void clear();

  // Same keys in the same order with equal values.
  bool operator==(const DataSet& other) const;
  bool operator!=(const DataSet& other) const { return !(*this == other); }

 private:
  std::list<Entry> data_;
};

template <>
struct DataTypeName<bool> {
  static std::string get() { return "bool"; }
};
template <>
struct DataTypeName<int> {
  static std::string get() { return "int"; }
};
template <>
struct DataTypeName<unsigned int> {
  static std::string get() { return "unsigned int"; }
};
template <>
struct DataTypeName<long> {
  static std::string get() { return "long"; }
};
template <>
struct DataTypeName<unsigned long> {
  static std::string get() { return "unsigned long"; }
};
template <>
struct DataTypeName<float> {
  static std::string get() { return "float"; }
};
template <>
struct DataTypeName<double> {
  static std::string get() { return "double"; }
};
template <>
struct DataTypeName<std::string> {
  static std::string get() { return "string"; }
};
template <>
struct DataTypeName<DataSet> {
  static std::string get() { return "DataSet"; }
};

template <>
struct DataTypeName<Color> {
  static std::string get() { return "color"; }
};
template <>
struct DataTypeName<Vec3f> {
  static std::string get() { return "coord"; }
};
template <>
struct DataTypeName<std::vector<std::string>> {
  static std::string get() { return "vector<string>"; }
};
template <>
struct DataTypeName<std::vector<Vec3f>> {
  static std::string get() { return "vector<coord>"; }
};
template <>
struct DataTypeName<std::vector<double>> {
  static std::string get() { return "vector<double>"; }
};
template <>
struct DataTypeName<std::vector<int>> {
  static std::string get() { return "vector<int>"; }
};

}  // namespace mrv
