// Edits of many elements at once, for callers that build or clear large
// graphs: one pass per graph of the hierarchy instead of one walk of the
// hierarchy per element.
#include "Graph.h"

#include <algorithm>

#include "GraphEvent.h"
#include "GraphStorage.h"
#include "Morvane.h"

namespace mrv {

void Graph::reserveMembership(unsigned int nodeCount, unsigned int edgeCount) {
  nodes_.reserve(nodeCount, nodeIdBound());
  edges_.reserve(edgeCount, edgeIdBound());
  if (parent_ != nullptr) reserveAtLeast(degrees_, nodeCount);
}

void Graph::addNodes(const std::vector<node>& existing) {
  const Graph* root = getRoot();
  // A child of the root, the common case, takes the nodes straight in;
  // deeper graphs fill the graphs between through addNode. The root holds
  // exactly the live nodes of the storage, which tells without a look at
  // the root's index as long as no node died.
  const bool childOfRoot = parent_ == root;
  const bool noneDead = storage_->deadNodes == 0;
  // Block by block: a tight pass reads the block's entries of this graph's
  // index, many reads in flight at once; the insertion pass, a call per
  // node, then finds them in cache. A block already held is skipped.
  constexpr size_t Block = 4096, Ahead = 16;
  for (size_t begin = 0; begin < existing.size(); begin += Block) {
    const size_t end = std::min(existing.size(), begin + Block);
    size_t held = 0;
    for (size_t i = begin; i < end; ++i) {
      if (i + Ahead < end) nodes_.prefetch(existing[i + Ahead]);
      held += nodes_.contains(existing[i]) ? 1 : 0;
    }
    if (held == end - begin) continue;
    for (size_t i = begin; i < end; ++i) {
      if (!noneDead && i + Ahead < end) root->nodes_.prefetch(existing[i + Ahead]);
      const node n = existing[i];
      if (childOfRoot && storage_->isAlive(n))
        insertNode(n);
      else
        addNode(n);
    }
  }
}

std::vector<edge> Graph::addEdges(const std::vector<std::pair<node, node>>& ends) {
  constexpr size_t Ahead = 16;
  std::vector<edge> added;
  for (size_t i = 0; i < ends.size(); ++i) {
    if (i + Ahead < ends.size() && parent_ != nullptr) {
      nodes_.prefetch(ends[i + Ahead].first);
      nodes_.prefetch(ends[i + Ahead].second);
    }
    if (endsBelong(ends[i].first, ends[i].second)) continue;
    warning() << "Warning: addEdges: pair " << i << " (" << ends[i].first.id << ", " << ends[i].second.id
              << ") on graph '" << getName() << "': both ends must be nodes of the graph; no edge added.\n";
    return added;
  }
  reserveEdges(static_cast<unsigned int>(ends.size()));
  added.reserve(ends.size());
  storage_->newEdges(ends, added);
  for (Graph* g : pathFromRoot()) g->insertNewEdges(added);
  return added;
}

// insertEdge for each new edge. A subgraph's degrees sit at its ends'
// positions: the positions are fetched two strides ahead, the degree
// records (whose place needs the position) one stride ahead. Nobody is
// called while the edges go in, so if no notice would be heard for the
// first edge, none would for the others: the degrees are then counted
// without a notice check each, and the edges go in in one pass after.
void Graph::insertNewEdges(const std::vector<edge>& added) {
  const bool quiet = !noticeWouldBeHeard();
  if (quiet && parent_ == nullptr) {  // the storage keeps the root's degrees
    edges_.addAll(added);
    return;
  }
  constexpr size_t Ahead = 16;
  const size_t count = added.size();
  for (size_t i = 0; i < count; ++i) {
    if (parent_ != nullptr) {
      if (i + 2 * Ahead < count) {
        const auto& [source, target] = storage_->ends[added[i + 2 * Ahead].id];
        nodes_.prefetch(source);
        nodes_.prefetch(target);
      }
      if (i + Ahead < count) {
        const auto& [source, target] = storage_->ends[added[i + Ahead].id];
        __builtin_prefetch(&degrees_[nodes_.position(source)], 1);
        __builtin_prefetch(&degrees_[nodes_.position(target)], 1);
      }
    }
    if (!quiet) {
      insertEdge(added[i]);
    } else if (!edges_.contains(added[i])) {
      const auto& [source, target] = storage_->ends[added[i].id];
      ++degrees_[nodes_.position(source)].first;
      ++degrees_[nodes_.position(target)].second;
    }
  }
  if (quiet) edges_.addAll(added);
}

void Graph::delEdges(const std::vector<edge>& edges, bool deleteInAllGraphs) {
  if (edges.empty()) return;
  Graph* start = deleteInAllGraphs ? getRoot() : this;
  std::vector<char> marked(edgeIdBound(), 0);
  std::vector<edge> members;
  members.reserve(edges.size());
  for (edge e : edges) {
    if (!start->isElement(e)) {
      warning() << "Warning: delEdges(" << e.id << ") on graph '" << start->getName()
                << "': not an edge of the graph.\n";
      continue;
    }
    if (marked[e.id] != 0) continue;
    marked[e.id] = 1;
    members.push_back(e);
  }
  if (members.empty()) return;
  // Children first, so that a subgraph never holds what its parent lacks.
  const std::vector<Graph*> graphs = start->subtreeGraphs();
  for (auto it = graphs.rbegin(); it != graphs.rend(); ++it) (*it)->eraseMarkedEdges(marked);
  if (start->parent_ != nullptr) return;
  std::vector<edge> gone;
  gone.reserve(members.size());
  for (edge e : members)
    if (!start->edges_.contains(e)) gone.push_back(e);
  if (gone.size() * 4 < start->edges_.size() + gone.size()) {
    storage_->unlinkEdges(gone);
    return;
  }
  std::vector<char> alive(edgeIdBound(), 0);
  for (edge e : start->edges_.list()) alive[e.id] = 1;
  storage_->rebuildLists(alive);
}

void Graph::eraseMarkedEdges(const std::vector<char>& marked) {
  const auto isMarked = [&marked](edge e) { return e.id < marked.size() && marked[e.id] != 0; };
  std::vector<edge> leaving;
  for (edge e : edges_.list())
    if (isMarked(e)) leaving.push_back(e);
  if (leaving.empty()) return;
  // Every edge going with nobody told (so nobody could change anything
  // meanwhile): the set empties and every degree drops to zero at once.
  if (leaving.size() == edges_.size() && !noticeWouldBeHeard()) {
    edges_.clear();
    std::fill(degrees_.begin(), degrees_.end(), std::pair<uint32_t, uint32_t>(0, 0));
    return;
  }
  // Under a hold, each observer keeps the first notice only: once it has
  // one, the rest would be built for nothing.
  for (edge e : leaving) {
    if (!noticeWouldBeHeard()) break;
    sendEvent(GraphEvent(*this, GraphEvent::TLP_DEL_EDGE, node(), e));
  }
  // An onlooker told of the deletion may have removed some already.
  std::vector<edge> stillHeld;
  stillHeld.reserve(leaving.size());
  for (edge e : leaving)
    if (edges_.contains(e)) stillHeld.push_back(e);
  if (parent_ != nullptr)
    for (edge e : stillHeld) {
      const auto& [source, target] = storage_->ends[e.id];
      --degrees_[nodes_.position(source)].first;
      --degrees_[nodes_.position(target)].second;
    }
  edges_.removeIf(isMarked);
}

}  // namespace mrv
