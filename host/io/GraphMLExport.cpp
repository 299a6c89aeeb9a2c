/*
 * Writes a graph and its subgraphs as one GraphML document through a QXmlStreamWriter.
 * GraphMLWriter first declares the keys for properties, attributes and subgraph data, filling the
 * tables that the later steps look their key ids up in, then writes the graph's own data, the
 * nodes and the edges. GraphMLNesting supplies the list of graphs, with the exported one at index
 * 0, and tells where each node is declared. The three exporting functions differ only in where the
 * text goes: a device, a string or a file.
 */
#include "io/GraphMLExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Graph.h"
#include "core/LaidOutTree.h"
#include "core/Morvane.h"
#include "core/PropertyInterface.h"
#include "core/SubGraphHolder.h"
#include "io/AttributeText.h"
#include "io/GraphMLNesting.h"
#include "io/GraphMLSubGraphs.h"
#include "io/OutputFile.h"
#include "io/XmlCharacters.h"

namespace mrv {

namespace {

// The prefix letters keep ids of different kinds apart when their numbers coincide: graph 7, node
// 7 and edge 7 become G7, n7 and e7. Property keys use k, attribute keys a small g and the
// subgraph keys m, so a new kind of id needs a letter of its own.
std::string graphElementId(const Graph* graph) { return "G" + std::to_string(graph->getId()); }
std::string nodeElementId(node n) { return "n" + std::to_string(n.id); }
std::string edgeElementId(edge e) { return "e" + std::to_string(e.id); }

// Other tools read the value texts of the remaining types as strings.
const char* graphMLTypeOfProperty(const std::string& type) {
  if (type == "double") return "double";
  if (type == "int") return "int";
  if (type == "bool") return "boolean";
  return "string";
}

const char* graphMLTypeOfAttribute(const std::string& type) {
  static const std::pair<const char*, const char*> plain[] = {
      {"bool", "boolean"}, {"int", "int"},       {"long", "long"},
      {"float", "float"},  {"double", "double"}, {"string", "string"}};
  for (const auto& entry : plain)
    if (type == entry.first) return entry.second;
  // Types without a GraphML counterpart are declared as string; the exact type still travels in
  // attr.morvane.type.
  return "string";
}

// Attributes that say how a graph is drawn or nested rather than what it
// holds: the subgraph records keep the holder.
bool writtenAttribute(const std::string& name) {
  // Both the key declarations and the values ask this function, so an attribute left out of one is
  // left out of the other.
  return name != LaidOutTreeAttribute && name != SubGraphHolderAttribute;
}

std::vector<PropertyInterface*> collect(Iterator<PropertyInterface*>* properties) {
  std::vector<PropertyInterface*> result;
  for (PropertyInterface* p : iterate(properties)) result.push_back(p);
  return result;
}

// A property needs two keys because nodes and edges have separate defaults. The defaults are kept
// as text, to be compared with the text of each value before it is written.
struct PropertyKeys {
  PropertyInterface* property;
  std::string nodeKey, edgeKey;
  std::string nodeDefault, edgeDefault;
};

const char* const NodeMembershipKey = "m0";
const char* const EdgeMembershipKey = "m1";
const char* const RecordsKey = "m2";

class GraphMLWriter {
 public:
  GraphMLWriter(const Graph* top, QIODevice* device) : top_(top), nesting_(top), xml_(device) {
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(2);
  }

  // declareKeys must run before writeTopGraph, which reads the tables it fills. Those tables are
  // appended to, so a writer is good for one call.
  void write() {
    xml_.writeStartDocument();
    xml_.writeStartElement("graphml");
    xml_.writeDefaultNamespace("http://graphml.graphdrawing.org/xmlns");
    declareKeys();
    writeTopGraph();
    xml_.writeEndElement();
    xml_.writeEndDocument();
  }

  // The count is complete only once write has returned.
  size_t replacedCharacters() const { return replaced_; }

 private:
  const std::vector<const Graph*>& graphs() const { return nesting_.graphs(); }

  // --- text --------------------------------------------------------------
  QString q(std::string text) {
    // The text is a copy because the replacement happens in place. Strings that come from the
    // graph pass through here so that they are counted; only fixed strings go to xml_ directly.
    replaced_ += replaceCharactersXmlForbids(text);
    return QString::fromStdString(text);
  }

