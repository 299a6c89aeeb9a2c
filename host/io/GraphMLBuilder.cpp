#include "io/GraphMLBuilder.h"

#include "core/Graph.h"
#include "core/Morvane.h"
#include "core/Properties.h"
#include "core/SubGraphHolder.h"
#include "io/AttributeText.h"
#include "io/ColorSources.h"
#include "io/GraphMLBytes.h"
#include "io/GraphMLKeyTable.h"
#include "io/GraphMLSubGraphs.h"
#include "io/LabelSources.h"

namespace mrv {

namespace {

void addTo(Graph* graph, node n) { graph->addNode(n); }
void addTo(Graph* graph, edge e) { graph->addEdge(e); }

bool setStringValue(PropertyInterface& property, node n, const std::string& text) {
  return property.setNodeStringValue(n, text);
}
bool setStringValue(PropertyInterface& property, edge e, const std::string& text) {
  return property.setEdgeStringValue(e, text);
}

}  // namespace

GraphMLBuilder::GraphMLBuilder(GraphMLBytes& bytes, GraphMLKeyTable& keys) : bytes_(bytes), keys_(keys) {}

GraphMLBuilder::~GraphMLBuilder() = default;

bool GraphMLBuilder::fail(const GraphMLPlace& place, const std::string& message) {
  return bytes_.fail(place, message);
}

Graph* GraphMLBuilder::finish() {
  if (!resolvePending() || !resolveRecordedHolders()) return nullptr;
  readOtherToolsLabels();
  return root_.release();
}

// --- graphs and keys ---------------------------------------------------------

Graph* GraphMLBuilder::openGraph(Graph* parent, const std::string& id, node holder, const GraphMLPlace& place) {
  if (parent != nullptr && recordedGraphs_.count(id)) return openRecordedGraph(parent, id, place);
  Graph* graph = parent == nullptr ? openTopGraph(place) : openSubGraph(parent, id, holder);
  if (graph == nullptr || !registerGraph(id, graph, parent == nullptr, place)) return nullptr;
  return graph;
}

Graph* GraphMLBuilder::openTopGraph(const GraphMLPlace& place) {
  if (root_) {
    fail(place, "more than one top-level <graph>");
    return nullptr;
  }
  root_.reset(newGraph());
  return root_.get();
}

// The <node> around the <graph> stands for the subgraph.
Graph* GraphMLBuilder::openSubGraph(Graph* parent, const std::string& id, node holder) {
  Graph* graph = parent->addSubGraph(id.empty() ? std::string("unnamed") : id);
  if (holder.isValid()) {
    setSubGraphHolder(graph, holder);
    held_.emplace_back(graph, holder);
  }
  return graph;
}

// Names the graph by its id and gives it the keys that wait for it.
bool GraphMLBuilder::registerGraph(const std::string& id, Graph* graph, bool top, const GraphMLPlace& place) {
  if (!id.empty()) {
    if (graphById_.count(id)) return fail(place, "duplicate graph id '" + id + "'");
    graphById_[id] = graph;
    graph->setName(id);
  }
  return keys_.attachWaiting(id, top, graph);
}

bool GraphMLBuilder::closeKey(GraphMLKey& key) {
  Graph* owner = root_.get();
  if (!key.graphTag.empty()) {
    auto found = graphById_.find(key.graphTag);
    owner = found == graphById_.end() ? nullptr : found->second;
  }
  return keys_.close(key, owner);
}

// --- subgraphs kept by records and membership lists (GraphMLSubGraphs.h) ----

// A recorded subgraph nested in its holder: the nodes declared inside go
// into the subgraph the record made.
Graph* GraphMLBuilder::openRecordedGraph(Graph* parent, const std::string& id, const GraphMLPlace& place) {
  Graph* graph = graphById_[id];
  if (graph->getSuperGraph() != parent) {
    fail(place, "graph '" + id + "' lies in another graph than its record says");
    return nullptr;
  }
  recordedGraphs_.erase(id);  // a second <graph> of that id is a duplicate
  return graph;
}

bool GraphMLBuilder::openRecordedSubGraphs(const GraphMLValue& value) {
  std::vector<SubGraphRecord> records;
  std::string message;
  if (!subGraphRecordsFromJson(value.text, records, message)) return fail(value.place, message);
  for (const SubGraphRecord& record : records)
    if (!openRecordedSubGraph(record, value)) return false;
  return true;
}

bool GraphMLBuilder::openRecordedSubGraph(const SubGraphRecord& record, const GraphMLValue& value) {
  auto parent = graphById_.find(record.parent);
  if (parent == graphById_.end())
    return fail(value.place, "subgraph '" + record.id + "' names the unknown parent graph '" + record.parent + "'");
  Graph* graph = parent->second->addSubGraph(record.id);
  if (!registerGraph(record.id, graph, false, value.place)) return false;
  recordedGraphs_.insert(record.id);
  for (const auto& [keyId, text] : record.data) {
    GraphMLKey* key = keys_.find(keyId);
    if (key == nullptr || !key->forGraphs())
      return fail(value.place, "subgraph '" + record.id + "' names the unknown graph key '" + keyId + "'");
    if (!setGraphValue(graph, {key, text, value.place})) return false;
  }
  if (!record.holder.empty()) recordedHolders_.push_back({graph, record.holder, value.place});
  return true;
}

template <typename Element>
bool GraphMLBuilder::joinSubGraphs(Element element, const GraphMLValue& value) {
  for (const std::string& id : splitGraphIds(value.text)) {
    auto graph = graphById_.find(id);
    if (graph == graphById_.end())
      return fail(value.place, std::string(SubGraphsKeyName) + " names the unknown graph '" + id + "'");
    addTo(graph->second, element);
  }
  return true;
}

bool GraphMLBuilder::resolveRecordedHolders() {
  for (const RecordedHolder& recorded : recordedHolders_) {
    auto holder = nodeById_.find(recorded.holder);
    if (holder == nodeById_.end() || !recorded.graph->getSuperGraph()->isElement(holder->second))
      return fail(recorded.place, "the holder '" + recorded.holder + "' of subgraph '" + recorded.graph->getName() +
                                      "' is no node of its parent graph");
    setSubGraphHolder(recorded.graph, holder->second);
  }
  return true;
}

// --- nodes and edges ---------------------------------------------------------

bool GraphMLBuilder::addNode(Graph* graph, const std::string& id, const GraphMLPlace& place, node& n) {
  if (nodeById_.count(id)) return fail(place, "duplicate node id '" + id + "'");
  n = graph->addNode();
  nodeById_[id] = n;
  return true;
}

node GraphMLBuilder::addMemberNode(Graph* graph, const std::string& id) {
  auto found = nodeById_.find(id);
  if (found == nodeById_.end()) return node();
  graph->addNode(found->second);
  return found->second;
}

bool GraphMLBuilder::declareEdge(const GraphMLElementDecl& decl) {
  if (decl.member) return !decl.id.empty() || fail(decl.place, "member <edge> without id");
  if (decl.source.empty() || decl.target.empty()) return fail(decl.place, "<edge> without source or target");
  if (!decl.id.empty()) {
    if (edgeById_.count(decl.id)) return fail(decl.place, "duplicate edge id '" + decl.id + "'");
    edgeById_[decl.id] = edge();
  }
  return true;
}

bool GraphMLBuilder::closeEdge(GraphMLElementDecl& decl) {
  bool waiting = false;
  if (!resolveEdge(decl, false, waiting)) return false;
  if (waiting) pending_.push_back(std::move(decl));
  return true;
}

// Creates (or, for a member, finds) the edge and sets its values. Before
// the end of the file an unknown end or edge makes it wait instead of fail.
bool GraphMLBuilder::resolveEdge(GraphMLElementDecl& decl, bool final, bool& waiting) {
  const edge e = decl.member ? memberEdge(decl) : newEdge(decl);
  waiting = !e.isValid() && !final;
  if (!e.isValid()) return !final || fail(decl.place, unresolvedEdge(decl));
  for (const GraphMLValue& value : decl.data)
    if (!setEdgeValue(e, value)) return false;
  if (decl.hasGraphics) applyYEdGraphics(*root_, e, decl.graphics);
  return true;
}

// The edge a member <edge> names, added to its graph; invalid while unknown.
edge GraphMLBuilder::memberEdge(const GraphMLElementDecl& decl) {
  auto found = edgeById_.find(decl.id);
  if (found == edgeById_.end() || !found->second.isValid()) return edge();
  decl.graph->addEdge(found->second);
  return found->second;
}

// A new edge between the declared ends; invalid while an end is unknown.
edge GraphMLBuilder::newEdge(const GraphMLElementDecl& decl) {
  auto source = nodeById_.find(decl.source), target = nodeById_.find(decl.target);
  if (source == nodeById_.end() || target == nodeById_.end()) return edge();
  const edge e = root_->addEdge(source->second, target->second);
  if (decl.graph != root_.get()) decl.graph->addEdge(e);
  if (!decl.id.empty()) edgeById_[decl.id] = e;
  return e;
}

std::string GraphMLBuilder::unresolvedEdge(const GraphMLElementDecl& decl) const {
  if (decl.member) return "unknown edge '" + decl.id + "'";
  const std::string& unknown = nodeById_.count(decl.source) == 0 ? decl.source : decl.target;
  return "edge names the unknown node '" + unknown + "'";
}

bool GraphMLBuilder::resolveMemberNode(GraphMLElementDecl& decl) {
  auto found = nodeById_.find(decl.id);
  if (found == nodeById_.end()) return fail(decl.place, "unknown node '" + decl.id + "'");
  decl.graph->addNode(found->second);
  for (const GraphMLValue& value : decl.data)
    if (!setNodeValue(found->second, value)) return false;
  return true;
}

// Member nodes first, then the edges they may end at, then member edges.
bool GraphMLBuilder::resolvePending() {
  bool waiting;
  for (GraphMLElementDecl& decl : pending_)
    if (!decl.isEdge && !resolveMemberNode(decl)) return false;
  for (GraphMLElementDecl& decl : pending_)
    if (decl.isEdge && !decl.member && !resolveEdge(decl, true, waiting)) return false;
  for (GraphMLElementDecl& decl : pending_)
    if (decl.isEdge && decl.member && !resolveEdge(decl, true, waiting)) return false;
  return true;
}

void GraphMLBuilder::applyGraphics(node n, const YEdGraphics& graphics) { applyYEdGraphics(*root_, n, graphics); }

// A held subgraph that its file names only by its id takes the name its
// holder shows (yEd's group label, the package's "name"); then the labels
// and colours other tools keep elsewhere are read.
void GraphMLBuilder::readOtherToolsLabels() {
  // A file this program wrote says where everything is, and reads back
  // as the graph it was.
  if (keys_.writtenByUs()) return;
  if (const PropertyInterface* source = labelSource(*root_))
    for (const auto& [graph, holder] : held_) {
      const std::string label = source->getNodeStringValue(holder);
      if (!label.empty() && !namedByData_.count(graph)) graph->setName(label);
    }
  std::vector<const std::string*> idOf;
  applyLabelSources(*root_, [&](node n) {
    if (idOf.empty()) {
      idOf.resize(root_->nodeIdBound(), nullptr);
      for (const auto& [id, element] : nodeById_) idOf[element.id] = &id;
    }
    return idOf[n.id] != nullptr ? *idOf[n.id] : std::string();
  });
  applyColorSources(*root_);
}

// --- values ------------------------------------------------------------------

PropertyInterface* GraphMLBuilder::propertyOf(const GraphMLValue& value) {
  if (value.key->property == nullptr)
    fail(value.place, "key '" + value.key->id + "' holds values of graph '" + value.key->graphTag +
                          "', which is not open here");
  return value.key->property;
}

bool GraphMLBuilder::valueError(const GraphMLValue& value, const PropertyInterface& property,
                                const std::string& text) {
  return fail(value.place, "'" + text + "' is not a " + property.getTypename() + " value (key '" +
                               value.key->id + "', property '" + property.getName() + "')");
}

template <typename Element>
bool GraphMLBuilder::setElementValue(Element element, const GraphMLValue& value) {
  if (value.key->name == SubGraphsKeyName) return joinSubGraphs(element, value);
  PropertyInterface* property = propertyOf(value);
  if (property == nullptr) return false;
  const std::string text = valueTextFor(property->getTypename(), value.text);
  return setStringValue(*property, element, text) || valueError(value, *property, text);
}

bool GraphMLBuilder::setNodeValue(node n, const GraphMLValue& value) { return setElementValue(n, value); }

bool GraphMLBuilder::setEdgeValue(edge e, const GraphMLValue& value) { return setElementValue(e, value); }

bool GraphMLBuilder::setGraphValue(Graph* graph, const GraphMLValue& value) {
  const GraphMLKey& key = *value.key;
  if (key.name == SubGraphsKeyName) return openRecordedSubGraphs(value);
  if (key.name == "name") {
    graph->setName(value.text);
    namedByData_.insert(graph);
    return true;
  }
  const std::string text = valueTextFor(key.attributeType, value.text);
  std::unique_ptr<DataType> data = attributeFromText(key.attributeType, text);
  if (!data)
    return fail(value.place, "'" + text + "' is not a " + key.attributeType + " value (key '" + key.id + "')");
  graph->setAttributeData(key.name, *data);
  return true;
}

}  // namespace mrv
