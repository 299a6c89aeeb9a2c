// Builds the graph a GraphML file describes, as the document walk
// (GraphMLImport.cpp) meets its elements: the top graph and its subgraphs
// (nested in their holder's <node>, or kept by records and membership lists,
// GraphMLSubGraphs.h), nodes, edges that may name nodes declared later,
// member elements of our earlier exporter, the elements' and graphs' values,
// and at the end the labels and colours other tools keep elsewhere
// (LabelSources.h, ColorSources.h). Every failure is reported through
// GraphMLBytes and returns false or null; the walk then stops.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/Node.h"
#include "io/GraphMLKey.h"
#include "io/YEdGraphics.h"

namespace mrv {

class Graph;
class GraphMLBytes;
class GraphMLKeyTable;
class PropertyInterface;
struct SubGraphRecord;

// The text of one <data> and the key it is for.
struct GraphMLValue {
  GraphMLKey* key;
  std::string text;
  GraphMLPlace place;
};

// A <node> or <edge> that may have to wait for elements declared later.
struct GraphMLElementDecl {
  Graph* graph = nullptr;
  bool isEdge = false;
  bool member = false;
  std::string id, source, target;
  GraphMLPlace place;
  std::vector<GraphMLValue> data;
  bool hasGraphics = false;
  YEdGraphics graphics;
};

class GraphMLBuilder {
 public:
  GraphMLBuilder(GraphMLBytes& bytes, GraphMLKeyTable& keys);
  ~GraphMLBuilder();

  bool hasRoot() const { return root_ != nullptr; }
  // At the end of the file: resolves what waits, names the held subgraphs and
  // reads other tools' labels and colours. The graph, or null after a failure.
  Graph* finish();

  // --- graphs and keys
  // The graph a <graph> element opens: the top one (no parent), a subgraph
  // that a record made, or a new subgraph, held by `holder` when valid.
  Graph* openGraph(Graph* parent, const std::string& id, node holder, const GraphMLPlace& place);
  // A <key>'s end tag: its property goes to the graph owning it, once open.
  bool closeKey(GraphMLKey& key);

  // --- nodes and edges
  bool addNode(Graph* graph, const std::string& id, const GraphMLPlace& place, node& n);
  // Adds the node of that id to `graph`; invalid while it is not declared yet.
  node addMemberNode(Graph* graph, const std::string& id);
  // Checks an <edge>'s start tag and reserves its id.
  bool declareEdge(const GraphMLElementDecl& decl);
  bool closeEdge(GraphMLElementDecl& decl);
  // Keeps a member node to resolve at the end of the file.
  void wait(GraphMLElementDecl&& decl) { pending_.push_back(std::move(decl)); }
  void applyGraphics(node n, const YEdGraphics& graphics);

  // --- values
  bool setNodeValue(node n, const GraphMLValue& value);
  bool setGraphValue(Graph* graph, const GraphMLValue& value);

 private:
  bool fail(const GraphMLPlace& place, const std::string& message);
  Graph* openTopGraph(const GraphMLPlace& place);
  Graph* openSubGraph(Graph* parent, const std::string& id, node holder);
  bool registerGraph(const std::string& id, Graph* graph, bool top, const GraphMLPlace& place);
  Graph* openRecordedGraph(Graph* parent, const std::string& id, const GraphMLPlace& place);
  bool openRecordedSubGraphs(const GraphMLValue& value);
  bool openRecordedSubGraph(const SubGraphRecord& record, const GraphMLValue& value);
  template <typename Element>
  bool joinSubGraphs(Element element, const GraphMLValue& value);
  bool resolveRecordedHolders();
  bool resolveEdge(GraphMLElementDecl& decl, bool final, bool& waiting);
  edge memberEdge(const GraphMLElementDecl& decl);
  edge newEdge(const GraphMLElementDecl& decl);
  std::string unresolvedEdge(const GraphMLElementDecl& decl) const;
  bool resolveMemberNode(GraphMLElementDecl& decl);
  bool resolvePending();
  void readOtherToolsLabels();
  bool setEdgeValue(edge e, const GraphMLValue& value);
  template <typename Element>
  bool setElementValue(Element element, const GraphMLValue& value);
  PropertyInterface* propertyOf(const GraphMLValue& value);
  bool valueError(const GraphMLValue& value, const PropertyInterface& property, const std::string& text);

  struct RecordedHolder {
    Graph* graph;
    std::string holder;
    GraphMLPlace place;
  };

  GraphMLBytes& bytes_;
  GraphMLKeyTable& keys_;
  std::unique_ptr<Graph> root_;
  std::unordered_map<std::string, Graph*> graphById_;
  std::unordered_map<std::string, node> nodeById_;
  std::unordered_map<std::string, edge> edgeById_;  // invalid while the edge waits for its ends
  std::vector<GraphMLElementDecl> pending_;
  std::vector<RecordedHolder> recordedHolders_;
  std::unordered_set<std::string> recordedGraphs_;  // recorded, their nested <graph> not seen yet
  std::vector<std::pair<Graph*, node>> held_;        // subgraphs and the nodes holding them
  std::unordered_set<const Graph*> namedByData_;
};

}  // namespace mrv
