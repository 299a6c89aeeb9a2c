// Helpers of the passes that move values between the input, tree and working
// graphs, a million nodes at a time.
#pragma once

#include <cstdint>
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

// setIfDifferent for each of `nodes` (ascending ids) and its valueOf(n),
// which must be safe to call from several threads. A million nodes are
// compared on all threads and, when no change notice of `to` would be heard
// and most of them change, written straight into its value array there too;
// the values left are the same either way.
template <typename P, typename ValueOf>
void copyIfDifferent(P* to, const std::vector<node>& nodes, const ValueOf& valueOf) {
  constexpr size_t Parallel = 65536;
  if (nodes.size() < Parallel || to->noticeWouldBeHeard()) {
    for (node n : nodes) setIfDifferent(to, n, valueOf(n));
    return;
  }
  const int64_t count = int64_t(nodes.size());
  std::vector<char> differs(nodes.size());
  int64_t changed = 0;
#pragma omp parallel for schedule(static) reduction(+ : changed)
  for (int64_t k = 0; k < count; ++k) {
    differs[k] = !(to->getNodeValue(nodes[k]) == valueOf(nodes[k]));
    changed += differs[k];
  }
  const uint32_t idBound = nodes.back().id + 1;
  if (changed * 4 < int64_t(idBound)) {  // few changes: the values may stay a hash map
    for (int64_t k = 0; k < count; ++k)
      if (differs[k]) to->setNodeValue(nodes[k], valueOf(nodes[k]));
    return;
  }
  auto* entries = to->nodeValuesToFill(idBound);
#pragma omp parallel for schedule(static)
  for (int64_t k = 0; k < count; ++k)
    if (differs[k]) entries[nodes[k].id] = valueOf(nodes[k]);
}

}  // namespace mrv
