#include "io/GraphMLExport.h"

#include <QBuffer>
#include <QByteArray>
#include <map>
#include <utility>
#include <vector>

#include "core/Graph.h"
#include "core/LaidOutTree.h"
#include "core/Morvane.h"
#include "core/PropertyInterface.h"
#include "core/SubGraphHolder.h"
#include "io/AttributeText.h"
#include "io/GraphMLElements.h"
#include "io/GraphMLNesting.h"
#include "io/GraphMLSubGraphs.h"
#include "io/OutputFile.h"
#include "io/XmlCharacters.h"
#include "io/XmlTextWriter.h"

namespace mrv {

namespace {

// Other tools read the value texts of the remaining types as strings.
const char* graphMLTypeOfProperty(const std::string& type) {
  if (type == "double") return "double";
  if (type == "int") return "int";
  if (type == "bool") return "boolean";
  return "string";
}

const char* graphMLTypeOfAttribute(const std::string& type) {
  static const std::pair<const char*, const char*> plain[] = {{"bool", "boolean"},  {"int", "int"},
                                                              {"long", "long"},     {"float", "float"},
                                                              {"double", "double"}, {"string", "string"}};
  for (const auto& entry : plain)
    if (type == entry.first) return entry.second;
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

const char* const RecordsKey = "m2";

class GraphMLWriter {
 public:
  GraphMLWriter(const Graph* top, QIODevice* device)
      : top_(top), nesting_(top), elements_(nesting_, propertyKeys_), xml_(device) {}

  void write() {
    xml_.startDocument();
    xml_.startElement("graphml");
    xml_.attribute("xmlns", "http://graphml.graphdrawing.org/xmlns");
    declareKeys();
    writeTopGraph();
    xml_.endElement();
    xml_.endDocument();
    xml_.flush();
  }

  size_t replacedCharacters() const { return xml_.replacedCharacters(); }

 private:
  const std::vector<const Graph*>& graphs() const { return nesting_.graphs(); }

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

  std::string declarePropertyKey(const PropertyInterface& p, const char* domain, const Graph* owner) {
    const std::string id = "k" + std::to_string(keyCount_++);
    const bool forNodes = domain[0] == 'n';
    xml_.startElement("key");
    xml_.attribute("id", id);
    xml_.attribute("for", domain);
    xml_.attribute("attr.name", p.getName());
    xml_.attribute("attr.type", graphMLTypeOfProperty(p.getTypename()));
    xml_.attribute("attr.morvane.type", p.getTypename());
    if (owner != nullptr) xml_.attribute("attr.morvane.graph", graphMLGraphId(owner));
    xml_.startElement("default");
    xml_.text(forNodes ? p.getNodeDefaultStringValue() : p.getEdgeDefaultStringValue());
    xml_.endElement();
    xml_.endElement();
    return id;
  }

  void declareAttributeKeys(const Graph* graph) {
    for (const DataSet::Entry& entry : graph->getAttributes().entries()) {
      std::string text;
      if (!writtenAttribute(entry.first)) continue;
      if (!attributeToText(*entry.second, text)) {
        warning() << "graph attribute '" << entry.first << "' of type '" << entry.second->getTypeName()
                  << "' cannot be written to GraphML; it is left out" << std::endl;
        continue;
      }
      const std::string type = entry.second->getTypeName();
      auto& id = attributeKeys_[{entry.first, type}];
      if (!id.empty()) continue;
      id = "g" + std::to_string(attributeKeys_.size() - 1);
      xml_.emptyElement("key");
      xml_.attribute("id", id);
      xml_.attribute("for", "graph");
      xml_.attribute("attr.name", entry.first);
      xml_.attribute("attr.type", graphMLTypeOfAttribute(type));
      xml_.attribute("attr.morvane.type", type);
    }
  }

  void declareSubGraphKeys() {
    const std::pair<const char*, const char*> keys[] = {
        {GraphMLNodeMembershipKey, "node"}, {GraphMLEdgeMembershipKey, "edge"}, {RecordsKey, "graph"}};
    for (const auto& [id, domain] : keys) {
      xml_.emptyElement("key");
      xml_.attribute("id", id);
      xml_.attribute("for", domain);
      xml_.attribute("attr.name", SubGraphsKeyName);
      xml_.attribute("attr.type", "string");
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

  void writeRecords() {
    std::vector<SubGraphRecord> records;
    for (size_t g = 1; g < graphs().size(); ++g) {
      const Graph* sub = graphs()[g];
      const node holder = subGraphHolder(sub);
      records.push_back({graphMLGraphId(sub), graphMLGraphId(sub->getSuperGraph()),
                         holder.isValid() ? graphMLNodeId(holder) : std::string(), attributeValues(sub)});
    }
    GraphMLElements::writeValue(xml_, RecordsKey, subGraphRecordsToJson(records));
  }

  // Nodes and edges by the million: written on all threads, in order.
  void writeTopGraph() {
    elements_.openGraph(xml_, 0);
    for (const auto& [key, text] : attributeValues(top_)) GraphMLElements::writeValue(xml_, key, text);
    if (graphs().size() > 1) writeRecords();
    const std::vector<node>& nodes = nesting_.declaredIn(0);
    writeElementsInOrder(xml_, nodes.size(),
                         [&](XmlTextWriter& xml, size_t i) { elements_.writeNode(xml, nodes[i]); });
    const std::vector<edge>& edges = top_->edges();
    writeElementsInOrder(xml_, edges.size(),
                         [&](XmlTextWriter& xml, size_t i) { elements_.writeEdge(xml, edges[i]); });
    xml_.endElement();
  }

  const Graph* top_;
  GraphMLNesting nesting_;
  std::vector<std::vector<GraphMLPropertyKeys>> propertyKeys_;  // by graph index
  GraphMLElements elements_;
  XmlTextWriter xml_;
  int keyCount_ = 0;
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
