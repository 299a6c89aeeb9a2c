// Structure of graphs: elements, membership, incidence and degrees.
#include "Graph.h"

#include <algorithm>
#include <atomic>

#include "GraphEvent.h"
#include "GraphStorage.h"
#include "Morvane.h"

namespace mrv {

namespace {

// ends() returns a reference, so its answer for an id out of range needs an object that outlives
// the call.
const std::pair<node, node> NoEnds{node(), node()};

}  // namespace

namespace {
// Raised before it is read, so the first graph gets serial 1; atomic, so graphs built on different
// threads get different ones.
std::atomic<uint64_t> graphSerials{0};
}  // namespace

Graph::Graph(Graph* parent, GraphStorage* storage, unsigned int id)
    : parent_(parent), storage_(storage), id_(id), serial_(++graphSerials) {}

Graph* newGraph() {
  auto* storage = new GraphStorage;
  Graph* root = new Graph(nullptr, storage, 0);
  storage->root = root;
  root->setName("");
  return root;
}

// --- single-graph edits -------------------------------------------------

void Graph::insertNode(node n) {
  if (!nodes_.add(n)) return;
  // Row i of degrees_ belongs to the node at position i of nodes_, so both grow together. The root
  // has no rows: its degrees are read from the storage records.
  if (parent_ != nullptr) degrees_.emplace_back(0, 0);
  if (noticeWouldBeHeard()) sendEvent(GraphEvent(*this, GraphEvent::TLP_ADD_NODE, n));
}

void Graph::insertEdge(edge e) {
  if (!edges_.add(e)) return;
  if (parent_ != nullptr) {
    // Both ends must already be in this graph, or position() would answer NotIn and index far
    // outside degrees_. A loop raises both counts of a single row.
    const auto& [source, target] = storage_->ends[e.id];
    ++degrees_[nodes_.position(source)].first;
    ++degrees_[nodes_.position(target)].second;
  }
  if (noticeWouldBeHeard()) sendEvent(GraphEvent(*this, GraphEvent::TLP_ADD_EDGE, node(), e));
}

void Graph::eraseNode(node n) {
  if (!nodes_.contains(n)) return;
  // Told while the node is still present, so an onlooker can still query it. The position is read
  // only afterwards, because the onlooker may have changed the set.
  if (noticeWouldBeHeard()) sendEvent(GraphEvent(*this, GraphEvent::TLP_DEL_NODE, n));
  // ElementSet moves the last node into the freed place; the degrees follow.
  const uint32_t pos = nodes_.position(n);
  if (pos == ElementSet<node>::NotIn) return;  // removed by an onlooker meanwhile
  nodes_.remove(n);
  if (parent_ == nullptr) {
    storage_->killNode(n);
    return;
  }
  // With nodes a, b, c, removing b puts c at position 1, so row 2 is copied to row 1 and the last
  // row dropped. When the last node goes, the row is copied onto itself first.
  degrees_[pos] = degrees_.back();
  degrees_.pop_back();
}

void Graph::eraseEdge(edge e) {
  if (!edges_.contains(e)) return;
  if (noticeWouldBeHeard()) sendEvent(GraphEvent(*this, GraphEvent::TLP_DEL_EDGE, node(), e));
  // The root's degrees fall when the storage unlinks the edge.
  if (!edges_.remove(e) || parent_ == nullptr) return;
  // The ends must still be nodes here, which is why removeElementsRecursively takes out the edges
  // before the node. The storage unlinks the edge only after the subgraphs have counted it off.
  const auto& [source, target] = storage_->ends[e.id];
  --degrees_[nodes_.position(source)].first;
  --degrees_[nodes_.position(target)].second;
}

std::vector<Graph*> Graph::pathFromRoot() {
  std::vector<Graph*> path;
  for (Graph* g = this; g != nullptr; g = g->parent_) path.push_back(g);
  std::reverse(path.begin(), path.end());
  return path;
}

template <typename Element>
void Graph::collectGraphsHolding(Element e, std::vector<Graph*>& graphs) {
  // A subgraph holds a subset of its parent's elements: below a graph that
  // lacks the element, no graph has it.
  graphs.clear();
  if (!isElement(e)) return;
  graphs.push_back(this);
  // The list is its own queue, so a graph comes before its descendants and the reverse order
  // visits children first. A root with subgraphs A and B, and C below A, gives root, A, B, C. It
  // is walked by index because push_back may move the list.
  for (size_t i = 0; i < graphs.size(); ++i)
    for (Graph* sub : graphs[i]->subGraphs_)
      if (sub->isElement(e)) graphs.push_back(sub);
}

// --- adding -------------------------------------------------------------

node Graph::addNode() {
  node n = storage_->newNode();
  if (parent_ == nullptr) {
    insertNode(n);
    return n;
  }
  // From the root down, so a parent has the node before its subgraph does. An onlooker of an
  // ancestor hears of the node before this graph holds it; sibling graphs do not get it.
  for (Graph* g : pathFromRoot()) g->insertNode(n);
  return n;
}

void Graph::addNodes(unsigned int count, std::vector<node>* added) {
  reserveNodes(count);
  if (added != nullptr) {
    added->clear();
    added->reserve(count);
  }
  for (unsigned int i = 0; i < count; ++i) {
    node n = addNode();
    if (added != nullptr) added->push_back(n);
  }
}

bool Graph::endsBelong(node source, node target) const {
  // The root asks the storage whether the nodes are alive; a subgraph asks its own set, since a
  // live node need not belong to it.
  return parent_ == nullptr ? storage_->isAlive(source) && storage_->isAlive(target)
                            : isElement(source) && isElement(target);
}

edge Graph::addEdge(node source, node target) {
  if (!endsBelong(source, target)) {
    warning() << "Warning: addEdge(" << source.id << ", " << target.id << ") on graph '" << getName()
              << "': both ends must be nodes of the graph.\n";
    return edge();
  }
  edge e = storage_->newEdge(source, target);
  if (parent_ == nullptr) {
    insertEdge(e);
    return e;
  }
  // Every ancestor holds both ends because this graph does, so each insertEdge finds the degree
  // rows it raises.
  for (Graph* g : pathFromRoot()) g->insertEdge(e);
  return e;
}

void Graph::reserveNodes(unsigned int count) {
  // An id bound, not a node count. With 1000 records and 10 more to come it is 1010: a subgraph of
  // 3 nodes stays sparse, as 13 * 4 is below 1010, while a root of 1000 nodes gets a dense
  // position map.
  const size_t bound = storage_->records.size() + count;
  storage_->reserve(bound, storage_->ends.size());
  for (Graph* g = this; g != nullptr; g = g->parent_) {
    g->nodes_.reserve(g->nodes_.size() + count, static_cast<uint32_t>(bound));
    if (g->parent_ != nullptr) reserveAtLeast(g->degrees_, g->degrees_.size() + count);
  }
}

void Graph::reserveEdges(unsigned int count) {
  const size_t bound = storage_->ends.size() + count;
  storage_->reserve(storage_->records.size(), bound);
  for (Graph* g = this; g != nullptr; g = g->parent_)
    g->edges_.reserve(g->edges_.size() + count, static_cast<uint32_t>(bound));
}

void Graph::addNode(node n) {
  if (!getRoot()->isElement(n)) {
    warning() << "Warning: addNode(" << n.id << ") on graph '" << getName()
              << "': the node does not exist.\n";
    return;
  }
  // Insert top-down, into every graph between the nearest holder and this one.
  std::vector<Graph*> missing;
  // The climb stops at the root at the latest, which holds the node by the check above. If this
  // graph has it already, the list stays empty and nothing changes.
  for (Graph* g = this; g != nullptr && !g->isElement(n); g = g->parent_) missing.push_back(g);
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) (*it)->insertNode(n);
}

