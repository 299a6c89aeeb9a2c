#include "io/GraphMLExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>
#include <map>
#include <utility>
#include <vector>

#include "core/Graph.h"
#include "core/LaidOutTree.h"
#include "core/Morvane.h"
#include "core/PropertyInterface.h"
#include "io/AttributeText.h"
#include "io/OutputFile.h"
#include "io/XmlCharacters.h"

namespace mrv {

namespace {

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
  return "string";
}

// The exported graph first, then its descendants, parents before children.
std::vector<const Graph*> graphsInPreorder(const Graph* top) {
  std::vector<const Graph*> order{top};
  for (size_t i = 0; i < order.size(); ++i)
    for (const Graph* child : order[i]->subGraphs()) order.push_back(child);
  return order;
}

std::vector<PropertyInterface*> collect(Iterator<PropertyInterface*>* properties) {
  std::vector<PropertyInterface*> result;
  for (PropertyInterface* p : iterate(properties)) result.push_back(p);
  return result;
}

struct PropertyKeys {
  PropertyInterface* property;
  std::string nodeKey, edgeKey;
  std::string nodeDefault, edgeDefault;
};

class GraphMLWriter {
 public:
  GraphMLWriter(const Graph* top, QIODevice* device) : top_(top), xml_(device) {
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(2);
  }

  void write() {
    xml_.writeStartDocument();
    xml_.writeStartElement("graphml");
    xml_.writeDefaultNamespace("http://graphml.graphdrawing.org/xmlns");
    declareKeys();
    writeTopGraph();
    xml_.writeEndElement();
    xml_.writeEndDocument();
  }

  size_t replacedCharacters() const { return replaced_; }

 private:
  QString q(std::string text) {
    replaced_ += replaceCharactersXmlForbids(text);
    return QString::fromStdString(text);
  }

  // XML readers turn a raw carriage return into a line feed; a character
  // reference keeps it.
  void writeText(const std::string& text) {
    size_t start = 0;
    while (true) {
      size_t cr = text.find('\r', start);
      xml_.writeCharacters(q(text.substr(start, cr == std::string::npos ? std::string::npos : cr - start)));
      if (cr == std::string::npos) return;
      xml_.writeEntityReference("#13");
      start = cr + 1;
    }
  }

  void writeTextElement(const char* name, const std::string& text) {
    xml_.writeStartElement(name);
    writeText(text);
    xml_.writeEndElement();
  }

  // --- keys --------------------------------------------------------------
  void declareKeys() {
    const std::vector<const Graph*> graphs = graphsInPreorder(top_);
    for (const Graph* graph : graphs) {
      const bool isTop = graph == top_;
      auto properties = collect(isTop ? graph->getObjectProperties() : graph->getLocalObjectProperties());
      std::vector<PropertyKeys>& keys = propertyKeys_[graph];
      for (PropertyInterface* p : properties)
        keys.push_back({p, declarePropertyKey(*p, "node", isTop ? nullptr : graph),
                        declarePropertyKey(*p, "edge", isTop ? nullptr : graph), p->getNodeDefaultStringValue(),
                        p->getEdgeDefaultStringValue()});
    }
    for (const Graph* graph : graphs) declareAttributeKeys(graph);
  }

  std::string declarePropertyKey(const PropertyInterface& p, const char* domain, const Graph* owner) {
    const std::string id = "k" + std::to_string(keyCount_++);
    const bool forNodes = domain[0] == 'n';
    xml_.writeStartElement("key");
    xml_.writeAttribute("id", q(id));
    xml_.writeAttribute("for", domain);
    xml_.writeAttribute("attr.name", q(p.getName()));
    xml_.writeAttribute("attr.type", graphMLTypeOfProperty(p.getTypename()));
    xml_.writeAttribute("attr.morvane.type", q(p.getTypename()));
    if (owner != nullptr) xml_.writeAttribute("attr.morvane.graph", q(graphElementId(owner)));
    writeTextElement("default", forNodes ? p.getNodeDefaultStringValue() : p.getEdgeDefaultStringValue());
    xml_.writeEndElement();
    return id;
  }

  void declareAttributeKeys(const Graph* graph) {
    for (const DataSet::Entry& entry : graph->getAttributes().entries()) {
      std::string text;
      // A layout's record of the tree it placed lives with the drawing and
      // is made anew by the next layout: it is not part of the graph.
      if (entry.first == LaidOutTreeAttribute) continue;
      if (!attributeToText(*entry.second, text)) {
        warning() << "graph attribute '" << entry.first << "' of type '" << entry.second->getTypeName()
                  << "' cannot be written to GraphML; it is left out" << std::endl;
        continue;
      }
      const std::string type = entry.second->getTypeName();
      auto& id = attributeKeys_[{entry.first, type}];
      if (!id.empty()) continue;
      id = "g" + std::to_string(attributeKeys_.size() - 1);
      xml_.writeEmptyElement("key");
      xml_.writeAttribute("id", q(id));
      xml_.writeAttribute("for", "graph");
      xml_.writeAttribute("attr.name", q(entry.first));
      xml_.writeAttribute("attr.type", graphMLTypeOfAttribute(type));
      xml_.writeAttribute("attr.morvane.type", q(type));
    }
  }

