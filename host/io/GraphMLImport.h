// GraphML import.
//   <key>s: attr.type double/float -> DoubleProperty, int/long -> IntegerProperty,
//   boolean -> BooleanProperty, string (or none) -> StringProperty; a key named
//   like a visual property ("viewColor", "viewLayout", ...) gets that
//   property's type and reads its value texts; attr.morvane.type names the
//   exact type (written by exportGraphML), attr.morvane.graph the id of the
//   <graph> whose local property it is. <default> gives the property default.
//   for="graph" keys become graph attributes; a "name" value or, failing
//   that, the graph's id becomes its name.
//   A <graph> inside a <node> becomes a subgraph of the enclosing graph: its
//   nodes belong to it and every ancestor. The enclosing node is a node of the
//   outer graph unless it carries morvane.subgraph="true" (our exporter's
//   containers). A <node> or <edge> with morvane.member="true" is no new
//   element but adds the element of that id, declared anywhere in the file,
//   to the graph it sits in (files of our earlier exporter).
//   Subgraph records and membership lists ("morvane.subgraphs",
//   GraphMLSubGraphs.h) rebuild the subgraphs our exporter writes without
//   nesting them.
//   Edges are directed and may name nodes declared later in the file.
// Every failure returns null (nothing leaked) and fills `error` with the file,
// the line and column where known, and the reason. Elements nested deeper
// than MaxGraphMLDepth are refused.
#pragma once

#include <string>

#include "io/ImportError.h"

namespace mrv {

class Graph;

constexpr int MaxGraphMLDepth = 1000;

Graph* importGraphML(const std::string& path, ImportError& error);
Graph* importGraphMLFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error);

}  // namespace mrv
