// Graphs: a root graph owns the element storage; subgraphs hold subsets of
// their parent's elements. Ids of a new root graph are dense from 0.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DataSet.h"
#include "ElementSet.h"
#include "LargeArrayAllocator.h"
#include "Iterator.h"
#include "Node.h"
#include "Observable.h"
#include "VisualDefaults.h"

namespace mrv {

class PropertyInterface;
class BooleanProperty;
class PluginProgress;
struct GraphStorage;

class Graph : public Observable {
  using GraphEventTypeCode = int;  // a GraphEvent::GraphEventType

 public:
  ~Graph() override;  // deletes the subgraphs and the local properties
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  // --- structure -------------------------------------------------------
  // A new node or edge, also added to every ancestor.
  node addNode();
  void addNodes(unsigned int count, std::vector<node>* added = nullptr);
  edge addEdge(node source, node target);
  // Makes room for that many more nodes / edges in this graph and its
  // ancestors, for callers about to add them in bulk.
  void reserveNodes(unsigned int count);
  void reserveEdges(unsigned int count);
  // Makes this graph's element sets ready for about that many nodes and
  // edges in all, new ones or ones taken from the parent: a subgraph about to
  // receive most of its root's elements then skips the sparse phase of its
  // membership index.
  void reserveMembership(unsigned int nodeCount, unsigned int edgeCount);
  // A new edge for every (source, target) pair, in order, also added to every
  // ancestor; the result lists them in the same order. All or none: when a
  // pair has an end outside this graph, a warning names it and no edge is
  // added (the result is empty).
  std::vector<edge> addEdges(const std::vector<std::pair<node, node>>& ends);
  // Adds an existing element of the parent graph (and to each ancestor
  // between); adding an element already there changes nothing. An edge
  // brings its ends along.
  void addNode(node n);
  void addEdge(edge e);
  // addNode(n) for each node in turn, fetching the membership of the nodes a
  // few places ahead while adding the current one.
  void addNodes(const std::vector<node>& existing);
  // Removes the element from this graph and its descendants, or from every
  // graph of the hierarchy (the element then ceases to exist, as it does when
  // removed from the root). Removing a node removes its incident edges. Ids
  // are not reused.
  void delNode(node n, bool deleteInAllGraphs = false);
  void delEdge(edge e, bool deleteInAllGraphs = false);
  // delEdge for many edges in one pass per graph: each graph keeps the order
  // of the edges it still holds. An edge that is not there is warned about
  // and skipped, the others still go.
  void delEdges(const std::vector<edge>& edges, bool deleteInAllGraphs = false);

  // getNodes() and getEdges() walk the graph's own lists: change the graph
  // while walking only through a StableIterator over them. The incidence
  // iterators are snapshots, in the order the edges were added (a loop comes
  // twice in the in-and-out forms).
  Iterator<node>* getNodes() const;
  Iterator<edge>* getEdges() const;
  Iterator<node>* getOutNodes(node n) const;
  Iterator<node>* getInNodes(node n) const;
  Iterator<node>* getInOutNodes(node n) const;
  Iterator<edge>* getOutEdges(node n) const;
  Iterator<edge>* getInEdges(node n) const;
  Iterator<edge>* getInOutEdges(node n) const;
  // The element lists themselves, in iteration order, for fast loops. Valid
  // until the graph changes.
  const std::vector<node>& nodes() const;
  const std::vector<edge>& edges() const;

  unsigned int numberOfNodes() const;
  unsigned int numberOfEdges() const;
  unsigned int outDegree(node n) const;
  unsigned int inDegree(node n) const;
  unsigned int deg(node n) const;
  node source(edge e) const;
  node target(edge e) const;
  const std::pair<node, node>& ends(edge e) const;
  node opposite(edge e, node n) const;
  // Identifies the graph's elements and their order: equal stamps mean the
  // same graph with the same nodes and edges in the same order (edge ends
  // never change). Never equal for two graphs, even one deleted and another
  // created at its address.
  struct StructureStamp {
    uint64_t graph = 0, nodes = 0, edges = 0;
    bool operator==(const StructureStamp& o) const {
      return graph == o.graph && nodes == o.nodes && edges == o.edges;
    }
  };
  StructureStamp structureStamp() const { return {serial_, nodes_.version(), edges_.version()}; }

