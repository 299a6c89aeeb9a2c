/*
 * Keeps the record as a shared pointer in a graph attribute and finds it again, first on the graph
 * asked about, then by searching its whole hierarchy from the root.
 */
#include "core/LaidOutTree.h"

#include "core/Graph.h"

namespace mrv {

namespace {

std::shared_ptr<const LaidOutTree> ownRecord(const Graph* graph) {
  std::shared_ptr<const LaidOutTree> tree;
  graph->getAttribute(LaidOutTreeAttribute, tree);
  return tree;
}

}  // namespace

void recordLaidOutTree(Graph* graph, std::shared_ptr<const LaidOutTree> tree) {
  graph->setAttribute(LaidOutTreeAttribute, std::move(tree));
}

std::shared_ptr<const LaidOutTree> findLaidOutTree(const Graph* graph) {
  if (graph == nullptr) return nullptr;
  if (auto tree = ownRecord(graph)) return tree;
  std::vector<const Graph*> queue{graph->getRoot()};
  // Indexed because push_back may reallocate the queue and invalidate iterators; subgraphs
  // appended here are reached by later passes.
  for (size_t head = 0; head < queue.size(); ++head) {
    if (auto tree = ownRecord(queue[head])) return tree;
    for (const Graph* child : queue[head]->subGraphs()) queue.push_back(child);
  }
  return nullptr;
}

}  // namespace mrv
