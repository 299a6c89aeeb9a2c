// Iterators handed out by graphs: heap objects the caller deletes after use.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace mrv {

template <typename T>
struct Iterator {
  virtual ~Iterator() = default;
  virtual T next() = 0;
  virtual bool hasNext() = 0;
};

// Walks a vector that the iterator owns (a snapshot) or borrows.
template <typename T>
class VectorIterator : public Iterator<T> {
 public:
  explicit VectorIterator(std::vector<T> values) : owned_(std::move(values)), values_(&owned_) {}
  // Borrowing form: the vector must outlive the iterator and not change meanwhile.
  explicit VectorIterator(const std::vector<T>* values) : values_(values) {}
  T next() override { return (*values_)[pos_++]; }
  bool hasNext() override { return pos_ < values_->size(); }

 private:
  std::vector<T> owned_;
  const std::vector<T>* values_;
  size_t pos_ = 0;
};

// Takes a snapshot of what an iterator yields, so that the graph can change
// while the snapshot is walked. Takes ownership of (and deletes) the source.
template <typename T>
class StableIterator : public Iterator<T> {
 public:
  explicit StableIterator(Iterator<T>* source) {
    std::unique_ptr<Iterator<T>> owner(source);
    while (source->hasNext()) values_.push_back(source->next());
  }
  T next() override { return values_[pos_++]; }
  bool hasNext() override { return pos_ < values_.size(); }
  void restart() { pos_ = 0; }
  size_t size() const { return values_.size(); }

 private:
  std::vector<T> values_;
  size_t pos_ = 0;
};

// Range-for over an iterator, deleting it at the end:
//   for (node n : iterate(graph->getNodes())) ...
template <typename T>
class IteratorRange {
 public:
  explicit IteratorRange(Iterator<T>* it) : it_(it) {}
  struct Cursor {
    Iterator<T>* it;
    bool done;
    T value{};
    Cursor& operator++() {
      done = !it->hasNext();
      if (!done) value = it->next();
      return *this;
    }
    const T& operator*() const { return value; }
    bool operator!=(const Cursor& o) const { return done != o.done; }
  };
  Cursor begin() {
    Cursor c{it_.get(), false};
    ++c;
    return c;
  }
  Cursor end() { return Cursor{it_.get(), true}; }

 private:
  std::unique_ptr<Iterator<T>> it_;
};

template <typename T>
IteratorRange<T> iterate(Iterator<T>* it) {
  return IteratorRange<T>(it);
}

}  // namespace mrv
