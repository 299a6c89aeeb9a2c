// The tree a frame's graph was laid out as (core/LaidOutTree.h), as the
// renderer needs it: how the layout draws it, the radial centre, which drawn
// nodes have children in it (a tidy tree names those on the other side),
// and the parent-child pairs whose link the graph draws no edge for. Worked
// out again only when the record or the graph's elements change, so that a
// frame of a million nodes pays for none of it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "../core/Graph.h"
#include "../core/LaidOutTree.h"

namespace mrv {

class DrawnTree {
 public:
  // Follows `graph`'s record; none when it has none.
  void update(const Graph& graph);
  bool known() const { return tree_ != nullptr; }
  const LaidOutTree* record() const { return tree_.get(); }
  LaidOutTree::Drawing drawing() const { return tree_ ? tree_->drawing : LaidOutTree::Drawing::Nested; }
  bool drawsLinks() const { return tree_ != nullptr && mrv::drawsLinks(tree_->drawing); }
  bool hasChildren(node n) const { return n.id < inner_.size() && inner_[n.id] != 0; }
  // Tree indices of the children whose link to their parent is to be drawn:
  // both in the graph, no edge of the graph between them.
  const std::vector<uint32_t>& linkedChildren() const { return linked_; }

 private:
  void rebuild(const Graph& graph);

  std::shared_ptr<const LaidOutTree> tree_;
  Graph::StructureStamp stamp_;
  std::vector<uint8_t> inner_;  // by node id
  std::vector<uint32_t> linked_;
};

}  // namespace mrv
