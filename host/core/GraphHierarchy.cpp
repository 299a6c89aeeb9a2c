// The subgraph hierarchy of graphs: creation, deletion and navigation, all
// with explicit lists (a chain of ten thousand nested subgraphs is fine).
#include <algorithm>

#include "Graph.h"
#include "GraphEvent.h"
#include "GraphStorage.h"
#include "Morvane.h"
#include "Properties.h"

namespace mrv {

Graph::~Graph() {
  // Leave the parent's list first: an onlooker told of the deletion (a view
  // falling back to the parent graph) must not find this graph among the
  // parent's subgraphs any more.
  if (parent_ != nullptr) {
    auto& siblings = parent_->subGraphs_;
    auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
  }
  // Onlookers hear of the graph while it is still whole.
  observableDeleted();
  onlookersChanged();
  // Descendants go deepest first: each then has no subgraph left and its own
  // destructor does not descend. Each is the last entry of its parent's list
  // when it goes, so detaching it is O(1).
  std::vector<Graph*> descendants = subtreeGraphs();
  for (size_t i = descendants.size(); i-- > 1;) delete descendants[i];
  deleteLocalProperties();
  if (parent_ == nullptr) delete storage_;
}

void Graph::deleteLocalProperties() {
  // Each property's onlookers are told while the property is whole.
  for (auto it = properties_.rbegin(); it != properties_.rend(); ++it) it->second->observableDeleted();
  for (auto it = properties_.rbegin(); it != properties_.rend(); ++it) delete it->second;
  properties_.clear();
  propertyByName_.clear();
}

void Graph::onlookersChanged() {
  const bool watched = hasOnlookers();
  if (watched == watched_) return;
  watched_ = watched;
  if (watched)
    ++storage_->watchedGraphs;
  else
    --storage_->watchedGraphs;
}

std::vector<Graph*> Graph::subtreeGraphs() const {
  std::vector<Graph*> graphs{const_cast<Graph*>(this)};
  for (size_t i = 0; i < graphs.size(); ++i)
    for (Graph* sub : graphs[i]->subGraphs_) graphs.push_back(sub);
  return graphs;
}

void Graph::notifyHierarchy(GraphEventTypeCode own, GraphEventTypeCode ancestors, const Graph* subGraph) {
  if (storage_->watchedGraphs == 0) return;
  if (hasOnlookers()) sendEvent(GraphEvent(*this, static_cast<GraphEvent::GraphEventType>(own), subGraph));
  for (Graph* g = parent_; g != nullptr; g = g->parent_)
    if (g->hasOnlookers())
      g->sendEvent(GraphEvent(*g, static_cast<GraphEvent::GraphEventType>(ancestors), subGraph));
}

Graph* Graph::createSubGraph(Graph* parent, const std::string& name) {
  Graph* sub = new Graph(parent, storage_, storage_->nextGraphId++);
  sub->setName(name);
  parent->notifyHierarchy(GraphEvent::TLP_BEFORE_ADD_SUBGRAPH, GraphEvent::TLP_BEFORE_ADD_DESCENDANTGRAPH, sub);
  parent->subGraphs_.push_back(sub);
  return sub;
}

Graph* Graph::addSubGraph(BooleanProperty* selection, const std::string& name) {
  Graph* sub = createSubGraph(this, name);
  if (selection != nullptr) {
    for (node n : nodes_.list())
      if (selection->getNodeValue(n)) sub->addNode(n);
    // A selected edge brings its ends along.
    for (edge e : edges_.list())
      if (selection->getEdgeValue(e)) sub->addEdge(e);
  }
  notifyHierarchy(GraphEvent::TLP_AFTER_ADD_SUBGRAPH, GraphEvent::TLP_AFTER_ADD_DESCENDANTGRAPH, sub);
  return sub;
}

Graph* Graph::addSubGraph(const std::string& name) { return addSubGraph(nullptr, name); }

Graph* Graph::addCloneSubGraph(const std::string& name, bool addSibling, bool addSiblingProperties) {
  Graph* parent = addSibling && parent_ != nullptr ? parent_ : this;
  Graph* clone = createSubGraph(parent, name);
  // Nobody can watch the new graph yet: copy the element sets wholesale.
  clone->nodes_ = nodes_;
  clone->edges_ = edges_;
  if (parent_ != nullptr) {
    clone->degrees_ = degrees_;
  } else {
    clone->degrees_.reserve(nodes_.size());
    for (node n : nodes_.list())
      clone->degrees_.emplace_back(storage_->records[n.id].outDegree(), storage_->records[n.id].inDegree());
  }
  if (addSibling && addSiblingProperties) {
    for (const auto& [propertyName, property] : properties_) {
      PropertyInterface* copy = property->clonePrototype(clone, propertyName);
      copy->copyAll(*property);
      clone->registerProperty(propertyName, copy);
    }
  }
  parent->notifyHierarchy(GraphEvent::TLP_AFTER_ADD_SUBGRAPH, GraphEvent::TLP_AFTER_ADD_DESCENDANTGRAPH,
                          clone);
  return clone;
}

Iterator<Graph*>* Graph::getSubGraphs() const { return new VectorIterator<Graph*>(subGraphs_); }

const std::vector<Graph*>& Graph::subGraphs() const { return subGraphs_; }

unsigned int Graph::numberOfSubGraphs() const { return static_cast<unsigned int>(subGraphs_.size()); }

unsigned int Graph::numberOfDescendantGraphs() const {
  return static_cast<unsigned int>(subtreeGraphs().size() - 1);
}

void Graph::delSubGraph(Graph* subGraph) {
  if (!isSubGraph(subGraph)) {
    warning() << "Warning: delSubGraph on graph '" << getName() << "': not one of its subgraphs.\n";
    return;
  }
  notifyHierarchy(GraphEvent::TLP_BEFORE_DEL_SUBGRAPH, GraphEvent::TLP_BEFORE_DEL_DESCENDANTGRAPH, subGraph);
  delete subGraph;
  // The pointer only identifies the graph that went away.
  notifyHierarchy(GraphEvent::TLP_AFTER_DEL_SUBGRAPH, GraphEvent::TLP_AFTER_DEL_DESCENDANTGRAPH, subGraph);
}

Graph* Graph::getSuperGraph() const { return parent_ != nullptr ? parent_ : const_cast<Graph*>(this); }

Graph* Graph::getRoot() const { return storage_->root; }

bool Graph::isSubGraph(const Graph* g) const {
  return g != nullptr && std::find(subGraphs_.begin(), subGraphs_.end(), g) != subGraphs_.end();
}

bool Graph::isDescendantGraph(const Graph* g) const {
  if (g == nullptr || g == this) return false;
  for (const Graph* up = g->parent_; up != nullptr; up = up->parent_)
    if (up == this) return true;
  return false;
}

unsigned int Graph::getId() const { return id_; }

}  // namespace mrv