  void writeAttribute(const char* name, const std::string& value) { xml_.writeAttribute(name, q(value)); }

  // XML readers turn a raw carriage return into a line feed; a character
  // reference keeps it.
  void writeText(const std::string& text) {
    // Writes the text in runs between carriage returns: "a\rb" gives a, then &#13;, then b. A
    // return at the very end leaves an empty last run, which is harmless.
    size_t start = 0;
    while (true) {
      size_t cr = text.find('\r', start);
      xml_.writeCharacters(q(text.substr(start, cr == std::string::npos ? std::string::npos : cr - start)));
      if (cr == std::string::npos) return;
      xml_.writeEntityReference("#13");
      start = cr + 1;
    }
  }

  void writeValue(const std::string& key, const std::string& text) {
    xml_.writeStartElement("data");
    writeAttribute("key", key);
    writeText(text);
    xml_.writeEndElement();
  }

  // --- keys --------------------------------------------------------------
  void declareKeys() {
    // Sized up front so that propertyKeys_ and graphs() share their indices, even for a subgraph
    // without local properties.
    propertyKeys_.resize(graphs().size());
    for (size_t g = 0; g < graphs().size(); ++g) {
      const Graph* graph = graphs()[g];
      const bool isTop = g == 0;
      // Subgraphs contribute only their local properties; an inherited one would otherwise be
      // declared again for every subgraph that sees it.
      auto properties = collect(isTop ? graph->getObjectProperties() : graph->getLocalObjectProperties());
      // The braced list is evaluated left to right, so the first property gets k0 for nodes and k1
      // for edges, and the key elements appear in that order.
      for (PropertyInterface* p : properties)
        propertyKeys_[g].push_back({p, declarePropertyKey(*p, "node", isTop ? nullptr : graph),
                                    declarePropertyKey(*p, "edge", isTop ? nullptr : graph),
                                    p->getNodeDefaultStringValue(), p->getEdgeDefaultStringValue()});
    }
    for (const Graph* graph : graphs()) declareAttributeKeys(graph);
    // A graph without subgraphs gets none of the m keys, and writeTopGraph makes the same test
    // before it writes records.
    if (graphs().size() > 1) declareSubGraphKeys();
  }

  // Writes one key element with its default and returns its id. A null owner means the exported
  // graph itself, which is not named in the key.
  std::string declarePropertyKey(const PropertyInterface& p, const char* domain, const Graph* owner) {
    const std::string id = "k" + std::to_string(keyCount_++);
    // The domain is either "node" or "edge", so its first letter is enough to choose the default.
    const bool forNodes = domain[0] == 'n';
    xml_.writeStartElement("key");
    writeAttribute("id", id);
    xml_.writeAttribute("for", domain);
    writeAttribute("attr.name", p.getName());
    xml_.writeAttribute("attr.type", graphMLTypeOfProperty(p.getTypename()));
    writeAttribute("attr.morvane.type", p.getTypename());
    if (owner != nullptr) writeAttribute("attr.morvane.graph", graphElementId(owner));
    xml_.writeStartElement("default");
    writeText(forNodes ? p.getNodeDefaultStringValue() : p.getEdgeDefaultStringValue());
    xml_.writeEndElement();
    xml_.writeEndElement();
    return id;
  }

  void declareAttributeKeys(const Graph* graph) {
    for (const DataSet::Entry& entry : graph->getAttributes().entries()) {
      std::string text;
      if (!writtenAttribute(entry.first)) continue;
      // The text itself is thrown away here; the call finds out whether there is one. The warning
      // belongs here because attributeValues later skips the same attributes silently.
      if (!attributeToText(*entry.second, text)) {
        warning() << "graph attribute '" << entry.first << "' of type '" << entry.second->getTypeName()
                  << "' cannot be written to GraphML; it is left out" << std::endl;
        continue;
      }
      const std::string type = entry.second->getTypeName();
      // Keys are shared between graphs by name and type: the same name with two types gets two
      // keys. The lookup has already inserted the entry when the id is made, hence size() - 1,
      // which gives g0 to the first.
      auto& id = attributeKeys_[{entry.first, type}];
      if (!id.empty()) continue;
      id = "g" + std::to_string(attributeKeys_.size() - 1);
      xml_.writeEmptyElement("key");
      writeAttribute("id", id);
      xml_.writeAttribute("for", "graph");
      writeAttribute("attr.name", entry.first);
      xml_.writeAttribute("attr.type", graphMLTypeOfAttribute(type));
      writeAttribute("attr.morvane.type", type);
    }
  }

