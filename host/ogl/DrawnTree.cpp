/*
 * Turns the laid-out tree found for a graph into two lookups: a flag by node id for nodes that are
 * parents in it, and a list of tree indices whose parent link no edge covers. update() compares
 * the record and the structure stamp with those it kept and goes on to rebuild() when either
 * differs. rebuild() reads tree_, so update() sets it first.
 */
#include "DrawnTree.h"

namespace mrv {

namespace {

constexpr uint32_t None = LaidOutTree::NoParent;

}  // namespace

void DrawnTree::update(const Graph& graph) {
  std::shared_ptr<const LaidOutTree> tree = findLaidOutTree(&graph);
  if (tree == nullptr) {
    tree_.reset();
    inner_.clear(), linked_.clear();
    return;
  }
  if (tree == tree_ && graph.structureStamp() == stamp_) return;
  tree_ = std::move(tree);
  stamp_ = graph.structureStamp();
  rebuild(graph);
}

void DrawnTree::rebuild(const Graph& graph) {
  const LaidOutTree& t = *tree_;
  const uint32_t count = uint32_t(std::min(t.nodeOf.size(), t.parent.size()));
  const uint32_t bound = graph.nodeIdBound();
  // The tree index of every node the graph still holds.
  std::vector<uint32_t> indexOf(bound, None);
  for (uint32_t i = 0; i < count; ++i) {
    const node n = t.nodeOf[i];
    if (n.id < bound && graph.isElement(n)) indexOf[n.id] = i;
  }
  // An index counts when its node is still in the graph and maps back to this very index; if two
  // indices name one node, only the later does.
  auto held = [&](uint32_t i) { return i < count && t.nodeOf[i].id < bound && indexOf[t.nodeOf[i].id] == i; };
  inner_.assign(bound, 0);
  for (uint32_t i = 0; i < count; ++i)
    if (t.parent[i] != None && held(t.parent[i])) inner_[t.nodeOf[t.parent[i]].id] = 1;
  std::vector<uint8_t> joined(count, 0);
  for (edge e : graph.edges()) {
    const auto& [s, d] = graph.ends(e);
    const uint32_t a = s.id < bound ? indexOf[s.id] : None, b = d.id < bound ? indexOf[d.id] : None;
    if (a == None || b == None) continue;
    // Both directions are tested, as an edge may run from child to parent.
    if (t.parent[b] == a) joined[b] = 1;
    if (t.parent[a] == b) joined[a] = 1;
  }
  linked_.clear();
  for (uint32_t i = 0; i < count; ++i)
    if (!joined[i] && held(i) && held(t.parent[i])) linked_.push_back(i);
}

}  // namespace mrv
