/*
 * Flattens the exported graph and its descendants into index-addressed arrays, then decides which
 * subgraphs are written inside a holder's element and which element declares each node. The
 * constructor does all the work, and the queries only read its tables. The order of its steps
 * matters: the graph list comes first, the per-node tables start with every node at home in graph
 * 0, chooseNested() moves homes as it accepts subgraphs, and placeNodes() reads the final homes.
 */
#include "io/GraphMLNesting.h"

#include <algorithm>

#include "core/Graph.h"
#include "core/SubGraphHolder.h"

namespace mrv {

GraphMLNesting::GraphMLNesting(const Graph* top) {
  // Depth first, children in their order, with an explicit stack: the order
  // in which a reader creating them one by one numbers them as we do.
  std::vector<std::pair<const Graph*, size_t>> pending{{top, None}};
  while (!pending.empty()) {
    const auto [graph, parent] = pending.back();
    pending.pop_back();
    const size_t index = graphs_.size();
    graphs_.push_back(graph);
    parent_.push_back(parent);
    const std::vector<Graph*>& children = graph->subGraphs();
    // Pushed in reverse because the stack pops the last entry first: with children A and B, A and
    // its whole subtree get their indexes before B.
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.emplace_back(*child, index);
  }
  for (size_t i = 0; i < graphs_.size(); ++i) index_.emplace(graphs_[i], i);
  uint32_t ids = 0;
  for (node n : top->nodes()) ids = std::max(ids, n.id + 1);
  home_.assign(ids, 0);
  holds_.assign(ids, None);
  nested_.assign(graphs_.size(), 0);
  depth_.assign(graphs_.size(), 0);
  collectHolders(nodeHolders_, &Graph::nodes);
  collectHolders(edgeHolders_, &Graph::edges);
  chooseNested();
  placeNodes();
}

size_t GraphMLNesting::indexOf(const Graph* graph) const {
  auto found = index_.find(graph);
  return found != index_.end() ? found->second : None;
}

size_t GraphMLNesting::heldBy(node n) const { return n.id < holds_.size() ? holds_[n.id] : None; }

template <typename Element>
void GraphMLNesting::collectHolders(Holders& holders, const std::vector<Element>& (Graph::*elements)() const) const {
  uint32_t ids = 0;
  for (Element e : (graphs_[0]->*elements)()) ids = std::max(ids, e.id + 1);
  // Offsets are built by counting: each count goes one slot past its id, then a running sum turns
  // counts into starts. Counts 2, 0, 1 give start = 0, 2, 2, 3, so id 1 has an empty range.
  holders.start.assign(ids + 1, 0);
  for (size_t g = 1; g < graphs_.size(); ++g)
    for (Element e : (graphs_[g]->*elements)()) ++holders.start[e.id + 1];
  for (uint32_t id = 0; id < ids; ++id) holders.start[id + 1] += holders.start[id];
  holders.graphs.resize(holders.start[ids]);
  std::vector<uint32_t> next(holders.start.begin(), holders.start.end() - 1);
  // Graphs are visited by ascending index, so each element's list comes out with parents before
  // children.
  for (size_t g = 1; g < graphs_.size(); ++g)
    for (Element e : (graphs_[g]->*elements)()) holders.graphs[next[e.id]++] = static_cast<uint32_t>(g);
}

std::vector<size_t> GraphMLNesting::holding(const Holders& holders, uint32_t id) {
  if (id + 1 >= holders.start.size()) return {};
  return std::vector<size_t>(holders.graphs.begin() + holders.start[id], holders.graphs.begin() + holders.start[id + 1]);
}

bool GraphMLNesting::canNest(size_t g, size_t parent, node holder) const {
  if (holder.id >= home_.size() || home_[holder.id] != parent || holds_[holder.id] != None) return false;
  const Graph* graph = graphs_[g];
  // A holder that belongs to the subgraph would have to be declared inside its own element.
  if (graph->isElement(holder)) return false;
  for (node n : graph->nodes())
    if (home_[n.id] != parent || holds_[n.id] != None) return false;
  return true;
}

void GraphMLNesting::chooseNested() {
  for (size_t g = 1; g < graphs_.size(); ++g) {
    const size_t parent = parent_[g];
    // Parents have smaller indexes than their children, so the parent's decision is already final
    // here.
    if (parent != 0 && !nested_[parent]) continue;
    if (depth_[parent] + 1 > MaxNestedDepth) continue;
    const node holder = subGraphHolder(graphs_[g]);
    if (!holder.isValid() || !canNest(g, parent, holder)) continue;
    nested_[g] = 1;
    depth_[g] = depth_[parent] + 1;
    holds_[holder.id] = g;
    // Moving the homes makes canNest() refuse a later sibling that shares one of these nodes.
    for (node n : graphs_[g]->nodes()) home_[n.id] = g;
  }
}

void GraphMLNesting::placeNodes() {
  declared_.assign(graphs_.size(), {});
  for (node n : graphs_[0]->nodes()) declared_[home_[n.id]].push_back(n);
}

}  // namespace mrv
