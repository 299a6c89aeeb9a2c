/*
 * Flattens a rooted tree graph into arrays indexed by breadth-first position, which layouts can
 * walk without touching the graph. The numbering comes first, since weights, sizes and label
 * extents are all read through nodeOf and stored at the same index. indexOfIds() inverts that
 * mapping to get from a node id back to its position.
 */
#include "GraphTree.h"

#include <algorithm>
#include <cmath>

#include "core/Graph.h"
#include "core/LaidOutTree.h"
#include "core/Properties.h"
#include "core/TreeTest.h"

namespace mrv {

namespace {

// A breadth-first numbering from the root, children in edge order, without
// recursion.
void numberBreadthFirst(const TreeChildren& children, uint32_t nodeCount, GraphTree& out) {
  // nodeOf serves as both the queue and the result: head is the node being expanded and also its
  // final index, so a parent's index is smaller than its children's. For a root R with children A
  // and B, and C under A, nodeOf becomes R, A, B, C and parents NoParent, 0, 0, 1.
  std::vector<uint32_t> parents;
  parents.reserve(nodeCount);
  out.nodeOf.clear();
  out.nodeOf.reserve(nodeCount);
  out.nodeOf.push_back(children.root);
  parents.push_back(PlainTree::NoParent);
  constexpr uint32_t Ahead = 16;
  for (uint32_t head = 0; head < out.nodeOf.size(); ++head) {
    if (head + Ahead < out.nodeOf.size()) __builtin_prefetch(&children.first[out.nodeOf[head + Ahead].id]);
    const uint32_t id = out.nodeOf[head].id;
    // The children of id occupy child[first[id]] up to, but not including, child[first[id + 1]]; a
    // leaf has equal bounds and adds nothing.
    for (uint32_t k = children.first[id]; k < children.first[id + 1]; ++k) {
      out.nodeOf.push_back(children.child[k]);
      parents.push_back(head);
    }
  }
  out.tree = PlainTree::fromParents(parents);
}

void readWeights(const DataSet* parameters, GraphTree& out) {
  DoubleProperty* metric = parameterOr<DoubleProperty*>(parameters, "metric", nullptr);
  constexpr uint32_t Ahead = 16;
  if (metric != nullptr)
    for (uint32_t i = 0; i < out.nodeOf.size(); ++i) {
      if (i + Ahead < out.nodeOf.size()) metric->prefetchNodeValue(out.nodeOf[i + Ahead]);
      out.tree.weight[i] = metric->getNodeValue(out.nodeOf[i]);
    }
  // Has to follow the loop, which replaces the leaf weights it works from, and runs without a
  // metric too.
  out.tree.computeWeights();
}

void readSizes(Graph* graph, GraphTree& out) {
  auto* sizes = dynamic_cast<SizeProperty*>(graph->getProperty("viewSize"));
  if (sizes == nullptr) return;
  constexpr uint32_t Ahead = 16;
  for (uint32_t i = 0; i < out.nodeOf.size(); ++i) {
    if (i + Ahead < out.nodeOf.size()) sizes->prefetchNodeValue(out.nodeOf[i + Ahead]);
    const Size& s = sizes->getNodeValue(out.nodeOf[i]);
    // Width and height are checked separately, so a size of 0 by 3 becomes 1 by 3. NaN fails the
    // comparison with 0 and also becomes 1.
    out.tree.width[i] = s.getW() > 0 && std::isfinite(s.getW()) ? s.getW() : 1.0f;
    out.tree.height[i] = s.getH() > 0 && std::isfinite(s.getH()) ? s.getH() : 1.0f;
  }
}

}  // namespace

bool buildGraphTree(Graph* graph, const DataSet* parameters, GraphTree& out, std::string& error) {
  if (graph == nullptr || graph->numberOfNodes() == 0) {
    error = "The graph is empty: there is no tree to lay out.";
    return false;
  }
  // Shared with whoever tested the same graph just before (the caller, as a
  // view does before it lays a tree out).
  const std::shared_ptr<const TreeChildren> children = TreeTest::treeChildren(graph);
  if (children == nullptr) {
    error = "The graph is not a rooted tree.";
    return false;
  }
  // Creates the arrays the next two calls fill, so it must stay first. Both failures above return
  // before out is changed.
  numberBreadthFirst(*children, graph->numberOfNodes(), out);
  readWeights(parameters, out);
  readSizes(graph, out);
  return true;
}

std::vector<NameExtent> readNameExtents(const Graph* graph, const GraphTree& tree, double em) {
  std::vector<NameExtent> extents;
  auto* labels = dynamic_cast<StringProperty*>(graph->getProperty("viewLabel"));
  if (labels == nullptr) return extents;
  extents.resize(tree.nodeOf.size());
  for (uint32_t i = 0; i < tree.nodeOf.size(); ++i)
    extents[i] = estimateNameExtent(labels->getNodeValue(tree.nodeOf[i]), em);
  return extents;
}

void recordTreeShape(Graph* graph, const GraphTree& tree) {
  auto shape = std::make_shared<LaidOutTree>();
  shape->nodeOf = tree.nodeOf;
  shape->parent = tree.tree.parent;
  recordLaidOutTree(graph, std::move(shape));
}

std::vector<uint32_t> GraphTree::indexOfIds() const {
  uint32_t bound = 0;
  // The table is sized by the highest id, not the node count: ids 7, 2 and 5 give eight slots,
  // five of them left at InvalidId.
  for (node n : nodeOf) bound = std::max(bound, n.id + 1);
  std::vector<uint32_t> indexOf(bound, InvalidId);
  constexpr uint32_t Ahead = 16;
  for (uint32_t i = 0; i < nodeOf.size(); ++i) {
    if (i + Ahead < nodeOf.size()) __builtin_prefetch(&indexOf[nodeOf[i + Ahead].id], 1);
    indexOf[nodeOf[i].id] = i;
  }
  return indexOf;
}

}  // namespace mrv