void Graph::addEdge(edge e) {
  if (!getRoot()->isElement(e)) {
    warning() << "Warning: addEdge(" << e.id << ") on graph '" << getName()
              << "': the edge does not exist.\n";
    return;
  }
  if (isElement(e)) return;
  // The ends go in first, here and in any ancestor lacking them, because insertEdge looks up their
  // degree rows.
  addNode(storage_->ends[e.id].first);
  addNode(storage_->ends[e.id].second);
  std::vector<Graph*> missing;
  for (Graph* g = this; g != nullptr && !g->isElement(e); g = g->parent_) missing.push_back(g);
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) (*it)->insertEdge(e);
}

// --- deleting -----------------------------------------------------------

void Graph::removeEdgeFromDescendants(edge e) {
  std::vector<Graph*> graphs;
  collectGraphsHolding(e, graphs);
  // Children first, so that a subgraph never holds what its parent lacks.
  for (auto it = graphs.rbegin(); it != graphs.rend(); ++it) (*it)->eraseEdge(e);
  // Left until last: eraseEdge in the subgraphs still reads the edge's ends from the storage.
  if (parent_ == nullptr && !edges_.contains(e)) storage_->unlinkEdge(e);
}

void Graph::removeElementsRecursively(node n) {
  std::vector<edge> all, incident;
  // Gathered into lists of their own before anything is removed, since removing edges changes the
  // incidence being read.
  storage_->outEdges(n, all);
  const size_t outCount = all.size();
  storage_->inEdges(n, all);
  for (size_t i = 0; i < all.size(); ++i) {
    // A loop is in both lists: take it from the out-edges only.
    const bool loopAgain = i >= outCount && storage_->ends[all[i].id].first == n;
    // With loop 5, out-edge 7 and in-edge 9, `all` is 5, 7, 5, 9 and outCount is 2: the second 5
    // is skipped, leaving 5, 7, 9. The storage lists cover the whole hierarchy, so edges this
    // graph lacks are left out too.
    if (!loopAgain && edges_.contains(all[i])) incident.push_back(all[i]);
  }
  for (edge e : incident) removeEdgeFromDescendants(e);
  std::vector<Graph*> graphs;
  collectGraphsHolding(n, graphs);
  for (auto it = graphs.rbegin(); it != graphs.rend(); ++it) (*it)->eraseNode(n);
}

