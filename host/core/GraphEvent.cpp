/*
 * Builds graph notices: each constructor derives the base event's kind from the notice type and
 * stores the payload it was given, leaving the other fields at their defaults.
 */
#include "GraphEvent.h"

#include "Graph.h"

namespace mrv {

namespace {

// Notices sent before a change carry information; the others a modification.
Event::EventType kindOf(GraphEvent::GraphEventType type) {
  // A type not listed here falls to modification, so a new notice sent before its change has to be
  // added to the list.
  switch (type) {
    case GraphEvent::TLP_BEFORE_SET_ENDS:
    case GraphEvent::TLP_BEFORE_ADD_DESCENDANTGRAPH:
    case GraphEvent::TLP_BEFORE_DEL_DESCENDANTGRAPH:
    case GraphEvent::TLP_BEFORE_ADD_SUBGRAPH:
    case GraphEvent::TLP_BEFORE_DEL_SUBGRAPH:
    case GraphEvent::TLP_BEFORE_DEL_LOCAL_PROPERTY:
    case GraphEvent::TLP_BEFORE_DEL_INHERITED_PROPERTY:
    case GraphEvent::TLP_BEFORE_SET_ATTRIBUTE:
      return Event::TLP_INFORMATION;
    default:
      return Event::TLP_MODIFICATION;
  }
}

}  // namespace

GraphEvent::GraphEvent(const Graph& graph, GraphEventType type, node n, edge e)
    : Event(graph, kindOf(type)), type_(type), node_(n), edge_(e) {}

GraphEvent::GraphEvent(const Graph& graph, GraphEventType type, const std::string& name)
    : Event(graph, kindOf(type)), type_(type), name_(name) {}

GraphEvent::GraphEvent(const Graph& graph, GraphEventType type, const Graph* subGraph)
    : Event(graph, kindOf(type)), type_(type), subGraph_(subGraph) {}

// The cast holds because each constructor passes a Graph to Event as the sender.
Graph* GraphEvent::getGraph() const { return static_cast<Graph*>(sender()); }

}  // namespace mrv
