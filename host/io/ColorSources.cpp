/*
 * Derives "viewColor" from three numeric node properties, one for each channel. applyColorSources
 * looks all of them up first and gives up unless each is an integer or double property; then it
 * converts the values node by node.
 */
#include "io/ColorSources.h"

#include <algorithm>
#include <cmath>

#include "core/Graph.h"
#include "core/Properties.h"

namespace mrv {

namespace {

// A channel's value, or -1 when the property holds none for the node.
double channel(const PropertyInterface* p, node n) {
  if (auto* i = dynamic_cast<const IntegerProperty*>(p)) return i->getNodeValue(n);
  if (auto* d = dynamic_cast<const DoubleProperty*>(p)) return d->getNodeValue(n);
  return -1;
}

const PropertyInterface* numeric(const Graph& graph, const char* name) {
  const PropertyInterface* p = graph.existProperty(name) ? graph.getProperty(name) : nullptr;
  return p != nullptr && (dynamic_cast<const IntegerProperty*>(p) || dynamic_cast<const DoubleProperty*>(p))
             ? p
             : nullptr;
}

// Clamps before the narrowing cast, which would otherwise wrap: 300 becomes 255, -1 becomes 0, and
// 127.5 rounds to 128.
uint8_t byteOf(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

void applyColorSources(Graph& graph) {
  if (graph.existProperty("viewColor") || graph.nodes().empty()) return;
  const PropertyInterface* r = numeric(graph, "r");
  const PropertyInterface* g = numeric(graph, "g");
  const PropertyInterface* b = numeric(graph, "b");
  // Tested before "viewColor" is requested, so a graph lacking a channel does not get that
  // property.
  if (r == nullptr || g == nullptr || b == nullptr) return;
  ColorProperty* color = graph.getProperty<ColorProperty>("viewColor");
  if (color == nullptr) return;
  for (node n : graph.nodes())
    color->setNodeValue(n, Color(byteOf(channel(r, n)), byteOf(channel(g, n)), byteOf(channel(b, n))));
}

}  // namespace mrv
