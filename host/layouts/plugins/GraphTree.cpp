#include "GraphTree.h"

#include <algorithm>

#include "core/Graph.h"
#include "core/Properties.h"
#include "core/TreeTest.h"

namespace mrv {

namespace {

// Children lists in edge order, then a breadth-first numbering from the root,
// all in flat arrays and without recursion.
void numberBreadthFirst(const Graph* graph, node root, GraphTree& out) {
  const unsigned int bound = graph->nodeIdBound();
  std::vector<uint32_t> firstOut(bound + 1, 0);
  for (edge e : graph->edges()) ++firstOut[graph->ends(e).first.id + 1];
  for (unsigned int i = 0; i < bound; ++i) firstOut[i + 1] += firstOut[i];
  std::vector<uint32_t> targets(graph->numberOfEdges());
  std::vector<uint32_t> fill(firstOut.begin(), firstOut.end() - 1);
  for (edge e : graph->edges()) {
    const std::pair<node, node>& ends = graph->ends(e);
    targets[fill[ends.first.id]++] = ends.second.id;
  }

  const uint32_t count = graph->numberOfNodes();
  std::vector<uint32_t> parents;
  parents.reserve(count);
  out.nodeOf.clear();
  out.nodeOf.reserve(count);
  out.nodeOf.push_back(root);
  parents.push_back(PlainTree::NoParent);
  for (uint32_t head = 0; head < out.nodeOf.size(); ++head) {
    const uint32_t id = out.nodeOf[head].id;
    for (uint32_t k = firstOut[id]; k < firstOut[id + 1]; ++k) {
      out.nodeOf.push_back(node(targets[k]));
      parents.push_back(head);
    }
  }
  out.tree = PlainTree::fromParents(parents);
}

void readWeights(const DataSet* parameters, GraphTree& out) {
  DoubleProperty* metric = parameterOr<DoubleProperty*>(parameters, "metric", nullptr);
  if (metric != nullptr)
    for (uint32_t i = 0; i < out.nodeOf.size(); ++i) out.tree.weight[i] = metric->getNodeValue(out.nodeOf[i]);
  out.tree.computeWeights();
}

void readSizes(Graph* graph, GraphTree& out) {
  auto* sizes = dynamic_cast<SizeProperty*>(graph->getProperty("viewSize"));
  if (sizes == nullptr) return;
  for (uint32_t i = 0; i < out.nodeOf.size(); ++i) {
    const Size& s = sizes->getNodeValue(out.nodeOf[i]);
    out.tree.width[i] = s.getW() > 0 ? s.getW() : 1.0f;
    out.tree.height[i] = s.getH() > 0 ? s.getH() : 1.0f;
  }
}

}  // namespace

bool buildGraphTree(Graph* graph, const DataSet* parameters, GraphTree& out, std::string& error) {
  if (graph == nullptr || graph->numberOfNodes() == 0) {
    error = "The graph is empty: there is no tree to lay out.";
    return false;
  }
  if (!TreeTest::isTree(graph)) {
    error = "The graph is not a rooted tree.";
    return false;
  }
  numberBreadthFirst(graph, graph->getSource(), out);
  readWeights(parameters, out);
  readSizes(graph, out);
  return true;
}

std::vector<uint32_t> GraphTree::indicesById() const {
  uint32_t bound = 0;
  for (node n : nodeOf) bound = std::max(bound, n.id + 1);
  std::vector<uint32_t> indexOfId(bound, InvalidId);
  for (uint32_t i = 0; i < nodeOf.size(); ++i) indexOfId[nodeOf[i].id] = i;
  std::vector<uint32_t> ordered;
  ordered.reserve(nodeOf.size());
  for (uint32_t index : indexOfId)
    if (index != InvalidId) ordered.push_back(index);
  return ordered;
}

}  // namespace mrv
