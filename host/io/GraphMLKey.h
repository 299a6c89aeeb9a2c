// A GraphML <key>: which elements it is for, the property or attribute type
// its values have, and (once its graph is open) the property it fills.
#pragma once

#include <string>
#include <vector>

namespace mrv {

class Graph;
class PropertyInterface;

// A place as the XML reader reports it. For an element, the reader is just
// past the start tag, so the place marks the tag's end and the error message
// moves it back to the '<'.
struct GraphMLPlace {
  int line = 0, column = 0;
  bool tagEnd = false;
};

struct GraphMLKey {
  // Other: the document, ports, hyperedges and endpoints, whose values no
  // element of the graph model holds.
  enum Domain { Node, Edge, GraphDomain, All, Other };

  std::string id;
  Domain domain = All;
  std::string name;           // attr.name, else the id
  std::string declaredType;   // attr.type ("double", "boolean", ...), "" when absent
  std::string exactType;      // attr.morvane.type: the property or attribute type written by us
  std::string graphTag;       // attr.morvane.graph: id of the graph owning the property
  bool ignored = false;       // yFiles content (resources, port graphics, ...): no value
  bool graphics = false;      // yFiles node or edge graphics, read for the visual properties
  bool hasDefault = false;
  std::string defaultText;
  GraphMLPlace place, defaultPlace;

  // Resolved by resolveTypes().
  std::string propertyType;   // for node and edge values
  std::string attributeType;  // for graph values
  PropertyInterface* property = nullptr;

  bool forNodes() const { return domain == Node || domain == All; }
  bool forEdges() const { return domain == Edge || domain == All; }
  bool forGraphs() const { return domain == GraphDomain || domain == All; }
  bool describesProperty() const { return !ignored && !graphics && (forNodes() || forEdges()); }

  // Parses the "for" attribute; false for an unknown domain.
  static bool parseDomain(const std::string& text, Domain& domain);
  // Sets propertyType and attributeType. False with `error` for an unknown type.
  bool resolveTypes(std::string& error);
};

// Gives each key of `keys` a property on `graph`, creating the local
// properties they name (one property for a node key and an edge key of the
// same name; int and double keys of one name share a double property) and
// setting their defaults. False with `error` and `place` on a type clash or a
// default that is not a value of its type.
bool attachKeysToGraph(const std::vector<GraphMLKey*>& keys, Graph* graph, std::string& error,
                       GraphMLPlace& place);

// Text of a value as the property of that type reads it: trimmed, except for
// free text.
std::string valueTextFor(const std::string& propertyType, const std::string& text);

}  // namespace mrv