void Graph::delNode(node n, bool deleteInAllGraphs) {
  // Without the flag the node leaves this graph and its descendants, and the ancestors keep it.
  // Called on the root, both settings do the same.
  Graph* start = deleteInAllGraphs ? getRoot() : this;
  if (!start->isElement(n)) {
    warning() << "Warning: delNode(" << n.id << ") on graph '" << start->getName()
              << "': not a node of the graph.\n";
    return;
  }
  start->removeElementsRecursively(n);
}

void Graph::delEdge(edge e, bool deleteInAllGraphs) {
  Graph* start = deleteInAllGraphs ? getRoot() : this;
  if (!start->isElement(e)) {
    warning() << "Warning: delEdge(" << e.id << ") on graph '" << start->getName()
              << "': not an edge of the graph.\n";
    return;
  }
  start->removeEdgeFromDescendants(e);
}

// --- iteration ----------------------------------------------------------

Iterator<node>* Graph::getNodes() const { return new VectorIterator<node>(&nodes_.list()); }

Iterator<edge>* Graph::getEdges() const { return new VectorIterator<edge>(&edges_.list()); }

// The graph's own list, not a copy: adding may reallocate it and removing reorders it, so a caller
// that edits the graph while walking must copy it first.
const std::vector<node>& Graph::nodes() const { return nodes_.list(); }

const std::vector<edge>& Graph::edges() const { return edges_.list(); }

namespace {

// Incidence lists belong to the root; a subgraph keeps the edges it holds.
template <typename Walk>
std::vector<edge> incidentEdges(const Graph& g, bool isRoot, Walk walk) {
  std::vector<edge> found;
  walk(found);
  // remove_if keeps the remaining edges in order, which the merge in getInOutEdges relies on.
  if (!isRoot) found.erase(std::remove_if(found.begin(), found.end(), [&](edge e) { return !g.isElement(e); }),
                           found.end());
  return found;
}

}  // namespace

Iterator<edge>* Graph::getOutEdges(node n) const {
  if (!isElement(n)) return new VectorIterator<edge>(std::vector<edge>());
  return new VectorIterator<edge>(incidentEdges(
      *this, parent_ == nullptr, [&](std::vector<edge>& found) { storage_->outEdges(n, found); }));
}

Iterator<edge>* Graph::getInEdges(node n) const {
  if (!isElement(n)) return new VectorIterator<edge>(std::vector<edge>());
  return new VectorIterator<edge>(incidentEdges(
      *this, parent_ == nullptr, [&](std::vector<edge>& found) { storage_->inEdges(n, found); }));
}

// Both lists are in creation order, and so in id order: merging them by id
// gives the edges in the order they were added. A loop comes twice.
Iterator<edge>* Graph::getInOutEdges(node n) const {
  if (!isElement(n)) return new VectorIterator<edge>(std::vector<edge>());
  const bool isRoot = parent_ == nullptr;
  std::vector<edge> out = incidentEdges(*this, isRoot, [&](std::vector<edge>& found) { storage_->outEdges(n, found); });
  std::vector<edge> in = incidentEdges(*this, isRoot, [&](std::vector<edge>& found) { storage_->inEdges(n, found); });
  std::vector<edge> all;
  all.reserve(out.size() + in.size());
  // Out-edges 2, 5, 7 and in-edges 5, 6 give 2, 5, 5, 6, 7, where 5 is a loop.
  std::merge(out.begin(), out.end(), in.begin(), in.end(), std::back_inserter(all));
  return new VectorIterator<edge>(std::move(all));
}

