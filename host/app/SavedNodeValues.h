// The node values a property had before the application wrote its own, so
// that going back to the file's labels or colours gives exactly those back.
#pragma once

#include <vector>

#include "core/Graph.h"
#include "core/Observable.h"

namespace mrv {

template <typename P>
class SavedNodeValues {
 public:
  bool saved() const { return saved_; }
  void save(const Graph& graph, const P& property) {
    if (saved_) return;
    defaultValue_ = property.getNodeDefaultValue();
    values_.clear();
    for (node n : graph.nodes()) values_.push_back(property.getNodeValue(n));
    saved_ = true;
  }
  // The graph's nodes must be those it had when saved.
  void restore(const Graph& graph, P& property) {
    if (!saved_) return;
    Observable::holdObservers();
    property.setAllNodeValue(defaultValue_);
    size_t i = 0;
    for (node n : graph.nodes()) {
      if (i >= values_.size()) break;
      if (!(values_[i] == defaultValue_)) property.setNodeValue(n, values_[i]);
      ++i;
    }
    Observable::unholdObservers();
    forget();
  }
  void forget() {
    saved_ = false;
    values_.clear();
  }

 private:
  bool saved_ = false;
  typename P::NodeType defaultValue_{};
  std::vector<typename P::NodeType> values_;
};

}  // namespace mrv