  void declareSubGraphKeys() {
    const std::pair<const char*, const char*> keys[] = {
        {NodeMembershipKey, "node"}, {EdgeMembershipKey, "edge"}, {RecordsKey, "graph"}};
    // The three keys carry the same attr.name and are told apart by what they are for.
    for (const auto& [id, domain] : keys) {
      xml_.writeEmptyElement("key");
      xml_.writeAttribute("id", id);
      xml_.writeAttribute("for", domain);
      xml_.writeAttribute("attr.name", SubGraphsKeyName);
      xml_.writeAttribute("attr.type", "string");
    }
  }

  // --- graphs ------------------------------------------------------------
  // The attributes' texts, by the key that carries each.
  std::vector<std::pair<std::string, std::string>> attributeValues(const Graph* graph) {
    std::vector<std::pair<std::string, std::string>> values;
    for (const DataSet::Entry& entry : graph->getAttributes().entries()) {
      std::string text;
      if (!writtenAttribute(entry.first) || !attributeToText(*entry.second, text)) continue;
      // The lookup finds a declared key because declareAttributeKeys went through the same graphs
      // with the same two tests. Were the tests to differ, operator[] would insert an empty id and
      // the value would refer to no key.
      values.emplace_back(attributeKeys_[{entry.first, entry.second->getTypeName()}], std::move(text));
    }
    return values;
  }

  void openGraphElement(const Graph* graph) {
    xml_.writeStartElement("graph");
    writeAttribute("id", graphElementId(graph));
    xml_.writeAttribute("edgedefault", "directed");
  }

  void writeRecords() {
    std::vector<SubGraphRecord> records;
    // Starts at 1, as the exported graph needs no record of itself. A subgraph without a holder
    // node gets an empty holder id.
    for (size_t g = 1; g < graphs().size(); ++g) {
      const Graph* sub = graphs()[g];
      const node holder = subGraphHolder(sub);
      records.push_back({graphElementId(sub), graphElementId(sub->getSuperGraph()),
                         holder.isValid() ? nodeElementId(holder) : std::string(), attributeValues(sub)});
    }
    writeValue(RecordsKey, subGraphRecordsToJson(records));
  }

  void writeTopGraph() {
    openGraphElement(top_);
    for (const auto& [key, text] : attributeValues(top_)) writeValue(key, text);
    if (graphs().size() > 1) writeRecords();
    writeNodes();
    // All edges are written at this level, after the nodes, so both endpoints are already
    // declared. Nested graph elements therefore contain no edges; writeMembership records which
    // subgraphs an edge is in.
    for (edge e : top_->edges()) writeEdge(e);
    xml_.writeEndElement();
  }

  // Depth first with an explicit stack: the nesting of the XML follows the
  // nested subgraphs, however deep.
  void writeNodes() {
    struct Frame {
      size_t graph;
      size_t next;
    };
    // A frame is a graph's index and the position of its next node. If graph 0 declares n1 and n2,
    // and n1 holds a graph declaring n3, the order is: open n1, open its graph, n3, close both,
    // n2.
    std::vector<Frame> stack{{0, 0}};
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const std::vector<node>& declared = nesting_.declaredIn(frame.graph);
      if (frame.next == declared.size()) {
        // The element of graph 0 is closed by writeTopGraph, which opened it.
        if (frame.graph != 0) {
          xml_.writeEndElement();  // graph
          xml_.writeEndElement();  // its holder's node
        }
        stack.pop_back();
        continue;
      }
      // The position moves on before the push at the end of the loop, which may reallocate the
      // stack and leave frame dangling. Do not use frame after that push.
      const node n = declared[frame.next++];
      const size_t held = nesting_.heldBy(n);
      xml_.writeStartElement("node");
      writeAttribute("id", nodeElementId(n));
      if (held != GraphMLNesting::None) xml_.writeAttribute("yfiles.foldertype", "group");
      // The node's own data has to be written before the nested graph element is opened, or it
      // would end up inside that graph.
      writeNodeValues(n);
      if (held == GraphMLNesting::None) {
        xml_.writeEndElement();
        continue;
      }
      // The node element stays open here; it is closed when the frame pushed below runs out of
      // nodes.
      openGraphElement(graphs()[held]);
      stack.push_back({held, 0});
    }
  }

