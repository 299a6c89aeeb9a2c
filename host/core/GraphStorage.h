// The element storage of a root graph: the ends of every edge and, per node,
// its out- and in-edges as lists threaded through per-edge arrays.
//
// Adding an edge touches the new edge's entries and one record per end, and
// nothing else: the lists are walked from their last edge backwards through
// `prev` links. The `next` links, which O(1) removal needs, are built for a
// node's list the first time an edge leaves it (one walk of that list) and
// kept up to date from then on. So bulk building makes no scattered writes
// into older edges, and a removal is O(1) amortised.
//
// Ids are never reused: a deleted node or edge id stays dead.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "LargeArrayAllocator.h"
#include "Node.h"

namespace mrv {

class Graph;

struct GraphStorage {
  static constexpr uint32_t None = InvalidId;
  // tailOut of a deleted node; no edge gets this id.
  static constexpr uint32_t DeadNode = InvalidId - 1;
  // Top bit of a degree word: the node's list has its `next` links.
  static constexpr uint32_t NextLinksBuilt = 0x80000000u;
  static constexpr uint32_t DegreeMask = 0x7FFFFFFFu;

  struct NodeRecord {
    uint32_t tailOut = None, tailIn = None;
    uint32_t outWord = 0, inWord = 0;  // degree | NextLinksBuilt
    uint32_t outDegree() const { return outWord & DegreeMask; }
    uint32_t inDegree() const { return inWord & DegreeMask; }
  };
  struct EdgeLinks {
    uint32_t prevOut = None, nextOut = None;
    uint32_t prevIn = None, nextIn = None;
  };

  template <typename T>
  using Array = std::vector<T, LargeArrayAllocator<T>>;
  Array<NodeRecord> records;          // by node id
  Array<std::pair<node, node>> ends;  // by edge id
  Array<EdgeLinks> links;             // by edge id
  Graph* root = nullptr;
  unsigned int nextGraphId = 1;
  // Graphs of this hierarchy with an observer or listener: while none has,
  // hierarchy and property notices are not even built.
  unsigned int watchedGraphs = 0;
  // Deleted nodes so far: while there are none, every id below the bound is
  // alive and checking an end costs no memory access.
  size_t deadNodes = 0;

  bool isAlive(node n) const {
    return n.id < records.size() && (deadNodes == 0 || records[n.id].tailOut != DeadNode);
  }
  node newNode();
  edge newEdge(node source, node target);
  // newEdge for every pair, in order, appending the new ids to `added`. The
  // records of the ends a few pairs ahead are fetched while the current pair
  // is linked: with ends spread over a large graph, waiting for each record
  // in turn is what a bulk build would otherwise spend its time on.
  void newEdges(const std::vector<std::pair<node, node>>& pairs, std::vector<edge>& added);
  // Takes a deleted edge out of its ends' lists; its ends stay readable.
  void unlinkEdge(edge e);
  // unlinkEdge for each edge in turn, fetching the records and links it
  // will touch a few edges ahead.
  void unlinkEdges(const std::vector<edge>& edges);
  // Rebuilds every node's lists from the edges whose ids are marked in
  // `alive`, in id order (so in creation order, as they were). Cheaper than
  // unlinking one by one once a large share of the edges goes: one pass over
  // the edge arrays, fetching the end records ahead.
  void rebuildLists(const std::vector<char>& alive);
  // Marks a node without edges as deleted.
  void killNode(node n);
  void reserve(size_t nodeCount, size_t edgeCount);

  // Edges in creation order.
  void outEdges(node n, std::vector<edge>& found) const;
  void inEdges(node n, std::vector<edge>& found) const;

 private:
  void buildOutNextLinks(NodeRecord& record);
  void buildInNextLinks(NodeRecord& record);
};

}  // namespace mrv
