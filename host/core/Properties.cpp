/*
 * Moves and measures layouts, and makes properties from a type name. Both layout methods work on
 * the given graph or fall back to the property's own, and treat nodes and edge bends alike as
 * points.
 */
#include "Properties.h"

#include "VisualDefaults.h"

#include <algorithm>
#include <functional>
#include <map>

namespace mrv {

void LayoutProperty::translate(const Vec3f& move, const Graph* graph) {
  const Graph* g = graph != nullptr ? graph : graph_;
  if (g == nullptr) return;
  // One batch for observers instead of one per element.
  Observable::holdObservers();
  for (node n : g->nodes()) setNodeValue(n, getNodeValue(n) + move);
  for (edge e : g->edges()) {
    // Edges without bends are skipped, so no value is written or announced for them.
    if (getEdgeValue(e).empty()) continue;
    std::vector<Coord> bends = getEdgeValue(e);
    for (Coord& bend : bends) bend += move;
    setEdgeValue(e, bends);
  }
  // Must pair with holdObservers; a return added between the two would leave observers held.
  Observable::unholdObservers();
}

namespace {

// The first point sets both corners, so the origin is not drawn into the box: (2,3,0) and (5,1,0)
// give min (2,1,0) and max (5,3,0).
struct BoxBuilder {
  Coord min, max;
  bool empty = true;
  void add(const Coord& c) {
    if (empty) {
      min = max = c;
      empty = false;
      return;
    }
    for (int i = 0; i < 3; ++i) {
      min[i] = std::min(min[i], c[i]);
      max[i] = std::max(max[i], c[i]);
    }
  }
};

}  // namespace

// Only positions and bends count, not node sizes. Without a graph or any points, both corners are
// returned as default-built.
std::pair<Coord, Coord> LayoutProperty::getBoundingBox(const Graph* graph) const {
  const Graph* g = graph != nullptr ? graph : graph_;
  BoxBuilder box;
  if (g == nullptr) return {box.min, box.max};
  for (node n : g->nodes()) box.add(getNodeValue(n));
  for (edge e : g->edges())
    for (const Coord& bend : getEdgeValue(e)) box.add(bend);
  return {box.min, box.max};
}

namespace {

// Gives every property class's constructor the same function signature, so that pointers to them
// fit in one map.
template <typename P>
PropertyInterface* make(Graph* graph, const std::string& name) {
  return new P(graph, name);
}

}  // namespace

PropertyInterface* createPropertyOfType(const std::string& typeName, Graph* graph, const std::string& name) {
  using Maker = PropertyInterface* (*)(Graph*, const std::string&);
  // Keyed by the text getTypename() answers, so a property's own type name finds its maker. A new
  // property class needs a line here to be created by name.
  static const std::map<std::string, Maker> makers = {
      {DoubleProperty::propertyTypename, &make<DoubleProperty>},
      {IntegerProperty::propertyTypename, &make<IntegerProperty>},
      {BooleanProperty::propertyTypename, &make<BooleanProperty>},
      {ColorProperty::propertyTypename, &make<ColorProperty>},
      {StringProperty::propertyTypename, &make<StringProperty>},
      {LayoutProperty::propertyTypename, &make<LayoutProperty>},
      {SizeProperty::propertyTypename, &make<SizeProperty>},
      {CoordVectorProperty::propertyTypename, &make<CoordVectorProperty>},
      {DoubleVectorProperty::propertyTypename, &make<DoubleVectorProperty>},
      {IntegerVectorProperty::propertyTypename, &make<IntegerVectorProperty>},
      {StringVectorProperty::propertyTypename, &make<StringVectorProperty>},
  };
  auto found = makers.find(typeName);
  if (found == makers.end()) return nullptr;
  PropertyInterface* property = found->second(graph, name);
  applyVisualDefaults(property);
  return property;
}

}  // namespace mrv
