/*
 * Keeps the edges of each node in two doubly linked lists, out and in, threaded through arrays
 * indexed by edge id. Adding an edge appends it at the tail of one list per end; removing one
 * first makes sure both lists have their forward links, then patches the neighbours. Bulk removal
 * can instead rebuild all lists in one pass. Ids are array positions, so entries are appended or
 * marked dead but not erased.
 */
#include "GraphStorage.h"

#include "ElementSet.h"

#include <algorithm>

namespace mrv {

node GraphStorage::newNode() {
  records.emplace_back();
  return node(static_cast<uint32_t>(records.size() - 1));
}

edge GraphStorage::newEdge(node source, node target) {
  const uint32_t id = static_cast<uint32_t>(ends.size());
  ends.emplace_back(source, target);
  EdgeLinks& link = links.emplace_back();
  NodeRecord& out = records[source.id];
  link.prevOut = out.tailOut;
  // Without the flag the old tail's forward link is left unset, as buildOutNextLinks will fill it
  // in when it is needed.
  if ((out.outWord & NextLinksBuilt) != 0 && out.tailOut != None) links[out.tailOut].nextOut = id;
  out.tailOut = id;
  // The degree sits in the low bits, so counting up or down leaves the flag in the top bit alone.
  ++out.outWord;
  NodeRecord& in = records[target.id];
  link.prevIn = in.tailIn;
  if ((in.inWord & NextLinksBuilt) != 0 && in.tailIn != None) links[in.tailIn].nextIn = id;
  in.tailIn = id;
  ++in.inWord;
  return edge(id);
}

void GraphStorage::newEdges(const std::vector<std::pair<node, node>>& pairs, std::vector<edge>& added) {
  constexpr size_t Ahead = 48;
  const size_t count = pairs.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + Ahead < count) {
      __builtin_prefetch(&records[pairs[i + Ahead].first.id], 1);
      __builtin_prefetch(&records[pairs[i + Ahead].second.id], 1);
    }
    added.push_back(newEdge(pairs[i].first, pairs[i].second));
  }
}

void GraphStorage::buildOutNextLinks(NodeRecord& record) {
  uint32_t next = None;
  // The edge visited just before is the successor of the current one. For the list 3, 5, 9 the
  // walk sets 9 to None, 5 to 9 and 3 to 5.
  for (uint32_t e = record.tailOut; e != None; e = links[e].prevOut) {
    links[e].nextOut = next;
    next = e;
  }
  record.outWord |= NextLinksBuilt;
}

void GraphStorage::buildInNextLinks(NodeRecord& record) {
  uint32_t next = None;
  for (uint32_t e = record.tailIn; e != None; e = links[e].prevIn) {
    links[e].nextIn = next;
    next = e;
  }
  record.inWord |= NextLinksBuilt;
}

// Call it once per edge: with its links reset, an edge looks like the sole entry of its lists, and
// a second call would clear their tails.
void GraphStorage::unlinkEdge(edge e) {
  NodeRecord& out = records[ends[e.id].first.id];
  if ((out.outWord & NextLinksBuilt) == 0) buildOutNextLinks(out);
  NodeRecord& in = records[ends[e.id].second.id];
  if ((in.inWord & NextLinksBuilt) == 0) buildInNextLinks(in);
  EdgeLinks& link = links[e.id];
  // Taking 5 out of 3, 5, 9 makes 3 point forward to 9 and 9 back to 3. Taking out 9, which has no
  // successor, moves the tail to 5 instead.
  if (link.prevOut != None) links[link.prevOut].nextOut = link.nextOut;
  (link.nextOut == None ? out.tailOut : links[link.nextOut].prevOut) = link.prevOut;
  --out.outWord;
  if (link.prevIn != None) links[link.prevIn].nextIn = link.nextIn;
  (link.nextIn == None ? in.tailIn : links[link.nextIn].prevIn) = link.prevIn;
  --in.inWord;
  link = EdgeLinks();
}

void GraphStorage::unlinkEdges(const std::vector<edge>& doomed) {
  constexpr size_t Ahead = 16;
  for (size_t i = 0; i < doomed.size(); ++i) {
    if (i + Ahead < doomed.size()) {
      const auto& [source, target] = ends[doomed[i + Ahead].id];
      __builtin_prefetch(&records[source.id], 1);
      __builtin_prefetch(&records[target.id], 1);
      __builtin_prefetch(&links[doomed[i + Ahead].id], 1);
    }
    unlinkEdge(doomed[i]);
  }
}

void GraphStorage::rebuildLists(const std::vector<char>& alive) {
  // Dead nodes keep their marker. The others lose the flag too, so their forward links are built
  // again at the next removal.
  for (NodeRecord& record : records)
    if (record.tailOut != DeadNode) record = NodeRecord();
  constexpr uint32_t Ahead = 16;
  const uint32_t count = static_cast<uint32_t>(ends.size());
  for (uint32_t id = 0; id < count; ++id) {
    if (id + Ahead < count) {
      __builtin_prefetch(&records[ends[id + Ahead].first.id], 1);
      __builtin_prefetch(&records[ends[id + Ahead].second.id], 1);
    }
    EdgeLinks& link = links[id];
    link = EdgeLinks();
    // Ids past the end of `alive` count as deleted; their links have already been reset above.
    if (id >= alive.size() || alive[id] == 0) continue;
    NodeRecord& out = records[ends[id].first.id];
    link.prevOut = out.tailOut;
    out.tailOut = id;
    ++out.outWord;
    NodeRecord& in = records[ends[id].second.id];
    link.prevIn = in.tailIn;
    in.tailIn = id;
    ++in.inWord;
  }
}

void GraphStorage::killNode(node n) {
  // The marker in tailOut is what isAlive looks for once deadNodes is above zero.
  records[n.id] = NodeRecord{DeadNode, None, 0, 0};
  ++deadNodes;
}

void GraphStorage::reserve(size_t nodeCount, size_t edgeCount) {
  reserveAtLeast(records, nodeCount);
  reserveAtLeast(ends, edgeCount);
  reserveAtLeast(links, edgeCount);
}

void GraphStorage::outEdges(node n, std::vector<edge>& found) const {
  // `found` may already hold edges, so only the part appended here is reversed. The walk gives 9,
  // 5, 3 and the caller gets 3, 5, 9.
  const size_t first = found.size();
  for (uint32_t e = records[n.id].tailOut; e != None; e = links[e].prevOut) found.push_back(edge(e));
  std::reverse(found.begin() + first, found.end());
}

void GraphStorage::inEdges(node n, std::vector<edge>& found) const {
  const size_t first = found.size();
  for (uint32_t e = records[n.id].tailIn; e != None; e = links[e].prevIn) found.push_back(edge(e));
  std::reverse(found.begin() + first, found.end());
}

}  // namespace mrv
