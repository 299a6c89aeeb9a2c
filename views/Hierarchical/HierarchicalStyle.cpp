// The look of the drawn tree: depth colours of the inner nodes, the user's
// colours, labels, textures and border widths on the copies of the input
// nodes, and the tree map's own look.
#include <QComboBox>

#include <memory>

#include "Hierarchical.h"
#include "HierarchicalConfigWidget.h"
#include "HierarchicalCopy.h"
#include "HierarchicalGlyphs.h"
#include "HierarchicalTrace.h"
#include "core/Graph.h"
#include "core/Morvane.h"
#include "core/PluginLister.h"
#include "core/Properties.h"
#include "core/Shapes.h"
#include "core/TreeTest.h"

namespace mrv {

namespace {

const char* const loadSignature = "void mrv::Hierarchical::loadProperties()";

const Color evenDepthBorder(255, 255, 255, 255);
const Color oddDepthBorder(200, 200, 200, 255);
const Color treeMapFill(255, 255, 255, 150);

// The working graph's and the input graph's property of one name. The input
// one is null when the user's graph holds that name with another type; its
// values are then not copied.
template <typename P>
struct PropertyPair {
  P* working = nullptr;
  P* input = nullptr;
  bool copyable() const { return working != nullptr && input != nullptr; }
};

}  // namespace

int glyphId(const std::string& glyphName, int fallback) {
  return PluginLister::pluginExists(glyphName) ? PluginLister::pluginInformation(glyphName).id() : fallback;
}

namespace {

// The successors of every node of `graph`, in the order of its edges: one
// walk over the edges instead of an iterator per node.
struct Successors {
  std::vector<uint32_t> start;  // by node id; the children of n are child[start[n], start[n + 1])
  std::vector<node> child;

  // The id-indexed entries are fetched a few edges ahead: in a large graph
  // the sources of consecutive edges are far apart.
  explicit Successors(const Graph& graph) : start(graph.nodeIdBound() + 1, 0) {
    constexpr size_t Ahead = 16;
    const std::vector<edge>& edges = graph.edges();
    for (size_t i = 0; i < edges.size(); ++i) {
      if (i + Ahead < edges.size()) __builtin_prefetch(&start[graph.ends(edges[i + Ahead]).first.id + 1], 1);
      ++start[graph.ends(edges[i]).first.id + 1];
    }
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    child.resize(edges.size());
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < edges.size(); ++i) {
      if (i + Ahead < edges.size()) __builtin_prefetch(&next[graph.ends(edges[i + Ahead]).first.id], 1);
      const std::pair<node, node>& ends = graph.ends(edges[i]);
      child[next[ends.first.id]++] = ends.second;
    }
  }
};

}  // namespace

namespace {

enum : unsigned char { Untouched, Even, Odd };

unsigned char parityOf(unsigned long depth) { return depth % 2 == 1 ? Odd : Even; }

// Pre-order with an explicit stack: children are pushed in reverse so that
// they come off in order. A node is expanded once, so a graph that is not a
// tree cannot make the walk loop.
void markPreOrder(const std::vector<uint32_t>& first, const std::vector<node>& child, node start,
                  unsigned long depth, std::vector<unsigned char>& parity) {
  std::vector<std::pair<node, unsigned long>> pending{{start, depth}};
  while (!pending.empty()) {
    const auto [n, d] = pending.back();
    pending.pop_back();
    if (first[n.id + 1] == first[n.id] || parity[n.id] != Untouched) continue;
    parity[n.id] = parityOf(d);
    for (uint32_t i = first[n.id + 1]; i > first[n.id]; --i) {
      const node next = child[i - 1];
      __builtin_prefetch(&first[next.id]);
      __builtin_prefetch(&parity[next.id]);
      pending.emplace_back(next, d + 1);
    }
  }
}

// In a tree each node has one path from the start, so a breadth-first walk
// finds the depths the pre-order one does; its queue tells which nodes come
// next, whose entries are then fetched well ahead.
void markTreeLevels(const TreeChildren& tree, node start, unsigned long depth,
                    std::vector<unsigned char>& parity) {
  constexpr size_t Ahead = 32;
  std::vector<node> queue{start};
  std::vector<unsigned char> queueParity{parityOf(depth)};
  for (size_t head = 0; head < queue.size(); ++head) {
    if (head + Ahead < queue.size()) __builtin_prefetch(&tree.first[queue[head + Ahead].id]);
    const node n = queue[head];
    const uint32_t begin = tree.first[n.id], end = tree.first[n.id + 1];
    if (begin == end) continue;
    parity[n.id] = queueParity[head];
    const unsigned char below = queueParity[head] == Odd ? Even : Odd;
    for (uint32_t i = begin; i < end; ++i) {
      queue.push_back(tree.child[i]);
      queueParity.push_back(below);
    }
  }
}

}  // namespace