  bool isElement(node n) const;
  bool isElement(edge e) const;
  // Position of an element in nodes() / edges(), for arrays indexed per graph.
  unsigned int nodePos(node n) const;
  unsigned int edgePos(edge e) const;
  // A node without incoming edge, or the invalid node when there is none.
  node getSource() const;
  // Largest node and edge id of the root storage plus one: size of arrays
  // indexed by id.
  unsigned int nodeIdBound() const;
  unsigned int edgeIdBound() const;

  // --- hierarchy -------------------------------------------------------
  // A new subgraph holding the elements selected (true) in `selection`
  // that belong to this graph; none when `selection` is null.
  Graph* addSubGraph(BooleanProperty* selection = nullptr, const std::string& name = "unnamed");
  Graph* addSubGraph(const std::string& name);
  // A new subgraph holding every node and edge of this graph (of its parent
  // when `addSibling` is true; then with copies of the local properties when
  // `addSiblingProperties` is true).
  Graph* addCloneSubGraph(const std::string& name = "unnamed", bool addSibling = false,
                          bool addSiblingProperties = false);
  Iterator<Graph*>* getSubGraphs() const;
  const std::vector<Graph*>& subGraphs() const;
  unsigned int numberOfSubGraphs() const;
  unsigned int numberOfDescendantGraphs() const;
  // Deletes the subgraph and its descendants.
  void delSubGraph(Graph* subGraph);
  Graph* getSuperGraph() const;  // itself for the root
  Graph* getRoot() const;
  bool isSubGraph(const Graph* g) const;
  bool isDescendantGraph(const Graph* g) const;
  unsigned int getId() const;

  // --- properties ------------------------------------------------------
  // The property of that name on this graph or its nearest ancestor, or null.
  PropertyInterface* getProperty(const std::string& name) const;
  // The visible property of that name when it is a T; else, when no
  // property of that name is visible, a new T registered on this graph
  // (a visual property starts with the host's visual defaults).
  // Null (with a warning) when a visible property of that name has another
  // type.
  template <typename T>
  T* getProperty(const std::string& name);
  // This graph's own property of that name when it is a T, else a new local
  // T (even when an ancestor has one). Null (with a warning) when a local
  // property of that name has another type.
  template <typename T>
  T* getLocalProperty(const std::string& name);
  bool existProperty(const std::string& name) const;
  bool existLocalProperty(const std::string& name) const;
  // Registers `property` (which the graph then owns) under `name`. When the
  // graph already has a local property of that name, nothing is registered,
  // a warning is written and the caller keeps `property`.
  void addLocalProperty(const std::string& name, PropertyInterface* property);
  // Deletes the local property of that name (notice 18, then 19 after the
  // deletion).
  void delLocalProperty(const std::string& name);
  // Names: the local properties in creation order, then the inherited ones
  // (nearest ancestor first) not shadowed by a nearer one.
  Iterator<std::string>* getProperties() const;
  Iterator<std::string>* getLocalProperties() const;
  Iterator<std::string>* getInheritedProperties() const;
  Iterator<PropertyInterface*>* getObjectProperties() const;
  Iterator<PropertyInterface*>* getLocalObjectProperties() const;

  // --- attributes ------------------------------------------------------
  const DataSet& getAttributes() const;
  template <typename T>
  bool getAttribute(const std::string& name, T& value) const {
    return getAttributes().get(name, value);
  }
  template <typename T>
  void setAttribute(const std::string& name, const T& value) {
    setAttributeData(name, TypedData<T>(value));
  }
  // A text literal is stored as a std::string.
  void setAttribute(const std::string& name, const char* value) {
    setAttributeData(name, TypedData<std::string>(value));
  }
  void setAttributeData(const std::string& name, const DataType& value);
  void removeAttribute(const std::string& name);
  std::string getName() const;
  void setName(const std::string& name);

  // --- algorithms ------------------------------------------------------
  // Runs the general algorithm registered under `algorithm` on this graph.
  // False with `errorMessage` set for an unknown name or when the algorithm
  // refuses its input.
  bool applyAlgorithm(const std::string& algorithm, std::string& errorMessage,
                      DataSet* parameters = nullptr, PluginProgress* progress = nullptr);
  // Runs the property algorithm registered under `algorithm`, writing into
  // `result` for this graph's elements. `result` must belong to this graph or
  // an ancestor and be of the algorithm's result type. On failure `result`
  // is left as it was.
  bool applyPropertyAlgorithm(const std::string& algorithm, PropertyInterface* result,
                              std::string& errorMessage, DataSet* parameters = nullptr,
                              PluginProgress* progress = nullptr);

