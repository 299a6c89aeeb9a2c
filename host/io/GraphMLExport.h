// GraphML export of a graph with its subgraphs, properties and attributes,
// written so that importGraphML reads back the same graph (the same nodes
// and edges in the same order, the same property types and values, the same
// subgraph tree with names, attributes, memberships and local properties),
// and so that any other GraphML reader sees exactly the graph's nodes and
// edges: each is declared once, and no node stands for a subgraph unless the
// graph records it as that subgraph's holder (GraphMLSubGraphs.h says how
// subgraphs are kept). A subgraph's elements read back in the order of the
// exported graph.
//   Keys carry attr.type (the GraphML type that other readers convert the
//   value to: double, int, boolean, else string holding the value text),
//   attr.morvane.type (the exact property or attribute type) and, for a
//   subgraph's local property, attr.morvane.graph. An element's values of
//   subgraphs' local properties come before those of the exported graph, so
//   that a reader keeping one value per name keeps the exported graph's.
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
