// The bridge between a tree subgraph and the PlainTree the layouts work on.
#pragma once

#include <string>
#include <vector>

#include "NameExtent.h"
#include "PlainTree.h"
#include "core/Node.h"

namespace mrv {

class DataSet;
class Graph;

struct GraphTree {
  PlainTree tree;
  std::vector<node> nodeOf;  // PlainTree index -> graph node
  // The PlainTree index of every node id, InvalidId for ids not in the tree.
  std::vector<uint32_t> indexOfIds() const;

  // Calls write(node, index) for every node of the tree by ascending id.
  // Results written in this order fill a property's value map front to
  // back; in tree order (the root and inner nodes often have the highest
  // ids) the map would first go through its hash phase. The entries of
  // `arrays` (indexed like the PlainTree) that a later call reads are
  // fetched a few nodes ahead: in id order the indices jump about, and a
  // million-node result would otherwise stall on every read.
  template <typename Write, typename... Arrays>
  void writeInIdOrder(Write write, const Arrays&... arrays) const;
};

// Builds the tree of `graph` (its source is the root; children in the order
// of their edges), with leaf weights from the "metric" DoubleProperty* of
// `parameters` when given and node extents from the graph's "viewSize".
// False with `error` set when the graph is empty or not a rooted tree.
bool buildGraphTree(Graph* graph, const DataSet* parameters, GraphTree& out, std::string& error);

// The room each tree node's "viewLabel" takes (NameExtent.h) at `em` scene
// units per em, indexed like the PlainTree; empty when the graph has no
// labels.
std::vector<NameExtent> readNameExtents(const Graph* graph, const GraphTree& tree, double em);

// Scene units per em of the names the tree layouts leave room for: a name as
// tall as a node of the default size.
inline constexpr double NameEm = 1.0;

// Keeps the tree's nodes and parents on `graph` (core/LaidOutTree.h).
void recordTreeShape(Graph* graph, const GraphTree& tree);

// True when every value of every array is finite as a 32-bit float (the
// type of stored coordinates and sizes); otherwise false with
// `error` saying that `layout` could not place the tree, so that a layout
// reports its failure instead of handing NaN coordinates to the drawing.
template <typename... Arrays>
bool placedFinitely(const char* layout, std::string& error, const Arrays&... arrays);

// Reads a parameter of the algorithm's data set, or `fallback` when absent.
template <typename T>
T parameterOr(const DataSet* parameters, const char* key, T fallback);

}  // namespace mrv

#include <cmath>

#include "PlanePoint.h"
#include "core/DataSet.h"

template <typename Write, typename... Arrays>
void mrv::GraphTree::writeInIdOrder(Write write, const Arrays&... arrays) const {
  const std::vector<uint32_t> indexOf = indexOfIds();
  constexpr size_t Ahead = 16;
  for (uint32_t id = 0; id < indexOf.size(); ++id) {
    if (id + Ahead < indexOf.size() && indexOf[id + Ahead] != InvalidId)
      (__builtin_prefetch(&arrays[indexOf[id + Ahead]]), ...);
    if (indexOf[id] != InvalidId) write(node(id), indexOf[id]);
  }
}

namespace mrv::detail {
// Results are stored as 32-bit floats: a double beyond their range would
// become infinite there.
inline bool finiteValue(double v) { return std::fabs(v) <= 3.4e38; }
inline bool finiteValue(const PlanePoint& p) { return finiteValue(p.x) && finiteValue(p.y); }
}  // namespace mrv::detail

template <typename... Arrays>
bool mrv::placedFinitely(const char* layout, std::string& error, const Arrays&... arrays) {
  auto finite = [](const auto& values) {
    for (const auto& v : values)
      if (!detail::finiteValue(v)) return false;
    return true;
  };
  if ((finite(arrays) && ...)) return true;
  error = std::string("The ") + layout +
          " layout could not place this tree: its geometry came out infinite or undefined.";
  return false;
}

template <typename T>
T mrv::parameterOr(const DataSet* parameters, const char* key, T fallback) {
  T value = fallback;
  if (parameters != nullptr) parameters->get(key, value);
  return value;
}
