// Helpers of the passes that move values between the input, tree and working
// graphs, a million nodes at a time.
#pragma once

#include <vector>

#include "core/Graph.h"

namespace mrv {

// The nodes of `graph` by ascending id. A property's value map stays a plain
// vector when ids come in ascending order; in the order of a tree (root and
// groups first, with the highest ids) it would first fill a hash table.
inline std::vector<node> nodesInIdOrder(const Graph* graph) {
  std::vector<char> present(graph->nodeIdBound(), 0);
  for (node n : graph->nodes()) present[n.id] = 1;
  std::vector<node> ordered;
  ordered.reserve(graph->numberOfNodes());
  for (uint32_t id = 0; id < present.size(); ++id)
    if (present[id] != 0) ordered.push_back(node(id));
  return ordered;
}

// Skips a write of the value the property already holds: on a fresh working
// graph most copied values are the defaults, and a skipped write costs
// neither storage nor a notification.
template <typename P, typename V>
inline void setIfDifferent(P* property, node n, const V& value) {
  if (!(property->getNodeValue(n) == value)) property->setNodeValue(n, value);
}

}  // namespace mrv
