// A laid-out tree as the tree writers take it: its shape, what each node
// shows, where it was drawn, and the input node behind it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Node.h"
#include "core/Vector.h"

namespace mrv {

class Graph;
class PropertyInterface;

struct ExportedTree {
  static constexpr uint32_t NoParent = 0xFFFFFFFFu;

  // Breadth-first from the root (index 0): a parent comes before its
  // children, and siblings keep their drawing order.
  std::vector<uint32_t> parent;
  std::vector<std::string> label;
  // A leaf's weight as the layout took it; an inner node's the sum of its
  // children's.
  std::vector<double> measure;
  std::vector<Coord> position;  // the drawn centre
  std::vector<Size> size;       // the drawn extent (width, height, depth)
  // The node of `input` that a tree node stands for; invalid for the nodes
  // the hierarchy made.
  std::vector<node> inputNode;
  const Graph* input = nullptr;
  // The properties of `input` written for each input node, in this order.
  std::vector<const PropertyInterface*> properties;

  size_t count() const { return parent.size(); }
  // Depth of every node (0 for the root), in one pass.
  std::vector<uint32_t> depths() const;
  // Sets every inner node's measure to the sum of its children's, bottom-up.
  void sumMeasures();
  // The children of every node, in order: first[i] .. first[i + 1] into child.
  void children(std::vector<uint32_t>& first, std::vector<uint32_t>& child) const;
};

}  // namespace mrv
