// What every property offers without knowing its value type: a name, the
// graph it belongs to, and values as text (the value texts of the file formats).
#pragma once

#include <string>
#include <vector>

#include "Node.h"
#include "Observable.h"

namespace mrv {

class Graph;

class PropertyInterface : public Observable {
 public:
  PropertyInterface(Graph* graph, const std::string& name) : graph_(graph), name_(name) {}
  ~PropertyInterface() override;

  const std::string& getName() const { return name_; }
  Graph* getGraph() const { return graph_; }
  // "double", "int", "bool", "color", "string", "layout", "size",
  // "vector<coord>", "vector<double>", ...
  virtual std::string getTypename() const = 0;

  virtual std::string getNodeStringValue(node n) const = 0;
  virtual std::string getEdgeStringValue(edge e) const = 0;
  virtual std::string getNodeDefaultStringValue() const = 0;
  virtual std::string getEdgeDefaultStringValue() const = 0;
  // False (and nothing changed) when the text is not a value of this type.
  virtual bool setNodeStringValue(node n, const std::string& text) = 0;
  virtual bool setEdgeStringValue(edge e, const std::string& text) = 0;
  virtual bool setAllNodeStringValue(const std::string& text) = 0;
  virtual bool setAllEdgeStringValue(const std::string& text) = 0;

  // A new property of the same type and defaults, owned by the caller, not
  // registered with any graph (name may be empty).
  virtual PropertyInterface* clonePrototype(Graph* graph, const std::string& name) const = 0;
  // Copies the value of `source` at `from` to this property at `to`;
  // `source` must be of the same type.
  virtual void copyNodeValue(node to, node from, const PropertyInterface& source) = 0;
  virtual void copyEdgeValue(edge to, edge from, const PropertyInterface& source) = 0;
  // Copies every value (and the defaults) of a property of the same type.
  virtual void copyAll(const PropertyInterface& source) = 0;
  // For each listed element, takes the value of `source` (of the same type)
  // where it differs from this property's: an element whose value stays the
  // same costs no storage and no notice.
  virtual void copyChangedValues(const PropertyInterface& source, const std::vector<node>& nodes,
                                 const std::vector<edge>& edges) = 0;

  bool isNumeric() const;

 protected:
  friend class Graph;
  // A property is deleted by its graph (delLocalProperty or the graph's own
  // deletion) or by whoever created it unregistered.
  Graph* graph_;
  std::string name_;
};

// Events sent by a property to its onlookers.
class PropertyEvent : public Event {
 public:
  enum PropertyEventType {
    TLP_BEFORE_SET_NODE_VALUE = 0,
    TLP_AFTER_SET_NODE_VALUE,
    TLP_BEFORE_SET_ALL_NODE_VALUE,
    TLP_AFTER_SET_ALL_NODE_VALUE,
    TLP_BEFORE_SET_ALL_EDGE_VALUE,
    TLP_AFTER_SET_ALL_EDGE_VALUE,
    TLP_BEFORE_SET_EDGE_VALUE,
    TLP_AFTER_SET_EDGE_VALUE
  };
  PropertyEvent(const PropertyInterface& prop, PropertyEventType type, node n = node(), edge e = edge())
      : Event(prop, type % 2 == 0 ? TLP_INFORMATION : TLP_MODIFICATION), type_(type), node_(n), edge_(e) {}
  PropertyInterface* getProperty() const { return static_cast<PropertyInterface*>(sender()); }
  PropertyEventType getType() const { return type_; }
  node getNode() const { return node_; }
  edge getEdge() const { return edge_; }

 private:
  PropertyEventType type_;
  node node_;
  edge edge_;
};

}  // namespace mrv