namespace {

std::vector<node> endsAlong(Iterator<edge>* edges, const Graph& g, node from) {
  std::vector<node> nodes;
  // One node per edge, without removing duplicates: parallel edges repeat the neighbour, and a
  // loop gives `from` itself.
  for (edge e : iterate(edges)) nodes.push_back(g.opposite(e, from));
  return nodes;
}

}  // namespace

Iterator<node>* Graph::getOutNodes(node n) const {
  return new VectorIterator<node>(endsAlong(getOutEdges(n), *this, n));
}

Iterator<node>* Graph::getInNodes(node n) const {
  return new VectorIterator<node>(endsAlong(getInEdges(n), *this, n));
}

Iterator<node>* Graph::getInOutNodes(node n) const {
  return new VectorIterator<node>(endsAlong(getInOutEdges(n), *this, n));
}

// --- queries ------------------------------------------------------------

unsigned int Graph::numberOfNodes() const { return static_cast<unsigned int>(nodes_.size()); }

unsigned int Graph::numberOfEdges() const { return static_cast<unsigned int>(edges_.size()); }

std::pair<uint32_t, uint32_t> Graph::degreesOf(node n) const {
  if (parent_ == nullptr) {
    // Membership is tested before the record is indexed, so an unknown id reads as degree 0.
    if (!nodes_.contains(n)) return {0, 0};
    const GraphStorage::NodeRecord& record = storage_->records[n.id];
    return {record.outDegree(), record.inDegree()};
  }
  uint32_t pos = nodes_.position(n);
  return pos == ElementSet<node>::NotIn ? std::pair<uint32_t, uint32_t>(0, 0) : degrees_[pos];
}

unsigned int Graph::outDegree(node n) const { return degreesOf(n).first; }

unsigned int Graph::inDegree(node n) const { return degreesOf(n).second; }

unsigned int Graph::deg(node n) const {
  auto [out, in] = degreesOf(n);
  // A loop counts twice, once in each direction.
  return out + in;
}

const std::pair<node, node>& Graph::ends(edge e) const {
  // Checks the id range only, not whether this graph holds the edge.
  return e.id < storage_->ends.size() ? storage_->ends[e.id] : NoEnds;
}

node Graph::source(edge e) const { return ends(e).first; }

node Graph::target(edge e) const { return ends(e).second; }

node Graph::opposite(edge e, node n) const {
  const auto& [s, t] = ends(e);
  // For a loop this returns n itself; a node that is neither end gets the default node() below.
  if (s == n) return t;
  if (t == n) return s;
  return node();
}

bool Graph::isElement(node n) const { return nodes_.contains(n); }

bool Graph::isElement(edge e) const { return edges_.contains(e); }

// NotIn when the node is absent. A position holds only until the next removal, which may move
// another node into the freed place.
unsigned int Graph::nodePos(node n) const { return nodes_.position(n); }

unsigned int Graph::edgePos(edge e) const { return edges_.position(e); }

// The first node in list order without incoming edges. An empty graph, or one where every node has
// an incoming edge, such as a cycle, gives node().
node Graph::getSource() const {
  const std::vector<node>& list = nodes_.list();
  for (size_t i = 0; i < list.size(); ++i) {
    const uint32_t in = parent_ == nullptr ? storage_->records[list[i].id].inDegree() : degrees_[i].second;
    if (in == 0) return list[i];
  }
  return node();
}

// Covers the ids of the whole hierarchy, so arrays indexed by node id must have this size, not
// numberOfNodes().
unsigned int Graph::nodeIdBound() const { return static_cast<unsigned int>(storage_->records.size()); }

unsigned int Graph::edgeIdBound() const { return static_cast<unsigned int>(storage_->ends.size()); }

// The template's body is in this source file, so other source files can link only to the
// instantiations made here.
template void Graph::collectGraphsHolding<node>(node, std::vector<Graph*>&);
template void Graph::collectGraphsHolding<edge>(edge, std::vector<Graph*>&);

}  // namespace mrv
