// Where a GraphML export declares each node (the layout of
// GraphMLSubGraphs.h).
//
// A subgraph is nested in its holder's <node> when that can say exactly
// what it holds: its parent is the top graph or nested itself, its holder is
// recorded, is declared in the parent's element and holds no other nested
// subgraph, and none of its nodes is already declared in a nested sibling or
// holds one. GraphML puts a node declared in a nested graph into that graph
// and each enclosing one; the rules keep that true. Nesting stops at
// MaxNestedDepth levels, well inside what the importer reads. Every other
// subgraph's nodes are declared where its nearest nested ancestor's are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/Node.h"

namespace mrv {

class Graph;

class GraphMLNesting {
 public:
  static constexpr size_t MaxNestedDepth = 400;
  static constexpr size_t None = static_cast<size_t>(-1);

  explicit GraphMLNesting(const Graph* top);

  // The exported graph first, then its descendants depth first, parents
  // before children; graphs are named by their index here.
  const std::vector<const Graph*>& graphs() const { return graphs_; }
  size_t indexOf(const Graph* graph) const;
  bool nested(size_t graph) const { return nested_[graph]; }
  // The nested subgraph whose <graph> the node's element holds, or None.
  size_t heldBy(node n) const;
  // The nodes declared in the element of graph `g` (the top one or a nested
  // one), in the exported graph's order.
  const std::vector<node>& declaredIn(size_t g) const { return declared_[g]; }
  // The subgraphs (indexes from 1) holding the node or edge, parents first.
  std::vector<size_t> holding(node n) const { return holding(nodeHolders_, n.id); }
  std::vector<size_t> holding(edge e) const { return holding(edgeHolders_, e.id); }

 private:
  // For each element id, the graphs holding it: offsets into one array.
  struct Holders {
    std::vector<uint32_t> start;
    std::vector<uint32_t> graphs;
  };
  template <typename Element>
  void collectHolders(Holders& holders, const std::vector<Element>& (Graph::*elements)() const) const;
  static std::vector<size_t> holding(const Holders& holders, uint32_t id);
  void chooseNested();
  bool canNest(size_t g, size_t parent, node holder) const;
  void placeNodes();

  std::vector<const Graph*> graphs_;
  std::vector<size_t> parent_;
  std::vector<char> nested_;
  std::vector<size_t> home_;     // per node id: the graph whose element declares it
  std::vector<size_t> holds_;    // per node id: the nested graph its element holds, or None
  std::vector<size_t> depth_;    // per graph: nested levels above its element
  std::vector<std::vector<node>> declared_;
  std::unordered_map<const Graph*, size_t> index_;
  Holders nodeHolders_, edgeHolders_;
};

}  // namespace mrv
