#include "io/GraphMLElements.h"

#include <charconv>

#include "core/Graph.h"
#include "core/PropertyInterface.h"
#include "io/XmlTextWriter.h"

namespace mrv {

namespace {

// "n12", "e7": short enough to stay in the string's own storage.
std::string elementId(char prefix, uint32_t id) {
  char buffer[16];
  buffer[0] = prefix;
  const auto end = std::to_chars(buffer + 1, buffer + sizeof buffer, id).ptr;
  return std::string(buffer, end);
}

}  // namespace

const char* const GraphMLNodeMembershipKey = "m0";
const char* const GraphMLEdgeMembershipKey = "m1";

std::string graphMLGraphId(const Graph* graph) { return "G" + std::to_string(graph->getId()); }
std::string graphMLNodeId(node n) { return elementId('n', n.id); }

GraphMLElements::GraphMLElements(const GraphMLNesting& nesting,
                                 const std::vector<std::vector<GraphMLPropertyKeys>>& keys)
    : top_(nesting.graphs().front()), nesting_(nesting), keys_(keys) {
  for (const Graph* graph : nesting.graphs()) graphIds_.push_back(graphMLGraphId(graph));
}

void GraphMLElements::openGraph(XmlTextWriter& xml, size_t graph) const {
  xml.startElement("graph");
  xml.attribute("id", graphIds_[graph]);
  xml.attribute("edgedefault", "directed");
}

void GraphMLElements::writeValue(XmlTextWriter& xml, std::string_view key, std::string_view text) {
  xml.startElement("data");
  xml.attribute("key", key);
  xml.text(text);
  xml.endElement();
}

// Depth first with an explicit stack: the nesting of the XML follows the
// nested subgraphs, however deep.
void GraphMLElements::writeNode(XmlTextWriter& xml, node n) const {
  std::vector<Frame> stack;
  startNode(xml, n, stack);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const std::vector<node>& declared = nesting_.declaredIn(frame.graph);
    if (frame.next == declared.size()) {
      xml.endElement();  // graph
      xml.endElement();  // its holder's node
      stack.pop_back();
      continue;
    }
    startNode(xml, declared[frame.next++], stack);
  }
}

// The node's element with its values; closed unless it holds a nested
// subgraph, whose element is then opened and pushed.
void GraphMLElements::startNode(XmlTextWriter& xml, node n, std::vector<Frame>& stack) const {
  const size_t held = nesting_.heldBy(n);
  xml.startElement("node");
  xml.attribute("id", graphMLNodeId(n));
  if (held != GraphMLNesting::None) xml.attribute("yfiles.foldertype", "group");
  const std::vector<size_t> holding = nesting_.holding(n);
  writeMembership(xml, GraphMLNodeMembershipKey, holding);
  for (size_t g : holding) writeNodeValues(xml, n, keys_[g]);
  writeNodeValues(xml, n, keys_[0]);
  if (held == GraphMLNesting::None) {
    xml.endElement();
    return;
  }
  openGraph(xml, held);
  stack.push_back({held, 0});
}

void GraphMLElements::writeEdge(XmlTextWriter& xml, edge e) const {
  xml.startElement("edge");
  xml.attribute("id", elementId('e', e.id));
  const auto& [source, target] = top_->ends(e);
  xml.attribute("source", graphMLNodeId(source));
  xml.attribute("target", graphMLNodeId(target));
  const std::vector<size_t> holding = nesting_.holding(e);
  writeMembership(xml, GraphMLEdgeMembershipKey, holding);
  for (size_t g : holding) writeEdgeValues(xml, e, keys_[g]);
  writeEdgeValues(xml, e, keys_[0]);
  xml.endElement();
}

void GraphMLElements::writeMembership(XmlTextWriter& xml, const char* key,
                                      const std::vector<size_t>& holding) const {
  if (holding.empty()) return;
  std::string ids;
  for (size_t g : holding) {
    if (!ids.empty()) ids += ' ';
    ids += graphIds_[g];
  }
  writeValue(xml, key, ids);
}

void GraphMLElements::writeNodeValues(XmlTextWriter& xml, node n,
                                      const std::vector<GraphMLPropertyKeys>& keys) const {
  for (const GraphMLPropertyKeys& k : keys) {
    const std::string text = k.property->getNodeStringValue(n);
    if (text != k.nodeDefault) writeValue(xml, k.nodeKey, text);
  }
}

void GraphMLElements::writeEdgeValues(XmlTextWriter& xml, edge e,
                                      const std::vector<GraphMLPropertyKeys>& keys) const {
  for (const GraphMLPropertyKeys& k : keys) {
    const std::string text = k.property->getEdgeStringValue(e);
    if (text != k.edgeDefault) writeValue(xml, k.edgeKey, text);
  }
}

}  // namespace mrv
