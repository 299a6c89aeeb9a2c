// The look of the drawn tree: depth colours of the inner nodes, the user's
// colours, labels, textures and border widths on the copies of the input
// nodes, and the tree map's own look.
#include <QComboBox>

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
  uint32_t count(node n) const { return start[n.id + 1] - start[n.id]; }
};

}  // namespace

void colorize(Graph* graph, node start, unsigned long depth, ColorProperty* color) {
  if (graph == nullptr || color == nullptr || !start.isValid() || !graph->isElement(start)) return;
  const Successors successors(*graph);
  // Pre-order with an explicit stack: children are pushed in reverse so that
  // they come off in order. A node is expanded once, so a graph that is not
  // a tree cannot make the walk loop. The walk only decides each node's
  // parity; the colours are then written in id order, front to back through
  // the colour array, instead of at the walk's scattered ids.
  enum : unsigned char { Untouched, Even, Odd };
  std::vector<unsigned char> parity(graph->nodeIdBound(), Untouched);
  std::vector<std::pair<node, unsigned long>> pending{{start, depth}};
  while (!pending.empty()) {
    const auto [n, d] = pending.back();
    pending.pop_back();
    if (successors.count(n) == 0 || parity[n.id] != Untouched) continue;
    parity[n.id] = d % 2 == 1 ? Odd : Even;
    for (uint32_t i = successors.start[n.id + 1]; i > successors.start[n.id]; --i) {
      const node child = successors.child[i - 1];
      __builtin_prefetch(&successors.start[child.id]);
      __builtin_prefetch(&parity[child.id]);
      pending.emplace_back(child, d + 1);
    }
  }
  for (uint32_t id = 0; id < parity.size(); ++id)
    if (parity[id] != Untouched) color->setNodeValue(node(id), parity[id] == Odd ? oddDepthBorder : evenDepthBorder);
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

}  // namespace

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
  for (node n : inputGraph->nodes()) {
    const node w = inputToWorkingNode.get(n.id);
    if (!w.isValid() || !workingGraph->isElement(w)) continue;
    copyValue(labelColor, w, n);
    copyValue(color, w, n);
    if (!bordersOfLeavesOnly || inputGraph->outDegree(n) == 0) copyValue(borderColor, w, n);
    copyValue(label, w, n);
    copyValue(texture, w, n);
    copyValue(borderWidth, w, n);
  }

  if (shape.working != nullptr) shape.working->setAllEdgeValue(EdgeShape::BezierCurve);
  traceEnd(loadSignature);
  drawNeeded();
}

}  // namespace mrv
