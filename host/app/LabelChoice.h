// Shows the values of one property of the input graph as the nodes' labels,
// through its "viewLabel", which the view copies and follows. Choosing no
// property gives back the labels the graph had.
#pragma once

#include <string>

#include "SavedNodeValues.h"
#include "core/Properties.h"

namespace mrv {

class Graph;

class LabelChoice {
 public:
  // False with `error` set ("FILE: --label: ...") when `name` is no
  // property of `graph`; an empty name is the graph's own labels.
  static bool check(const Graph& graph, const std::string& name, const std::string& graphFile,
                    std::string& error);

  // Follows another graph; nothing of the previous one is restored.
  void setGraph(Graph* graph);
  // Labels from `name` (empty or "viewLabel": the graph's own labels).
  void apply(const std::string& name);
  const std::string& current() const { return current_; }

 private:
  Graph* graph_ = nullptr;
  std::string current_;
  SavedNodeValues<StringProperty> saved_;
};

}  // namespace mrv
