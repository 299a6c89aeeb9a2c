// Nodes that hold other nodes, as files write groups: GEXF's nested nodes
// and "pid" parents, GML's "gid" group members. Each holder becomes a
// subgraph of its own holder's subgraph (of the root graph at the top),
// holding every node below it; the holder stays a node of the graph around
// it and is recorded as the subgraph's holder (SubGraphHolder.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Node.h"

namespace mrv {

class Graph;

// Deepest nesting of groups accepted: every node belongs to the subgraph of
// each group above it, so a deeper nesting costs more than it can show.
constexpr uint32_t MaxGroupDepth = 1000;

struct NodeGroups {
  static constexpr uint32_t NoHolder = 0xFFFFFFFFu;
  // Index, in the importer's node list, of each node's holder, or NoHolder.
  std::vector<uint32_t> holderOf;
  bool empty() const;
};

// Builds the subgraphs of `groups` over `nodes` (the nodes of `root`, in the
// file's order) in the file's order of their holders, each named by
// `nameOf(holder index)`. False with `error` and `badIndex` (the node at
// fault) when a node holds itself through its holders or the groups nest
// deeper than MaxGroupDepth; `idOf` names nodes in the message. Linear in
// the memberships it creates.
bool buildNodeGroups(Graph* root, const std::vector<node>& nodes, const NodeGroups& groups,
                     const std::function<std::string(uint32_t)>& nameOf,
                     const std::function<std::string(uint32_t)>& idOf, std::string& error,
                     uint32_t& badIndex);

}  // namespace mrv
