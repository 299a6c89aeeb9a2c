// GraphML export of a graph with its subgraphs, properties and attributes,
// written so that importGraphML reads back the same graph: the same nodes and
// edges in the same order, the same property types and values, the same
// subgraph tree with names, attributes, memberships and local properties.
//   Every node and edge is declared once, in the exported graph's <graph>,
//   with the values of the properties visible there. Each subgraph is a
//   <node morvane.subgraph="true"> holding a nested <graph> that lists its
//   members (<node morvane.member="true">, <edge morvane.member="true">) with
//   the values of the subgraph's local properties.
//   Keys carry attr.morvane.type (the exact property or attribute type) and,
//   for a subgraph's local property, attr.morvane.graph.
// Values equal to the property default are left out. Characters that XML 1.0
// cannot carry at all are written as U+FFFD, with one warning giving their
// count. A graph attribute of a type that has no text (a pointer, ...) is
// left out with a warning.
#pragma once

#include <string>

class QIODevice;

namespace mrv {

class Graph;

std::string exportGraphMLToString(const Graph* graph);
// Into `device`, open for writing; `fileName` names the output in warnings.
// False with `error` set when there is no graph.
bool writeGraphML(const Graph* graph, QIODevice& device, const std::string& fileName, std::string& error);
// Into the file at `path` through an OutputFile.
bool exportGraphML(const Graph* graph, const std::string& path, std::string& error);

}  // namespace mrv
