/*
 * Copies the nodes first and the edges second, because each edge copy finds its ends through the
 * node map that the first pass filled. The four maps are cleared and sized before either pass, and
 * both passes pair an original with its copy by position in the lists. The maps belong to the
 * caller, who reads them after the copy.
 */
#include "GraphCopy.h"

namespace mrv {

namespace {

// A map about to receive most ids below `idBound` is made a plain vector
// at once, skipping the hash phase it would go through filling up.
template <typename T>
void resetMap(MutableContainer<T>& map, size_t count, uint32_t idBound) {
  map.setAll(T());
  // With 50 elements and a bound of 200, 50 * 4 reaches 200 and dense storage is reserved; with a
  // bound of 201 it is not, nor with 16 elements or fewer.
  if (count > 16 && count * 4 >= idBound) map.reserveDense(idBound);
}

void copyNodes(const Graph& from, Graph& to, const CopyMaps& maps) {
  const std::vector<node>& originals = from.nodes();
  std::vector<node> copies;
  to.addNodes(static_cast<unsigned int>(originals.size()), &copies);
  for (size_t i = 0; i < originals.size(); ++i) {
    maps.fromToNode.set(originals[i].id, copies[i]);
    maps.toFromNode.set(copies[i].id, originals[i]);
  }
}

void copyEdges(const Graph& from, Graph& to, const CopyMaps& maps) {
  const std::vector<edge>& originals = from.edges();
  std::vector<std::pair<node, node>> ends(originals.size());
  for (size_t i = 0; i < originals.size(); ++i) {
    const std::pair<node, node>& original = from.ends(originals[i]);
    ends[i] = {maps.fromToNode.get(original.first.id), maps.fromToNode.get(original.second.id)};
  }
  const std::vector<edge> copies = to.addEdges(ends);
  for (size_t i = 0; i < copies.size(); ++i) {
    maps.fromToEdge.set(originals[i].id, copies[i]);
    maps.toFromEdge.set(copies[i].id, originals[i]);
  }
}

}  // namespace

void copyGraphStructure(const Graph& from, Graph& to, const CopyMaps& maps) {
  const size_t nodeCount = from.numberOfNodes(), edgeCount = from.numberOfEdges();
  resetMap(maps.fromToNode, nodeCount, from.nodeIdBound());
  // The bound is read before any copy is added, so the coming copies are counted on top of it.
  resetMap(maps.toFromNode, nodeCount, static_cast<uint32_t>(to.nodeIdBound() + nodeCount));
  resetMap(maps.fromToEdge, edgeCount, from.edgeIdBound());
  resetMap(maps.toFromEdge, edgeCount, static_cast<uint32_t>(to.edgeIdBound() + edgeCount));
  copyNodes(from, to, maps);
  copyEdges(from, to, maps);
}

}  // namespace mrv
