/*
 * Works out which property or attribute type a GraphML key stands for, and ties keys to the
 * properties of a graph. resolveTypes must have run on a key before attachKeysToGraph gets it,
 * since attaching compares the types set there. Keys attached in one call may share a property by
 * name, and their types are unified before the first property is made. valueTextFor fits raw texts
 * to a type, for the defaults here as well as for the importer's values.
 */
#include "io/GraphMLKey.h"

#include <cctype>
#include <map>

#include "core/Graph.h"
#include "core/Properties.h"
#include "io/AttributeText.h"
#include "io/PropertyTypes.h"

namespace mrv {

namespace {

// "  7\n" gives "7", and a text of blanks alone gives "".
std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

// GraphML's attr.type names mapped to property types and attribute types.
struct DeclaredType {
  const char* graphml;
  const char* property;
  const char* attribute;
};
// Properties know fewer types than attributes: "long" is an int property but a long attribute, and
// "float" a double property but a float attribute.
constexpr DeclaredType declaredTypes[] = {
    {"boolean", "bool", "bool"},     {"int", "int", "int"},          {"long", "int", "long"},
    {"float", "double", "float"},    {"double", "double", "double"}, {"string", "string", "string"},
};

const DeclaredType* findDeclaredType(const std::string& name) {
  for (const DeclaredType& t : declaredTypes)
    if (name == t.graphml) return &t;
  return nullptr;
}

// GraphML writers use 1/0 and True/False as well as true/false.
std::string booleanText(const std::string& text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "1") return "true";
  if (lower == "0") return "false";
  // Other texts come back unchanged, so that a later error shows what the file said: "True" gives
  // "true", but "yes" stays "yes".
  return lower == "true" || lower == "false" ? lower : text;
}

}  // namespace

// A missing "for" arrives as "" and means All. For an unknown text, result is left as it was.
bool GraphMLKey::parseDomain(const std::string& text, Domain& result) {
  if (text == "node") result = Node;
  else if (text == "edge") result = Edge;
  else if (text == "graph") result = GraphDomain;
  else if (text == "all" || text.empty()) result = All;
  else if (text == "graphml" || text == "port" || text == "hyperedge" || text == "endpoint") result = Other;
  else return false;
  return true;
}

// Later sources override earlier ones: attr.type, then the type of a visual property of that name,
// then the exact type.
bool GraphMLKey::resolveTypes(std::string& error) {
  const std::string declared = declaredType.empty() ? "string" : declaredType;
  const DeclaredType* fromDeclared = findDeclaredType(declared);
  if (fromDeclared == nullptr) {
    error = "key '" + id + "' has the unknown attr.type '" + declared + "'";
    return false;
  }
  propertyType = fromDeclared->property;
  attributeType = fromDeclared->attribute;
  std::string visual = visualPropertyType(name);
  if (!visual.empty()) propertyType = visual;
  if (exactType.empty()) return true;
  // For a graph-only key the exact type names an attribute type. Otherwise it names a property
  // type, and attributeType stays as declared.
  if (forGraphs() && !forNodes() && !forEdges()) {
    if (!isAttributeTypeName(exactType)) {
      error = "key '" + id + "' has the unknown attribute type '" + exactType + "'";
      return false;
    }
    attributeType = exactType;
    return true;
  }
  if (!isPropertyTypeName(exactType)) {
    error = "key '" + id + "' has the unknown property type '" + exactType + "'";
    return false;
  }
  propertyType = exactType;
  return true;
}

// Text types keep their blanks, which belong to the value. For bool, " 1 " is trimmed to "1" and
// becomes "true".
std::string valueTextFor(const std::string& propertyType, const std::string& text) {
  if (isTextPropertyType(propertyType)) return text;
  if (propertyType == "bool") return booleanText(trimmed(text));
  return trimmed(text);
}

namespace {

// One type per property name among keys attached together: int and double
// widen to double unless a key states its exact type.
bool unifyTypes(const std::vector<GraphMLKey*>& keys, std::map<std::string, std::string>& types,
                std::string& error, GraphMLPlace& place) {
  std::map<std::string, const GraphMLKey*> first;
  for (GraphMLKey* key : keys) {
    auto found = first.find(key->name);
    if (found == first.end()) {
      first[key->name] = key;
      types[key->name] = key->propertyType;
      continue;
    }
    std::string& type = types[key->name];
    if (type == key->propertyType) continue;
    bool numeric = (type == "int" || type == "double") &&
                   (key->propertyType == "int" || key->propertyType == "double");
    // An int key and a double key named "weight" share a double property. If either states an
    // exact type, the mix is an error.
    if (numeric && key->exactType.empty() && found->second->exactType.empty()) {
      type = "double";
      continue;
    }
    error = "key '" + key->id + "' gives '" + key->name + "' the type " + key->propertyType + " but key '" +
            found->second->id + "' gave it the type " + type;
    place = key->place;
    return false;
  }
  return true;
}

bool setKeyDefault(const GraphMLKey& key, PropertyInterface* property, std::string& error) {
  if (!key.hasDefault) return true;
  const std::string text = valueTextFor(property->getTypename(), key.defaultText);
  // Node and edge defaults are set apart, so a key for nodes leaves the edge default of a shared
  // property alone.
  bool ok = (!key.forNodes() || property->setAllNodeStringValue(text)) &&
            (!key.forEdges() || property->setAllEdgeStringValue(text));
  if (!ok)
    error = "default '" + text + "' of key '" + key.id + "' is not a " + property->getTypename() + " value";
  return ok;
}

}  // namespace

bool attachKeysToGraph(const std::vector<GraphMLKey*>& keys, Graph* graph, std::string& error,
                       GraphMLPlace& place) {
  std::map<std::string, std::string> types;
  // Types are settled before any property is made, so a conflict among the keys adds nothing to
  // the graph.
  if (!unifyTypes(keys, types, error, place)) return false;
  for (GraphMLKey* key : keys) {
    const std::string& type = types[key->name];
    // Only a local property counts, not an inherited one. For a second key of the same name this
    // finds the property made for the first.
    PropertyInterface* property = graph->existLocalProperty(key->name) ? graph->getProperty(key->name) : nullptr;
    // An existing property is not widened: an int key attached later to a double property fails.
    if (property != nullptr && property->getTypename() != type) {
      error = "key '" + key->id + "' gives '" + key->name + "' the type " + type + " but it already has the type " +
              property->getTypename();
      place = key->place;
      return false;
    }
    if (property == nullptr) {
      property = createPropertyOfType(type, graph, key->name);
      graph->addLocalProperty(key->name, property);
    }
    key->property = property;
    if (!setKeyDefault(*key, property, error)) {
      // The bad text stands in <default>, so its place is reported instead of the key's.
      place = key->defaultPlace;
      return false;
    }
  }
  return true;
}

}  // namespace mrv