void colorize(Graph* graph, node start, unsigned long depth, ColorProperty* color) {
  if (graph == nullptr || color == nullptr || !start.isValid() || !graph->isElement(start)) return;
  // The walk only decides the parity of each node with successors; the
  // colours are then written in id order, front to back through the colour
  // array, instead of at the walk's scattered ids. A tree the layout has
  // just tested comes with its children lists.
  std::vector<unsigned char> parity(graph->nodeIdBound(), Untouched);
  if (const std::shared_ptr<const TreeChildren> tree = TreeTest::knownTreeChildren(graph)) {
    markTreeLevels(*tree, start, depth, parity);
  } else {
    const Successors successors(*graph);
    markPreOrder(successors.start, successors.child, start, depth, parity);
  }
  for (uint32_t id = 0; id < parity.size(); ++id)
    if (parity[id] != Untouched)
      color->setNodeValue(node(id), parity[id] == Odd ? oddDepthBorder : evenDepthBorder);
}

namespace {

template <typename P>
PropertyPair<P> fetchObserved(Graph* working, Graph* input, const std::string& name, Observable* observer,
                              std::set<Observable*>& observed) {
  PropertyPair<P> pair;
  pair.working = working->getProperty<P>(name);
  pair.input = input->getProperty<P>(name);
  // A property of another type still tells the view when the user edits it.
  Observable* watched =
      pair.input != nullptr ? static_cast<Observable*>(pair.input) : input->getProperty(name);
  if (watched != nullptr) {
    watched->addObserver(observer);
    observed.insert(watched);
  }
  return pair;
}

template <typename P>
void copyValue(const PropertyPair<P>& pair, node to, node from) {
  if (pair.copyable()) setIfDifferent(pair.working, to, pair.input->getNodeValue(from));
}

// When no input node has a value of its own, every copy is to read the
// input's default: the working property is reset to it at once, the created
// nodes given back what they had. That also makes it the default of nodes
// created afterwards, so unless both defaults agree it is done only once the
// tree is built. False (and nothing changed) when the values must be copied
// one by one.
template <typename P>
bool copyDefaultAtOnce(PropertyPair<P>& pair, const std::vector<node>& created, bool treeBuilt) {
  if (!pair.copyable() || !pair.input->everyNodeTakesTheDefault()) return false;
  const bool sameDefault = pair.input->getNodeDefaultValue() == pair.working->getNodeDefaultValue();
  if (!sameDefault && !treeBuilt) return false;
  if (!sameDefault || !pair.working->everyNodeTakesTheDefault()) {
    std::vector<typename P::NodeType> kept;
    kept.reserve(created.size());
    for (node n : created) kept.push_back(pair.working->getNodeValue(n));
    pair.working->setAllNodeValue(pair.input->getNodeDefaultValue());
    for (size_t i = 0; i < created.size(); ++i) setIfDifferent(pair.working, created[i], kept[i]);
  }
  pair = PropertyPair<P>();  // copied: the per-node pass skips it
  return true;
}

}  // namespace

std::vector<node> Hierarchical::createdNodes() const {
  std::vector<node> created;
  for (node n : workingGraph->nodes())
    if (!workingToInputNode.get(n.id).isValid()) created.push_back(n);
  return created;
}

std::vector<node> Hierarchical::holderCopies() const {
  std::vector<node> holders;
  if (hierarchyTypeIndex() != 1 || treeGraph == nullptr) return holders;
  for (node n : placedHolders)
    if (treeGraph->isElement(n)) holders.push_back(n);
  return holders;
}

