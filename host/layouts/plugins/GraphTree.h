// The bridge between a tree subgraph and the PlainTree the layouts work on.
#pragma once

#include <string>
#include <vector>

#include "PlainTree.h"
#include "core/Node.h"

namespace mrv {

class DataSet;
class Graph;

struct GraphTree {
  PlainTree tree;
  std::vector<node> nodeOf;  // PlainTree index -> graph node
  // The PlainTree indices by ascending node id. Results written in this
  // order fill a property's value map front to back; in tree order (the
  // root and inner nodes often have the highest ids) the map would first
  // go through its hash phase.
  std::vector<uint32_t> indicesById() const;
};

// Builds the tree of `graph` (its source is the root; children in the order
// of their edges), with leaf weights from the "metric" DoubleProperty* of
// `parameters` when given and node extents from the graph's "viewSize".
// False with `error` set when the graph is empty or not a rooted tree.
bool buildGraphTree(Graph* graph, const DataSet* parameters, GraphTree& out, std::string& error);

// Reads a parameter of the algorithm's data set, or `fallback` when absent.
template <typename T>
T parameterOr(const DataSet* parameters, const char* key, T fallback);

}  // namespace mrv

#include "core/DataSet.h"

template <typename T>
T mrv::parameterOr(const DataSet* parameters, const char* key, T fallback) {
  T value = fallback;
  if (parameters != nullptr) parameters->get(key, value);
  return value;
}
