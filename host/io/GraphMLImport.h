// GraphML import.
//   <key>s: attr.type double/float -> DoubleProperty, int/long -> IntegerProperty,
//   boolean -> BooleanProperty, string (or none) -> StringProperty; a key named
//   like a visual property ("viewColor", "viewLayout", ...) gets that
//   property's type and reads its value texts; attr.morvane.type names the
//   exact type (written by exportGraphML), attr.morvane.graph the id of the
//   <graph> whose local property it is. <default> gives the property default.
//   for="graph" keys become graph attributes; a "name" value or, failing
//   that, the graph's id becomes its name. Keys for the document, ports,
//   hyperedges and endpoints are skipped (one warning when they hold named
//   values); keys with a yfiles.type are no properties: yEd's node and edge
//   graphics are read (YEdGraphics.h) into "viewLabel", "viewColor",
//   "viewBorderColor", "viewSize" and "viewLayout".
//   A <graph> inside a <node> becomes a subgraph of the enclosing graph: its
//   nodes belong to it and every ancestor. The enclosing node is a node of the
//   outer graph, recorded as the subgraph's holder (SubGraphHolder.h), and a
//   subgraph without a "name" value takes the holder's label (a yEd group's
//   text, the "name" of a package node) for its name. A node carrying
//   morvane.subgraph="true" (our exporter's containers) is no node at all.
//   A <node> or <edge> with morvane.member="true" is no new
//   element but adds the element of that id, declared anywhere in the file,
//   to the graph it sits in (files of our earlier exporter).
//   Subgraph records and membership lists ("morvane.subgraphs",
//   GraphMLSubGraphs.h) rebuild the subgraphs our exporter writes without
//   nesting them.
//   Edges are directed and may name nodes declared later in the file.
//   Labels: with no "viewLabel", the label sources apply (a "label", "name"
//   or "title" key, else the node's id; LabelSources.h); Gephi's "r", "g",
//   "b" keys give "viewColor" (ColorSources.h). A file exportGraphML wrote
//   (keys with attr.morvane.type) is read as it is, without these steps.
// The import's parts: GraphMLBytes.h (checks before the XML reader, error
// places), GraphMLKeyTable.h (the <key>s), GraphMLBuilder.h (the graph, its
// elements and values) and the document walk in GraphMLImport.cpp.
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