  void writeEdge(edge e) {
    xml_.writeStartElement("edge");
    writeAttribute("id", edgeElementId(e));
    writeAttribute("source", nodeElementId(top_->source(e)));
    writeAttribute("target", nodeElementId(top_->target(e)));
    writeEdgeValues(e);
    xml_.writeEndElement();
  }

  // --- values ------------------------------------------------------------
  void writeMembership(const char* key, const std::vector<size_t>& holding) {
    // An element in no subgraph gets no membership entry at all. Otherwise the ids are joined by
    // single spaces, as in "G3 G5".
    if (holding.empty()) return;
    std::string ids;
    for (size_t g : holding) ids += (ids.empty() ? "" : " ") + graphElementId(graphs()[g]);
    writeValue(key, ids);
  }

  void writeNodeValues(node n) {
    // The same list gives the membership and the local properties to ask, so a subgraph's property
    // is not queried for a node outside that subgraph.
    const std::vector<size_t> holding = nesting_.holding(n);
    writeMembership(NodeMembershipKey, holding);
    for (size_t g : holding) writeNodeValues(n, propertyKeys_[g]);
    writeNodeValues(n, propertyKeys_[0]);
  }

  void writeEdgeValues(edge e) {
    const std::vector<size_t> holding = nesting_.holding(e);
    writeMembership(EdgeMembershipKey, holding);
    for (size_t g : holding) writeEdgeValues(e, propertyKeys_[g]);
    writeEdgeValues(e, propertyKeys_[0]);
  }

  void writeNodeValues(node n, const std::vector<PropertyKeys>& keys) {
    for (const PropertyKeys& k : keys) {
      std::string text = k.property->getNodeStringValue(n);
      // The reader fills a gap from the default in the key. An empty text is still written when
      // the default is not empty, since leaving it out would bring the default back.
      if (text != k.nodeDefault) writeValue(k.nodeKey, text);
    }
  }

  void writeEdgeValues(edge e, const std::vector<PropertyKeys>& keys) {
    for (const PropertyKeys& k : keys) {
      std::string text = k.property->getEdgeStringValue(e);
      if (text != k.edgeDefault) writeValue(k.edgeKey, text);
    }
  }

  // Not owned; the graph must stay alive and unchanged while the writer works, because the key
  // tables hold pointers to its properties.
  const Graph* top_;
  GraphMLNesting nesting_;
  QXmlStreamWriter xml_;
  int keyCount_ = 0;
  size_t replaced_ = 0;
  std::vector<std::vector<PropertyKeys>> propertyKeys_;  // by graph index
  // From an attribute's name and type to its key id, filled while the keys are declared and looked
  // up when values are written.
  std::map<std::pair<std::string, std::string>, std::string> attributeKeys_;
};

}  // namespace

bool writeGraphML(const Graph* graph, QIODevice& device, const std::string& fileName, std::string& error) {
  if (graph == nullptr) {
    error = "no graph to export";
    return false;
  }
  // The null test has to come first, as the writer's constructor already works on the graph.
  GraphMLWriter writer(graph, &device);
  writer.write();
  warnOfReplacedCharacters(fileName, writer.replacedCharacters());
  return true;
}

std::string exportGraphMLToString(const Graph* graph) {
  if (graph == nullptr) return "";
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  std::string error;
  // The result can be ignored: a missing graph is the one case that returns false, and it was
  // ruled out above.
  writeGraphML(graph, buffer, "GraphML export", error);
  return bytes.toStdString();
}

bool exportGraphML(const Graph* graph, const std::string& path, std::string& error) {
  // Tested before the OutputFile is started, so that a call without a graph does not begin any
  // output.
  if (graph == nullptr) {
    error = "no graph to export";
    return false;
  }
  OutputFile out(path);
  if (!out.start(error)) return false;
  writeGraphML(graph, out, path, error);
  // The outcome for the file is decided here, since writeGraphML reports only a missing graph.
  return out.finishAndCommit(error);
}

}  // namespace mrv
