// The node and edge elements of a GraphML export (GraphMLExport.h), with
// the subgraphs nested in nodes and the values of each element. Writing
// reads the graph and its properties only, so elements can be written by
// several threads at once, each into a writer of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Node.h"
#include "io/GraphMLNesting.h"

namespace mrv {

class Graph;
class PropertyInterface;
class XmlTextWriter;

// A property's keys and default texts; values equal to the default are
// left out.
struct GraphMLPropertyKeys {
  PropertyInterface* property;
  std::string nodeKey, edgeKey;
  std::string nodeDefault, edgeDefault;
};

extern const char* const GraphMLNodeMembershipKey;
extern const char* const GraphMLEdgeMembershipKey;

std::string graphMLGraphId(const Graph* graph);
std::string graphMLNodeId(node n);

class GraphMLElements {
 public:
  // `keys` by graph index of `nesting`; both outlive this.
  GraphMLElements(const GraphMLNesting& nesting, const std::vector<std::vector<GraphMLPropertyKeys>>& keys);

  // <graph id=.. edgedefault="directed">, left open.
  void openGraph(XmlTextWriter& xml, size_t graph) const;
  // The element of `n`, declared in the top graph's element, with the
  // subgraphs nested in it and their nodes.
  void writeNode(XmlTextWriter& xml, node n) const;
  void writeEdge(XmlTextWriter& xml, edge e) const;

  static void writeValue(XmlTextWriter& xml, std::string_view key, std::string_view text);

 private:
  struct Frame {
    size_t graph;
    size_t next;
  };
  void startNode(XmlTextWriter& xml, node n, std::vector<Frame>& stack) const;
  void writeMembership(XmlTextWriter& xml, const char* key, const std::vector<size_t>& holding) const;
  void writeNodeValues(XmlTextWriter& xml, node n, const std::vector<GraphMLPropertyKeys>& keys) const;
  void writeEdgeValues(XmlTextWriter& xml, edge e, const std::vector<GraphMLPropertyKeys>& keys) const;

  const Graph* top_;
  const GraphMLNesting& nesting_;
  const std::vector<std::vector<GraphMLPropertyKeys>>& keys_;
  std::vector<std::string> graphIds_;  // by graph index
};

}  // namespace mrv
