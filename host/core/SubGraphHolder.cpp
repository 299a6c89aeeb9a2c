/*
 * Keeps a subgraph's holder node as an attribute and checks it against the parent on every read.
 */
#include "core/SubGraphHolder.h"

#include "core/Graph.h"

namespace mrv {

void setSubGraphHolder(Graph* subGraph, node holder) { subGraph->setAttribute(SubGraphHolderAttribute, holder); }

node subGraphHolder(const Graph* subGraph) {
  node holder;
  if (!subGraph->getAttribute(SubGraphHolderAttribute, holder)) return node();
  const Graph* parent = subGraph->getSuperGraph();
  // A graph that is its own super graph has no parent.
  if (parent == nullptr || parent == subGraph || !parent->isElement(holder)) return node();
  return holder;
}

}  // namespace mrv
