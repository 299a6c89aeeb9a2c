// GEXF import (1.1 to 1.3, as Gephi writes it).
//   <attributes class="node|edge">: each <attribute> becomes a property named
//   by its title (else its id), typed by its type: integer, short, byte ->
//   IntegerProperty; long, biginteger, float, double, bigdecimal ->
//   DoubleProperty; boolean -> BooleanProperty; anything else (string,
//   anyURI, date, list types) -> StringProperty holding the text as written.
//   A node and an edge attribute of one title share a property (int and
//   double widen to double, other mixes to string). <default> gives the
//   property default; of a dynamic attribute's values, the first is read.
//   Node and edge labels become "viewLabel" (a node without a label shows
//   its id); with no label at all, the label sources apply (LabelSources.h).
//   <viz:color> (r, g, b 0-255 or hex, a 0-1) becomes "viewColor",
//   <viz:size value> "viewSize" (value, value, value), <viz:position>
//   "viewLayout"; an edge's weight the DoubleProperty "weight".
//   A node that holds nodes (nested <nodes>, or named by others' "pid" or
//   <parent for>) becomes a subgraph named by its label holding every node
//   below it; the node stays a node of the graph around it and is recorded
//   as the subgraph's holder.
//   Edges are directed from source to target, whatever their type. The
//   graph is named after the file; <meta>'s creator, description and
//   keywords become graph attributes.
// Every failure returns null (nothing leaked) and fills `error` with the
// file, line and column where known, and the reason.
#pragma once

#include <string>

#include "io/ImportError.h"

namespace mrv {

class Graph;

Graph* importGexf(const std::string& path, ImportError& error);
Graph* importGexfFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error);

}  // namespace mrv
