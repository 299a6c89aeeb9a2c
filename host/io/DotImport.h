// DOT import (the language Graphviz reads), by a reader of our own.
//   [strict] graph|digraph [ID] { statements }: node statements, edge
//   statements with chains (a -> b -> c) and subgraph operands ({a b} -> c,
//   every tail to every head), attribute statements (graph, node and edge
//   defaults for what follows in the same subgraph), ID = ID, subgraphs.
//   Ids are words, numerals, "quoted strings" (\" escapes, line
//   continuations, '+' joins) or HTML strings <...> (read as their text).
//   Node and edge attributes become StringProperty properties of their
//   names, as written. Labels become "viewLabel" with their escapes expanded
//   (\N the node's name, \n a line break, ...); a node without a label shows
//   its name. "fillcolor" (else "color") becomes "viewColor", "color"
//   "viewBorderColor" and "fontcolor" "viewLabelColor" (X11 names, #rrggbb[aa],
//   H,S,V); "pos" (points) becomes "viewLayout", "width" and "height"
//   (inches) "viewSize" in points.
//   A subgraph named cluster... becomes a subgraph named by its label (else
//   its name) holding every node mentioned in it; other subgraphs only group
//   statements. Graph and cluster attributes become graph attributes; the
//   graph is named by its ID, else after the file. Edges are directed from
//   tail to head; in a strict graph a repeated edge only adds attributes.
// Every failure returns null (nothing leaked) and fills `error` with the
// file, line, column and reason. Nesting deeper than MaxDotDepth subgraphs is
// refused; nothing in the reader recurses.
#pragma once

#include <string>

#include "io/ImportError.h"

namespace mrv {

class Graph;

constexpr size_t MaxDotDepth = 1000;

Graph* importDot(const std::string& path, ImportError& error);
Graph* importDotFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error);

}  // namespace mrv
