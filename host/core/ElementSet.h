// The elements of one graph: a list in iteration order plus the position of
// each id in it, so membership, insertion and removal are O(1). The position
// map is dense or sparse as the set fills its id range, so a subgraph of three
// nodes of a million-node graph costs three entries.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "MutableContainer.h"
#include "Node.h"

namespace mrv {

// Makes room for `count` elements. Capacity grows at least twofold, so that
// callers reserving a little more before each of many bulk additions do not
// copy the whole vector every time.
template <typename Vector>
void reserveAtLeast(Vector& v, size_t count) {
  if (count > v.capacity()) v.reserve(std::max(count, 2 * v.capacity()));
}

template <typename Element>
class ElementSet {
 public:
  static constexpr uint32_t NotIn = 0xFFFFFFFFu;

  ElementSet() = default;
  ElementSet(const ElementSet&) = default;
  ElementSet(ElementSet&&) = default;
  // A set given other contents counts as changed, whatever it held.
  ElementSet& operator=(const ElementSet& other) {
    const uint64_t version = version_;
    list_ = other.list_;
    pos_ = other.pos_;
    version_ = version + 1;
    return *this;
  }
  ElementSet& operator=(ElementSet&& other) {
    const uint64_t version = version_;
    list_ = std::move(other.list_);
    pos_ = std::move(other.pos_);
    version_ = version + 1;
    ++other.version_;
    return *this;
  }

  // Grows at every change of the elements or of their order.
  uint64_t version() const { return version_; }
  bool contains(Element e) const { return pos_.get(e.id) != NotIn; }
  // False when already present.
  bool add(Element e) {
    if (contains(e)) return false;
    pos_.set(e.id, static_cast<uint32_t>(list_.size()));
    list_.push_back(e);
    ++version_;
    return true;
  }
  // add() for each element, in one pass.
  void addAll(const std::vector<Element>& elements) {
    reserveAtLeast(list_, list_.size() + elements.size());
    for (Element e : elements) {
      if (contains(e)) continue;
      pos_.set(e.id, static_cast<uint32_t>(list_.size()));
      list_.push_back(e);
    }
    ++version_;
  }
  // Swaps the last element into the freed place. False when absent.
  bool remove(Element e) {
    if (!contains(e)) return false;
    uint32_t p = pos_.get(e.id);
    Element last = list_.back();
    list_[p] = last;
    pos_.set(last.id, p);
    list_.pop_back();
    pos_.reset(e.id);
    ++version_;
    return true;
  }
  // Removes every element for which `doomed` holds, keeping the order of
  // the others, in one pass.
  template <typename Predicate>
  void removeIf(Predicate doomed) {
    size_t kept = 0;
    for (size_t i = 0; i < list_.size(); ++i) {
      const Element e = list_[i];
      if (doomed(e)) {
        pos_.reset(e.id);
        continue;
      }
      if (kept != i) {
        list_[kept] = e;
        pos_.set(e.id, static_cast<uint32_t>(kept));
      }
      ++kept;
    }
    list_.resize(kept);
    ++version_;
  }
  void prefetch(Element e) const { pos_.prefetch(e.id); }
  uint32_t position(Element e) const { return pos_.get(e.id); }
  const std::vector<Element>& list() const { return list_; }
  size_t size() const { return list_.size(); }
  void reserve(size_t count, uint32_t idBound) {
    reserveAtLeast(list_, count);
    if (count * 4 >= idBound) pos_.reserveDense(idBound);
  }
  void clear() {
    list_.clear();
    pos_.setAll(NotIn);
    ++version_;
  }

 private:
  std::vector<Element> list_;
  MutableContainer<uint32_t> pos_{NotIn};
  uint64_t version_ = 0;
};

}  // namespace mrv
