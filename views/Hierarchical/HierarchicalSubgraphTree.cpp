// "use graph hierarchy": the input graph and each of its subgraphs become
// inner nodes; the nodes of the subgraphs without subgraphs are the leaves,
// and so are the nodes a graph with subgraphs holds outside all of them (a
// package's own classes beside its sub-packages), after its subgraphs.
//
// A node that stands for a subgraph in the file (the <node> that holds a
// nested <graph>) is that subgraph's place in the tree: its copy becomes the
// subgraph's inner node, never a second leaf beside it.
//
// The subgraph hierarchy can be deep (a chain of 10,000 nested subgraphs is
// a fine input), so it is walked with an explicit stack. The progress lines
// are those of one call per visited graph: the signature twice when the graph
// is entered, the signature and "[END]" once its subtree is built.
#include "Hierarchical.h"
#include "HierarchicalTrace.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "core/SubGraphHolder.h"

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

// The nodes of `graph` that are in none of its subgraphs and stand for none
// of them, in the graph's order. `marks`, indexed by node id, is all zero on
// entry and on return: one array serves the whole walk, so each visit costs
// the size of its subgraphs, not of the whole graph.
std::vector<node> looseNodes(const Graph* graph, std::vector<char>& marks) {
  std::vector<node> marked;
  auto mark = [&](node n) {
    if (marks[n.id] != 0) return;
    marks[n.id] = 1;
    marked.push_back(n);
  };
  for (const Graph* subGraph : graph->subGraphs()) {
    for (node n : subGraph->nodes()) mark(n);
    const node holder = subGraphHolder(subGraph);
    if (holder.isValid()) mark(holder);
  }
  std::vector<node> loose;
  if (marked.size() < graph->nodes().size())
    for (node n : graph->nodes())
      if (marks[n.id] == 0) loose.push_back(n);
  for (node n : marked) marks[n.id] = 0;
  return loose;
}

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

node Hierarchical::subGraphTreeNode(const Graph* subGraph, Graph* tree) {
  const node holder = subGraphHolder(subGraph);
  const node copy = holder.isValid() ? inputToWorkingNode.get(holder.id) : node();
  // A holder already placed (a file may name one node for two subgraphs)
  // cannot take a second place: the subgraph gets a node of its own.
  if (!copy.isValid() || !workingGraph->isElement(copy) || tree->isElement(copy)) return tree->addNode();
  tree->addNode(copy);
  placedHolders.push_back(copy);
  return copy;
}

void Hierarchical::createTree(Graph* source, Graph* tree, node parent) {
  StringProperty* label = workingGraph->getProperty<StringProperty>("viewLabel");
  std::vector<char> marks(source->getRoot()->nodeIdBound(), 0);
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
      if (visit.withSubGraphs) {
        const std::vector<node> loose = looseNodes(visit.graph, marks);
        addLeaves(tree, visit.treeNode, copiesOf(loose.begin(), loose.end()));
      }
      traceEnd(createSignature);
      stack.pop_back();
      continue;
    }
    Graph* subGraph = subGraphs[visit.nextSubGraph++];
    const node child = subGraphTreeNode(subGraph, tree);
    if (label != nullptr) label->setNodeValue(child, graphName(subGraph));
    tree->addEdge(visit.treeNode, child);
    const Visit next(subGraph, child);
    stack.push_back(next);  // `visit` is not used after this
  }
}

}  // namespace mrv
