// Typed properties: a value per node and per edge, with node and edge defaults.
#pragma once

#include <string>

#include "Graph.h"
#include "MutableContainer.h"
#include "PropertyInterface.h"
#include "ValueText.h"

namespace mrv {

template <typename NodeValue, typename EdgeValue, typename Derived>
class AbstractProperty : public PropertyInterface {
 public:
  using NodeType = NodeValue;
  using EdgeType = EdgeValue;
  using NodeRef = typename MutableContainer<NodeValue>::ConstReference;
  using EdgeRef = typename MutableContainer<EdgeValue>::ConstReference;

  explicit AbstractProperty(Graph* graph, const std::string& name = std::string())
      : PropertyInterface(graph, name) {}

  NodeRef getNodeValue(node n) const { return nodeValues_.get(n.id); }
  EdgeRef getEdgeValue(edge e) const { return edgeValues_.get(e.id); }
  // Asks for a node's value ahead of reading it, for loops over nodes in
  // scattered order.
  void prefetchNodeValue(node n) const { nodeValues_.prefetch(n.id); }
  NodeRef getNodeDefaultValue() const { return nodeValues_.getDefault(); }
  // True when no node value has been set since the last setAllNodeValue, so
  // that every node reads the default; false may still mean every node does.
  bool everyNodeTakesTheDefault() const { return nodeValues_.holdsOnlyTheDefault(); }
  EdgeRef getEdgeDefaultValue() const { return edgeValues_.getDefault(); }

  void setNodeValue(node n, const NodeValue& v) {
    if (!hasOnlookers() || noticeWouldBeDropped()) {
      nodeValues_.set(n.id, v);
      return;
    }
    sendEvent(PropertyEvent(*this, PropertyEvent::TLP_BEFORE_SET_NODE_VALUE, n));
    nodeValues_.set(n.id, v);
    sendEvent(PropertyEvent(*this, PropertyEvent::TLP_AFTER_SET_NODE_VALUE, n));
  }
  void setEdgeValue(edge e, const EdgeValue& v) {
    if (!hasOnlookers() || noticeWouldBeDropped()) {
      edgeValues_.set(e.id, v);
      return;
    }
    sendEvent(PropertyEvent(*this, PropertyEvent::TLP_BEFORE_SET_EDGE_VALUE, node(), e));
    edgeValues_.set(e.id, v);
    sendEvent(PropertyEvent(*this, PropertyEvent::TLP_AFTER_SET_EDGE_VALUE, node(), e));
  }
  // Every node (every edge) reads `v` afterwards, and so do elements added later.
  void setAllNodeValue(const NodeValue& v) {
    if (hasOnlookers()) sendEvent(PropertyEvent(*this, PropertyEvent::TLP_BEFORE_SET_ALL_NODE_VALUE));
    nodeValues_.setAll(v);
    if (hasOnlookers()) sendEvent(PropertyEvent(*this, PropertyEvent::TLP_AFTER_SET_ALL_NODE_VALUE));
  }
  void setAllEdgeValue(const EdgeValue& v) {
    if (hasOnlookers()) sendEvent(PropertyEvent(*this, PropertyEvent::TLP_BEFORE_SET_ALL_EDGE_VALUE));
    edgeValues_.setAll(v);
    if (hasOnlookers()) sendEvent(PropertyEvent(*this, PropertyEvent::TLP_AFTER_SET_ALL_EDGE_VALUE));
  }

  std::string getNodeStringValue(node n) const override {
    return ValueText<NodeValue>::toString(getNodeValue(n));
  }
  std::string getEdgeStringValue(edge e) const override {
    return ValueText<EdgeValue>::toString(getEdgeValue(e));
  }
  std::string getNodeDefaultStringValue() const override {
    return ValueText<NodeValue>::toString(getNodeDefaultValue());
  }
  std::string getEdgeDefaultStringValue() const override {
    return ValueText<EdgeValue>::toString(getEdgeDefaultValue());
  }
  bool setNodeStringValue(node n, const std::string& text) override {
    NodeValue v;
    if (!ValueText<NodeValue>::fromString(text, v)) return false;
    setNodeValue(n, v);
    return true;
  }
  bool setEdgeStringValue(edge e, const std::string& text) override {
    EdgeValue v;
    if (!ValueText<EdgeValue>::fromString(text, v)) return false;
    setEdgeValue(e, v);
    return true;
  }
  bool setAllNodeStringValue(const std::string& text) override {
    NodeValue v;
    if (!ValueText<NodeValue>::fromString(text, v)) return false;
    setAllNodeValue(v);
    return true;
  }
  bool setAllEdgeStringValue(const std::string& text) override {
    EdgeValue v;
    if (!ValueText<EdgeValue>::fromString(text, v)) return false;
    setAllEdgeValue(v);
    return true;
  }

  PropertyInterface* clonePrototype(Graph* graph, const std::string& name) const override {
    auto* p = new Derived(graph, name);
    p->setAllNodeValue(getNodeDefaultValue());
    p->setAllEdgeValue(getEdgeDefaultValue());
    return p;
  }
  void copyNodeValue(node to, node from, const PropertyInterface& source) override {
    setNodeValue(to, static_cast<const Derived&>(source).getNodeValue(from));
  }
  void copyEdgeValue(edge to, edge from, const PropertyInterface& source) override {
    setEdgeValue(to, static_cast<const Derived&>(source).getEdgeValue(from));
  }
  void copyAll(const PropertyInterface& source) override {
    const auto& s = static_cast<const AbstractProperty&>(source);
    if (hasOnlookers()) sendEvent(PropertyEvent(*this, PropertyEvent::TLP_BEFORE_SET_ALL_NODE_VALUE));
    nodeValues_ = s.nodeValues_;
    edgeValues_ = s.edgeValues_;
    if (hasOnlookers()) sendEvent(PropertyEvent(*this, PropertyEvent::TLP_AFTER_SET_ALL_NODE_VALUE));
  }
  // Stores the node values as a plain array up to `idBound`, for callers
  // about to set most of them in any order; every value stays as it is and
  // nobody is told.
  void prepareNodeValues(uint32_t idBound) { nodeValues_.reserveDense(idBound); }
  // The values as a plain array indexed by id up to `idBound`, for an
  // importer filling most of them at once, from threads of its own if it
  // likes. Nobody is told: only for a property nobody watches yet.
  typename MutableContainer<NodeValue>::StoredType* nodeValuesToFill(uint32_t idBound) {
    return nodeValues_.denseEntries(idBound);
  }
  typename MutableContainer<EdgeValue>::StoredType* edgeValuesToFill(uint32_t idBound) {
    return edgeValues_.denseEntries(idBound);
  }
  void copyChangedValues(const PropertyInterface& source, const std::vector<node>& nodes,
                         const std::vector<edge>& edges) override {
    const auto& s = static_cast<const Derived&>(source);
    for (node n : nodes) {
      const auto& value = s.getNodeValue(n);
      if (!(getNodeValue(n) == value)) setNodeValue(n, value);
    }
    for (edge e : edges) {
      const auto& value = s.getEdgeValue(e);
      if (!(getEdgeValue(e) == value)) setEdgeValue(e, value);
    }
  }

 protected:
  MutableContainer<NodeValue> nodeValues_;
  MutableContainer<EdgeValue> edgeValues_;
};

}  // namespace mrv