 protected:
  void onlookersChanged() override;

 private:
  friend Graph* newGraph();
  friend struct GraphStorage;
  Graph(Graph* parent, GraphStorage* storage, unsigned int id);
  PropertyInterface* localProperty(const std::string& name) const;
  void registerProperty(const std::string& name, PropertyInterface* property);
  void warnTypeMismatch(const std::string& name, const PropertyInterface& existing, const char* wanted) const;
  // `found` when it is a T; a new T registered here when nothing was found.
  template <typename T>
  T* typedOrNewProperty(PropertyInterface* found, const std::string& name);
  // Removes `n` and its incident edges from this graph and every descendant
  // (deepest first, with an explicit list: no recursion).
  void removeElementsRecursively(node n);
  void removeEdgeFromDescendants(edge e);
  // Removes from this graph alone the edges whose ids are marked.
  void eraseMarkedEdges(const std::vector<char>& marked);
  bool endsBelong(node source, node target) const;
  // This graph and its descendants holding the element, parents before children.
  template <typename Element>
  void collectGraphsHolding(Element e, std::vector<Graph*>& graphs);
  // This graph and every descendant, parents before children.
  std::vector<Graph*> subtreeGraphs() const;
  // Ancestors from the root down to this graph.
  std::vector<Graph*> pathFromRoot();
  // Single-graph edits: membership, degrees and the notice.
  void insertNode(node n);
  void insertEdge(edge e);
  void insertNewEdges(const std::vector<edge>& added);
  void eraseNode(node n);
  void eraseEdge(edge e);
  Graph* createSubGraph(Graph* parent, const std::string& name);
  void notifyHierarchy(GraphEventTypeCode own, GraphEventTypeCode ancestors, const Graph* subGraph);
  void notifyPropertyChange(GraphEventTypeCode own, GraphEventTypeCode inherited, const std::string& name,
                            const PropertyInterface* property);
  void deleteLocalProperties();
  // (out-degree, in-degree) of a node in this graph; (0, 0) for a non-member.
  std::pair<uint32_t, uint32_t> degreesOf(node n) const;
  template <typename Value, typename Pick>
  std::vector<Value> visibleProperties(bool local, bool inherited, Pick pick) const;

  Graph* parent_;
  GraphStorage* storage_;  // owned by the root
  bool watched_ = false;   // counted in the storage's watchedGraphs
  unsigned int id_;
  uint64_t serial_;  // unique in the process
  ElementSet<node> nodes_;
  ElementSet<edge> edges_;
  // (out-degree, in-degree) in this graph, parallel to nodes_.list(); the
  // root's degrees are kept by its storage instead.
  std::vector<std::pair<uint32_t, uint32_t>, LargeArrayAllocator<std::pair<uint32_t, uint32_t>>> degrees_;
  std::vector<Graph*> subGraphs_;
  // In creation order, which the name lists keep; looked up by name through
  // the index, so that a graph of a hundred thousand properties (a wide CSV
  // table, a GraphML file of as many keys) is built in linear time.
  std::vector<std::pair<std::string, PropertyInterface*>> properties_;
  std::unordered_map<std::string, PropertyInterface*> propertyByName_;
  DataSet attributes_;
};

// A new, empty root graph; the caller owns it. Its "name" attribute is "".
// Element ids are never reused: a deleted node or edge id stays dead.
Graph* newGraph();

template <typename T>
T* Graph::typedOrNewProperty(PropertyInterface* found, const std::string& name) {
  if (found != nullptr) {
    if (T* typed = dynamic_cast<T*>(found)) return typed;
    warnTypeMismatch(name, *found, T::propertyTypename);
    return nullptr;
  }
  T* created = new T(this, name);
  applyVisualDefaults(created);
  registerProperty(name, created);
  return created;
}

template <typename T>
T* Graph::getProperty(const std::string& name) {
  return typedOrNewProperty<T>(getProperty(name), name);
}

template <typename T>
T* Graph::getLocalProperty(const std::string& name) {
  return typedOrNewProperty<T>(localProperty(name), name);
}

}  // namespace mrv
