// GML import (as networkx, igraph, Cytoscape and yEd write it), by a reader
// of our own: the grammar is a dozen lines.
//   graph [ directed 1 node [ id 1 label "a" ... ] edge [ source 1 target 2 ... ] ]
//   A node's "id" (a number or a string) names it for the edges; every other
//   key of nodes and edges becomes a property of that name, typed by its
//   values across nodes and edges: all integers that fit 32 bits ->
//   IntegerProperty; numbers -> DoubleProperty; any string -> StringProperty
//   (numbers as written). Lists nested in a node or edge become dotted keys
//   ("data.weight"). Strings' character references (&quot;, &#233;) are decoded.
//   graphics [x y z] becomes "viewLayout" (y turned up: the writers count it
//   downwards), [w h d] "viewSize", fill "viewColor" and outline
//   "viewBorderColor"; an edge's fill its "viewColor". Labels go to
//   "viewLabel" as the label sources say (LabelSources.h), a LabelGraphics
//   text standing in for a missing label.
//   yEd's groups: a node with "isGroup 1" holds the nodes whose "gid" names
//   it; it becomes a subgraph named by its label, and stays a node of the
//   graph around it, recorded as the subgraph's holder.
//   The graph's pairs become graph attributes ("directed" a bool); its
//   "name", else "label", else the file's name names it. Edges are directed
//   from source to target.
// Every failure returns null (nothing leaked) and fills `error` with the
// file, line, column and reason. Lists nested deeper than MaxGmlDepth are
// refused; nothing in the reader recurses.
#pragma once

#include <string>

#include "io/ImportError.h"

namespace mrv {

class Graph;

Graph* importGml(const std::string& path, ImportError& error);
Graph* importGmlFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error);

}  // namespace mrv