void Hierarchical::stopObservingInputProperties() {
  for (Observable* property : observedProperties) property->removeObserver(this);
  observedProperties.clear();
}

void Hierarchical::loadProperties() {
  traceLine(loadSignature);
  stopObservingInputProperties();
  IntegerProperty* fontSize = workingGraph->getProperty<IntegerProperty>("viewFontSize");
  auto color = fetchObserved<ColorProperty>(workingGraph, inputGraph, "viewColor", this, observedProperties);
  auto labelColor =
      fetchObserved<ColorProperty>(workingGraph, inputGraph, "viewLabelColor", this, observedProperties);
  auto borderColor =
      fetchObserved<ColorProperty>(workingGraph, inputGraph, "viewBorderColor", this, observedProperties);
  auto shape =
      fetchObserved<IntegerProperty>(workingGraph, inputGraph, "viewShape", this, observedProperties);
  auto texture =
      fetchObserved<StringProperty>(workingGraph, inputGraph, "viewTexture", this, observedProperties);
  auto label = fetchObserved<StringProperty>(workingGraph, inputGraph, "viewLabel", this, observedProperties);
  auto borderWidth =
      fetchObserved<DoubleProperty>(workingGraph, inputGraph, "viewBorderWidth", this, observedProperties);

  if (fontSize != nullptr) fontSize->setAllNodeValue(18);
  if (configWidget->layoutComboBox->currentText() == "Squarified Tree Map") {
    if (color.working != nullptr) color.working->setAllNodeValue(treeMapFill);
    if (texture.working != nullptr)
      texture.working->setAllNodeValue(MorvaneBitmapDir + "cylinderTexture.png");
    if (shape.working != nullptr) shape.working->setAllNodeValue(glyphId("2D - Window", NodeShape::Window));
  }

  // Under "use graph relation" the inner nodes are input nodes too: they keep
  // their depth colour, only the leaves take the user's border colour.
  const bool bordersOfLeavesOnly = hierarchyTypeIndex() == 2;
  const std::vector<node> created = createdNodes();
  // Before the first build (from initTree) the tree graph is still empty.
  const bool treeBuilt = treeGraph != nullptr && treeGraph->numberOfNodes() > 0;
  // Under "use graph hierarchy" the copy of a node that holds a subgraph is
  // that subgraph's inner node (createTree): it keeps its depth colour as
  // the inner nodes the view makes do.
  const std::vector<node> holders = holderCopies();
  std::vector<node> depthBorders = created;
  depthBorders.insert(depthBorders.end(), holders.begin(), holders.end());
  std::vector<char> isHolder(holders.empty() ? 0 : workingGraph->nodeIdBound(), 0);
  for (node n : holders) isHolder[n.id] = 1;
  auto takesInputBorder = [&](node input, node copy) {
    if (bordersOfLeavesOnly) return inputGraph->outDegree(input) == 0;
    return isHolder.empty() || isHolder[copy.id] == 0;
  };
  bool perNode = !copyDefaultAtOnce(labelColor, created, treeBuilt);
  perNode = !copyDefaultAtOnce(color, created, treeBuilt) || perNode;
  perNode = bordersOfLeavesOnly || !copyDefaultAtOnce(borderColor, depthBorders, treeBuilt) || perNode;
  perNode = !copyDefaultAtOnce(label, created, treeBuilt) || perNode;
  perNode = !copyDefaultAtOnce(texture, created, treeBuilt) || perNode;
  perNode = !copyDefaultAtOnce(borderWidth, created, treeBuilt) || perNode;
  if (perNode)
    for (node n : inputGraph->nodes()) {
      const node w = inputToWorkingNode.get(n.id);
      if (!w.isValid() || !workingGraph->isElement(w)) continue;
      copyValue(labelColor, w, n);
      copyValue(color, w, n);
      if (takesInputBorder(n, w)) copyValue(borderColor, w, n);
      copyValue(label, w, n);
      copyValue(texture, w, n);
      copyValue(borderWidth, w, n);
    }

  if (shape.working != nullptr) shape.working->setAllEdgeValue(EdgeShape::BezierCurve);
  traceEnd(loadSignature);
  drawNeeded();
}

}  // namespace mrv
