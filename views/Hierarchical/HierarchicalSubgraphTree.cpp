// "use graph hierarchy": the input graph and each of its subgraphs become
// inner nodes; the nodes of the subgraphs without subgraphs are the leaves.
//
// The subgraph hierarchy can be deep (a chain of 10,000 nested subgraphs is
// a fine input), so it is walked with an explicit stack. The progress lines
// are those of one call per visited graph: the signature twice when the graph
// is entered, the signature and "[END]" once its subtree is built.
#include "Hierarchical.h"
#include "HierarchicalTrace.h"
#include "core/Graph.h"
#include "core/Properties.h"

namespace mrv {

namespace {

const char* const createSignature =
    "void mrv::Hierarchical::createTree(mrv::Graph *, mrv::Graph *, mrv::node)";

struct Visit {
  Visit(Graph* visited, node visitedTreeNode) : graph(visited), treeNode(visitedTreeNode) {}
  Graph* graph;
  node treeNode;
  bool entered = false;
  bool withSubGraphs = false;
  size_t nextSubGraph = 0;
};

// A graph without a "name" attribute gets an empty label rather than the
// name read for the graph before it.
std::string graphName(const Graph* graph) {
  std::string name;
  graph->getAttribute("name", name);
  return name;
}

}  // namespace

bool hasSubGraphs(Graph* graph) {
  Iterator<Graph*>* subGraphs = graph->getSubGraphs();
  const bool any = subGraphs->hasNext();
  delete subGraphs;
  return any;
}

void Hierarchical::createTree(Graph* source, Graph* tree, node parent) {
  StringProperty* label = workingGraph->getProperty<StringProperty>("viewLabel");
  std::vector<Visit> stack;
  stack.emplace_back(source, parent);

  while (!stack.empty()) {
    Visit& visit = stack.back();
    if (!visit.entered) {
      traceLine(createSignature);
      traceLine(createSignature);
      visit.entered = true;
      if (!visit.treeNode.isValid()) {
        visit.treeNode = tree->addNode();
        if (label != nullptr) label->setNodeValue(visit.treeNode, graphName(visit.graph));
      }
      visit.withSubGraphs = hasSubGraphs(visit.graph);
      if (!visit.withSubGraphs)
        addLeaves(tree, visit.treeNode, copiesOf(visit.graph->nodes().begin(), visit.graph->nodes().end()));
    }
    const std::vector<Graph*>& subGraphs = visit.graph->subGraphs();
    if (!visit.withSubGraphs || visit.nextSubGraph == subGraphs.size()) {
      traceEnd(createSignature);
      stack.pop_back();
      continue;
    }
    Graph* subGraph = subGraphs[visit.nextSubGraph++];
    const node child = tree->addNode();
    if (label != nullptr) label->setNodeValue(child, graphName(subGraph));
    tree->addEdge(visit.treeNode, child);
    const Visit next(subGraph, child);
    stack.push_back(next);  // `visit` is not used after this
  }
}

}  // namespace mrv
