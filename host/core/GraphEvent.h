// Events a graph sends to its onlookers.
#pragma once

#include <string>

#include "Node.h"
#include "Observable.h"

namespace mrv {

class Graph;

// One class carries all the graph notices, and the type tells which getters have a meaning. The
// others give defaults: an invalid node or edge, an empty name or a null subgraph.
class GraphEvent : public Event {
 public:
  // The codes 17 (local property added) and 19 (local property deleted, sent
  // after the deletion) are fixed: views rely on them.
  enum GraphEventType {
    TLP_ADD_NODE = 0,
    TLP_DEL_NODE = 1,
    TLP_ADD_EDGE = 2,
    TLP_DEL_EDGE = 3,
    TLP_REVERSE_EDGE = 4,
    TLP_BEFORE_SET_ENDS = 5,
    TLP_AFTER_SET_ENDS = 6,
    TLP_ADD_NODES = 7,
    TLP_ADD_EDGES = 8,
    TLP_BEFORE_ADD_DESCENDANTGRAPH = 9,
    TLP_AFTER_ADD_DESCENDANTGRAPH = 10,
    TLP_BEFORE_DEL_DESCENDANTGRAPH = 11,
    TLP_AFTER_DEL_DESCENDANTGRAPH = 12,
    TLP_BEFORE_ADD_SUBGRAPH = 13,
    TLP_AFTER_ADD_SUBGRAPH = 14,
    TLP_BEFORE_DEL_SUBGRAPH = 15,
    TLP_AFTER_DEL_SUBGRAPH = 16,
    TLP_ADD_LOCAL_PROPERTY = 17,
    TLP_BEFORE_DEL_LOCAL_PROPERTY = 18,
    TLP_AFTER_DEL_LOCAL_PROPERTY = 19,
    TLP_ADD_INHERITED_PROPERTY = 20,
    TLP_BEFORE_DEL_INHERITED_PROPERTY = 21,
    TLP_AFTER_DEL_INHERITED_PROPERTY = 22,
    TLP_BEFORE_SET_ATTRIBUTE = 23,
    TLP_AFTER_SET_ATTRIBUTE = 24,
    TLP_REMOVE_ATTRIBUTE = 25
  };

  // The edge comes last, so a notice about an edge alone has to pass node() before it.
  GraphEvent(const Graph& graph, GraphEventType type, node n = node(), edge e = edge());
  GraphEvent(const Graph& graph, GraphEventType type, const std::string& name);
  GraphEvent(const Graph& graph, GraphEventType type, const Graph* subGraph);

  Graph* getGraph() const;
  GraphEventType getType() const { return type_; }
  node getNode() const { return node_; }
  edge getEdge() const { return edge_; }
  // Property and attribute notices share name_, so check the type to know which of the two it
  // names.
  const std::string& getPropertyName() const { return name_; }
  const std::string& getAttributeName() const { return name_; }
  // In TLP_AFTER_DEL_SUBGRAPH and TLP_AFTER_DEL_DESCENDANTGRAPH the graph is already deleted: the
  // pointer may be compared but not dereferenced.
  const Graph* getSubGraph() const { return subGraph_; }

 private:
  GraphEventType type_;
  node node_;
  edge edge_;
  std::string name_;
  const Graph* subGraph_ = nullptr;
};

}  // namespace mrv
