// Looking into graphs that the readers of other tools' formats made: nodes
// by their label, subgraphs by name, visual values.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "core/Properties.h"
#include "core/SubGraphHolder.h"

namespace mrv {
namespace test {

inline std::string labelOf(const Graph& graph, node n) {
  const PropertyInterface* p = graph.getProperty("viewLabel");
  return p != nullptr ? p->getNodeStringValue(n) : std::string();
}

inline std::vector<std::string> labelsOf(const Graph& graph) {
  std::vector<std::string> labels;
  for (node n : graph.nodes()) labels.push_back(labelOf(graph, n));
  return labels;
}

// The node of `graph` whose "viewLabel" is `label`; invalid when none is.
inline node nodeLabelled(const Graph& graph, const std::string& label) {
  for (node n : graph.nodes())
    if (labelOf(graph, n) == label) return n;
  return node();
}

// The subgraph named `name` anywhere below `graph` (breadth-first), or null.
inline const Graph* subGraphNamed(const Graph& graph, const std::string& name) {
  std::vector<const Graph*> queue{&graph};
  for (size_t head = 0; head < queue.size(); ++head) {
    if (queue[head] != &graph && queue[head]->getName() == name) return queue[head];
    for (const Graph* child : queue[head]->subGraphs()) queue.push_back(child);
  }
  return nullptr;
}

inline std::vector<std::string> subGraphNames(const Graph& graph) {
  std::vector<std::string> names;
  for (const Graph* child : graph.subGraphs()) names.push_back(child->getName());
  return names;
}

inline std::string valueText(const Graph& graph, const char* property, node n) {
  const PropertyInterface* p = graph.getProperty(property);
  return p != nullptr ? p->getNodeStringValue(n) : std::string("<no property>");
}

inline std::string edgeValueText(const Graph& graph, const char* property, edge e) {
  const PropertyInterface* p = graph.getProperty(property);
  return p != nullptr ? p->getEdgeStringValue(e) : std::string("<no property>");
}

inline std::string typeOf(const Graph& graph, const char* property) {
  const PropertyInterface* p = graph.getProperty(property);
  return p != nullptr ? p->getTypename() : std::string("<no property>");
}

// The edge from the node labelled `from` to the node labelled `to`.
inline edge edgeBetween(const Graph& graph, const std::string& from, const std::string& to) {
  const node a = nodeLabelled(graph, from), b = nodeLabelled(graph, to);
  for (edge e : graph.edges())
    if (graph.source(e) == a && graph.target(e) == b) return e;
  return edge();
}

}  // namespace test
}  // namespace mrv