  // --- graphs ------------------------------------------------------------
  void writeTopGraph() {
    openGraphElement(top_);
    const std::vector<PropertyKeys>& keys = propertyKeys_[top_];
    for (node n : top_->nodes()) {
      xml_.writeStartElement("node");
      xml_.writeAttribute("id", q(nodeElementId(n)));
      writeNodeValues(n, keys);
      xml_.writeEndElement();
    }
    for (edge e : top_->edges()) {
      xml_.writeStartElement("edge");
      xml_.writeAttribute("id", q(edgeElementId(e)));
      xml_.writeAttribute("source", q(nodeElementId(top_->source(e))));
      xml_.writeAttribute("target", q(nodeElementId(top_->target(e))));
      writeEdgeValues(e, keys);
      xml_.writeEndElement();
    }
    writeSubGraphs();
    xml_.writeEndElement();
  }

  void openGraphElement(const Graph* graph) {
    xml_.writeStartElement("graph");
    xml_.writeAttribute("id", q(graphElementId(graph)));
    xml_.writeAttribute("edgedefault", "directed");
    for (const DataSet::Entry& entry : graph->getAttributes().entries()) {
      std::string text;
      if (!attributeToText(*entry.second, text)) continue;
      xml_.writeStartElement("data");
      xml_.writeAttribute("key", q(attributeKeys_[{entry.first, entry.second->getTypeName()}]));
      writeText(text);
      xml_.writeEndElement();
    }
  }

  // Depth first with an explicit stack: the nesting of the XML follows the
  // subgraph tree, however deep.
  void writeSubGraphs() {
    std::vector<std::pair<const Graph*, size_t>> stack{{top_, 0}};
    while (!stack.empty()) {
      auto& [graph, next] = stack.back();
      if (next == graph->subGraphs().size()) {
        if (graph != top_) {
          xml_.writeEndElement();  // graph
          xml_.writeEndElement();  // container node
        }
        stack.pop_back();
        continue;
      }
      const Graph* child = graph->subGraphs()[next++];
      openSubGraph(child);
      stack.push_back({child, 0});
    }
  }

  void openSubGraph(const Graph* graph) {
    xml_.writeStartElement("node");
    xml_.writeAttribute("id", q("S" + std::to_string(graph->getId())));
    xml_.writeAttribute("morvane.subgraph", "true");
    openGraphElement(graph);
    const std::vector<PropertyKeys>& keys = propertyKeys_[graph];
    for (node n : graph->nodes()) {
      xml_.writeStartElement("node");
      xml_.writeAttribute("id", q(nodeElementId(n)));
      xml_.writeAttribute("morvane.member", "true");
      writeNodeValues(n, keys);
      xml_.writeEndElement();
    }
    for (edge e : graph->edges()) {
      xml_.writeStartElement("edge");
      xml_.writeAttribute("id", q(edgeElementId(e)));
      xml_.writeAttribute("source", q(nodeElementId(graph->source(e))));
      xml_.writeAttribute("target", q(nodeElementId(graph->target(e))));
      xml_.writeAttribute("morvane.member", "true");
      writeEdgeValues(e, keys);
      xml_.writeEndElement();
    }
  }

  // --- values ------------------------------------------------------------
  void writeValue(const std::string& key, const std::string& text) {
    xml_.writeStartElement("data");
    xml_.writeAttribute("key", q(key));
    writeText(text);
    xml_.writeEndElement();
  }

  void writeNodeValues(node n, const std::vector<PropertyKeys>& keys) {
    for (const PropertyKeys& k : keys) {
      std::string text = k.property->getNodeStringValue(n);
      if (text != k.nodeDefault) writeValue(k.nodeKey, text);
    }
  }

  void writeEdgeValues(edge e, const std::vector<PropertyKeys>& keys) {
    for (const PropertyKeys& k : keys) {
      std::string text = k.property->getEdgeStringValue(e);
      if (text != k.edgeDefault) writeValue(k.edgeKey, text);
    }
  }

  const Graph* top_;
  QXmlStreamWriter xml_;
  size_t replaced_ = 0;
  int keyCount_ = 0;
  std::map<const Graph*, std::vector<PropertyKeys>> propertyKeys_;
  std::map<std::pair<std::string, std::string>, std::string> attributeKeys_;
};

}  // namespace

bool writeGraphML(const Graph* graph, QIODevice& device, const std::string& fileName, std::string& error) {
  if (graph == nullptr) {
    error = "no graph to export";
    return false;
  }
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
  writeGraphML(graph, buffer, "GraphML export", error);
  return bytes.toStdString();
}

bool exportGraphML(const Graph* graph, const std::string& path, std::string& error) {
  if (graph == nullptr) {
    error = "no graph to export";
    return false;
  }
  OutputFile out(path);
  if (!out.start(error)) return false;
  writeGraphML(graph, out, path, error);
  return out.finishAndCommit(error);
}

}  // namespace mrv
