// A map from element identifiers to values, with a default that every entry
// never set reads. Dense (a vector indexed by id) while most entries are set,
// a hash map while few are, so a map over a million ids with three entries
// costs three entries.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CompactString.h"
#include "LargeArrayAllocator.h"

namespace mrv {

// std::vector<bool> hands out no references; store bools as bytes.
template <typename T>
struct StoredValue {
  using Stored = T;
  using ConstReference = const T&;
};
template <>
struct StoredValue<bool> {
  using Stored = unsigned char;
  using ConstReference = bool;
};
// Texts are stored in eight bytes each and read back as copies.
template <>
struct StoredValue<std::string> {
  using Stored = CompactString;
  using ConstReference = std::string;
};

template <typename T>
class MutableContainer {
  using Stored = typename StoredValue<T>::Stored;

 public:
  using ConstReference = typename StoredValue<T>::ConstReference;
  using StoredType = Stored;

  MutableContainer() = default;
  explicit MutableContainer(const T& defaultValue) : default_(defaultValue) {}

  // Every entry reads `value` afterwards; storage is released.
  void setAll(const T& value) {
    default_ = value;
    dense_.clear();
    dense_.shrink_to_fit();
    sparse_.clear();
    isDense_ = false;
    setCount_ = 0;
  }

  void set(uint32_t id, const T& value) {
    if (isDense_ && id >= dense_.size() && isFarBeyondDense(id)) switchToSparse();
    if (isDense_) {
      // Grown geometrically: filling ids in order costs amortised O(1).
      if (id >= dense_.size()) dense_.resize(std::max(static_cast<size_t>(id) + 1, dense_.size() * 2), default_);
      dense_[id] = value;
      return;
    }
    sparse_[id] = value;
    setCount_ = sparse_.size();
    maybeSwitchToDense(id);
  }

  ConstReference get(uint32_t id) const {
    if (isDense_) return id < dense_.size() ? dense_[id] : default_;
    auto it = sparse_.find(id);
    return it == sparse_.end() ? default_ : it->second;
  }

  // Asks the processor to fetch the entry of `id` ahead of its use, for
  // loops over ids in random order.
  void prefetch(uint32_t id) const {
    if (isDense_ && id < dense_.size()) __builtin_prefetch(&dense_[id]);
  }

  // Forgets the value of one entry, which then reads the default again.
  void reset(uint32_t id) {
    if (isDense_) {
      if (id < dense_.size()) dense_[id] = default_;
    } else {
      sparse_.erase(id);
      setCount_ = sparse_.size();
    }
  }

  ConstReference getDefault() const { return default_; }
  // True when no entry has been set since the last setAll (so every entry
  // reads the default); false may still mean every entry does.
  bool holdsOnlyTheDefault() const { return !isDense_ && sparse_.empty(); }

  // Reserves dense storage for ids below `size`, for callers that are about
  // to set most of them.
  void reserveDense(uint32_t size) {
    if (!isDense_) switchToDense();
    if (dense_.size() < size) dense_.resize(size, default_);
  }
  // reserveDense, then the entries themselves, for a caller filling most of
  // them at once (on threads of its own, one entry each): an entry written
  // there reads as if set. Valid until the container next changes.
  Stored* denseEntries(uint32_t size) {
    reserveDense(size);
    return dense_.data();
  }

 private:
  void maybeSwitchToDense(uint32_t id) {
    // Dense once the set entries would fill a quarter of a vector up to the
    // largest id seen; hash nodes cost several times a vector slot.
    if (id > maxId_) maxId_ = id;
    if (setCount_ * 4 >= static_cast<size_t>(maxId_) + 1 && setCount_ > 16) switchToDense();
  }
  // A dense map asked for an id far past its end would allocate up to that
  // id for one entry (a stray id near 2^32 would exhaust memory).
  bool isFarBeyondDense(uint32_t id) const {
    return static_cast<size_t>(id) + 1 > 4 * dense_.size() + 1024;
  }
  template <typename V, typename = void>
  struct Comparable : std::false_type {};
  template <typename V>
  struct Comparable<V, std::void_t<decltype(std::declval<const V&>() == std::declval<const V&>())>>
      : std::true_type {};
  // Entries equal to the default count as unset; types without equality
  // stay dense.
  void switchToSparse() {
    if constexpr (Comparable<Stored>::value) {
      sparse_.clear();
      maxId_ = 0;
      for (size_t i = 0; i < dense_.size(); ++i) {
        if (dense_[i] == default_) continue;
        sparse_.emplace(static_cast<uint32_t>(i), dense_[i]);
        maxId_ = static_cast<uint32_t>(i);
      }
      dense_.clear();
      dense_.shrink_to_fit();
      setCount_ = sparse_.size();
      isDense_ = false;
    }
  }
  void switchToDense() {
    dense_.assign(sparse_.empty() ? 0 : static_cast<size_t>(maxId_) + 1, default_);
    for (auto& kv : sparse_) dense_[kv.first] = kv.second;
    sparse_.clear();
    isDense_ = true;
  }

  Stored default_{};
  std::vector<Stored, LargeArrayAllocator<Stored>> dense_;
  std::unordered_map<uint32_t, Stored> sparse_;
  bool isDense_ = false;
  size_t setCount_ = 0;
  uint32_t maxId_ = 0;
};

// Typed convenience for maps over nodes and edges.
template <typename Key, typename T>
class ElementMap : public MutableContainer<T> {
 public:
  using MutableContainer<T>::MutableContainer;
  using MutableContainer<T>::set;
  using MutableContainer<T>::get;
  void set(Key k, const T& v) { MutableContainer<T>::set(k.id, v); }
  typename MutableContainer<T>::ConstReference get(Key k) const { return MutableContainer<T>::get(k.id); }
};

}  // namespace mrv
