// Which node of a graph stands for one of its subgraphs.
//
// Files nest graphs inside nodes (GraphML's <node><graph>...</graph></node>,
// yEd's group nodes, GEXF's nested nodes): the outer node is then not one
// more element beside the subgraph but the subgraph's own place. Importers
// record it on the subgraph, and whoever draws the hierarchy reads it, so
// the node is never shown twice or lost.
#pragma once

#include "core/Node.h"

namespace mrv {

class Graph;

// The subgraph's attribute that names its holder node.
inline const char* const SubGraphHolderAttribute = "holderNode";

// Records `holder`, a node of the subgraph's parent graph, as the node that
// stands for `subGraph`.
void setSubGraphHolder(Graph* subGraph, node holder);

// The node recorded for `subGraph`, or the invalid node when there is none
// or the recorded node is no longer an element of the parent graph.
node subGraphHolder(const Graph* subGraph);

}  // namespace mrv
