// The elements of one graph: a list in iteration order plus the position of
// each id in it, so membership, insertion and removal are O(1).
#pragma once

#include <cstdint>
#include <vector>

#include "Node.h"

namespace mrv {

template <typename Element>
class ElementSet {
 public:
  static constexpr uint32_t NotIn = 0xFFFFFFFFu;

  bool contains(Element e) const { return e.id < pos_.size() && pos_[e.id] != NotIn; }
  // False when already present.
  bool add(Element e) {
    if (contains(e)) return false;
    if (e.id >= pos_.size()) pos_.resize(static_cast<size_t>(e.id) + 1, NotIn);
    pos_[e.id] = static_cast<uint32_t>(list_.size());
    list_.push_back(e);
    return true;
  }
  // Swaps the last element into the freed place. False when absent.
  bool remove(Element e) {
    if (!contains(e)) return false;
    uint32_t p = pos_[e.id];
    Element last = list_.back();
    list_[p] = last;
    pos_[last.id] = p;
    list_.pop_back();
    pos_[e.id] = NotIn;
    return true;
  }
  uint32_t position(Element e) const { return contains(e) ? pos_[e.id] : NotIn; }
  const std::vector<Element>& list() const { return list_; }
  size_t size() const { return list_.size(); }
  void reserve(size_t count, uint32_t idBound) {
    list_.reserve(count);
    if (pos_.size() < idBound) pos_.resize(idBound, NotIn);
  }
  void clear() {
    list_.clear();
    pos_.clear();
  }

 private:
  std::vector<Element> list_;
  std::vector<uint32_t> pos_;
};

}  // namespace mrv
