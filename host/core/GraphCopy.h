// A structural copy of a graph (its nodes and edges, no property value) into
// another graph, with the maps that link each element to its copy and back.
#pragma once

#include "Graph.h"
#include "MutableContainer.h"

namespace mrv {

struct CopyMaps {
  MutableContainer<node>& fromToNode;
  MutableContainer<node>& toFromNode;
  MutableContainer<edge>& fromToEdge;
  MutableContainer<edge>& toFromEdge;
};

// Adds to `to` one new node per node of `from`, in the order `from` lists
// them, then one new edge per edge of `from`, in its order, joining the
// copies of its ends in the same direction. The four maps are reset first:
// afterwards every entry not set reads the invalid element.
void copyGraphStructure(const Graph& from, Graph& to, const CopyMaps& maps);

}  // namespace mrv
