#include "io/NodeGroups.h"

#include <algorithm>

#include "core/Graph.h"
#include "core/SubGraphHolder.h"

namespace mrv {

bool NodeGroups::empty() const {
  for (uint32_t holder : holderOf)
    if (holder != NoHolder) return false;
  return true;
}

namespace {

constexpr uint32_t Unknown = 0xFFFFFFFFu, Walking = 0xFFFFFFFEu;

// Depth of every node below the top (0 for a node without holder), walking
// each chain of holders once. False with `badIndex` on a cycle or past
// MaxGroupDepth.
bool groupDepths(const NodeGroups& groups, std::vector<uint32_t>& depth, uint32_t& badIndex, bool& cycle) {
  const std::vector<uint32_t>& holderOf = groups.holderOf;
  depth.assign(holderOf.size(), Unknown);
  std::vector<uint32_t> chain;
  for (uint32_t start = 0; start < holderOf.size(); ++start) {
    chain.clear();
    uint32_t at = start;
    while (at != NodeGroups::NoHolder && depth[at] == Unknown) {
      depth[at] = Walking;
      chain.push_back(at);
      at = holderOf[at];
    }
    if (at != NodeGroups::NoHolder && depth[at] == Walking) {
      badIndex = at;
      cycle = true;
      return false;
    }
    uint32_t below = at == NodeGroups::NoHolder ? 0 : depth[at] + 1;
    for (size_t k = chain.size(); k-- > 0;) {
      if (below > MaxGroupDepth) {
        badIndex = chain[k];
        cycle = false;
        return false;
      }
      depth[chain[k]] = below++;
    }
  }
  return true;
}

}  // namespace

bool buildNodeGroups(Graph* root, const std::vector<node>& nodes, const NodeGroups& groups,
                     const std::function<std::string(uint32_t)>& nameOf,
                     const std::function<std::string(uint32_t)>& idOf, std::string& error,
                     uint32_t& badIndex) {
  const std::vector<uint32_t>& holderOf = groups.holderOf;
  std::vector<uint32_t> depth;
  bool cycle = false;
  if (!groupDepths(groups, depth, badIndex, cycle)) {
    error = cycle ? "node '" + idOf(badIndex) + "' is held by itself through its group parents"
                  : "groups nest deeper than " + std::to_string(MaxGroupDepth) + " levels at node '" +
                        idOf(badIndex) + "'";
    return false;
  }
  // Holders level by level, in file order within a level, so that each
  // subgraph is made after its parent and siblings keep the file's order.
  std::vector<char> holds(holderOf.size(), 0);
  uint32_t deepest = 0;
  for (uint32_t holder : holderOf)
    if (holder != NodeGroups::NoHolder) {
      holds[holder] = 1;
      deepest = std::max(deepest, depth[holder]);
    }
  std::vector<std::vector<uint32_t>> levels(deepest + 1);
  for (uint32_t i = 0; i < holderOf.size(); ++i)
    if (holds[i]) levels[depth[i]].push_back(i);
  std::vector<Graph*> subGraphOf(holderOf.size(), nullptr);
  for (const std::vector<uint32_t>& level : levels)
    for (uint32_t h : level) {
      Graph* parent = holderOf[h] == NodeGroups::NoHolder ? root : subGraphOf[holderOf[h]];
      subGraphOf[h] = parent->addSubGraph(nameOf(h));
      setSubGraphHolder(subGraphOf[h], nodes[h]);
    }
  // Adding a node to its holder's subgraph adds it to every subgraph above.
  for (uint32_t i = 0; i < holderOf.size(); ++i)
    if (holderOf[i] != NodeGroups::NoHolder) subGraphOf[holderOf[i]]->addNode(nodes[i]);
  return true;
}

}  // namespace mrv
