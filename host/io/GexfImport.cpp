/*
 * Builds a graph from a GEXF file: the bytes are parsed into a GexfDocument, then GexfBuilder
 * turns its records into properties, nodes, groups and edges. Records and graph elements are tied
 * together by index: nodes_[i] stands for document node i and properties_[k] for attribute k. Ids
 * are resolved through nodeIndex_, so the nodes must be in before groups and edges are made. A
 * step that fails fills the shared error and returns false, and the unfinished graph goes away
 * with the builder.
 */
#include "io/GexfImport.h"

#include <map>
#include <memory>
#include <unordered_map>

#include "core/Graph.h"
#include "core/Properties.h"
#include "io/FileBytes.h"
#include "io/GexfDocument.h"
#include "io/GraphMLKey.h"
#include "io/ImportFile.h"
#include "io/LabelSources.h"
#include "io/NodeGroups.h"

namespace mrv {

namespace {

// A type not listed here ends as "string", which keeps the text as it is. "long" goes to double
// since it may not fit an int; a double holds whole numbers exactly up to 2^53.
const char* propertyTypeOf(const std::string& gexfType) {
  if (gexfType == "integer" || gexfType == "short" || gexfType == "byte") return "int";
  if (gexfType == "long" || gexfType == "biginteger" || gexfType == "float" || gexfType == "double" ||
      gexfType == "bigdecimal")
    return "double";
  if (gexfType == "boolean") return "bool";
  return "string";
}

// Finds one type for two attributes of the same title: "int" with "double" gives "double", "bool"
// with "int" gives "string".
std::string widened(const std::string& a, const std::string& b) {
  if (a == b) return a;
  const bool numbers = (a == "int" || a == "double") && (b == "int" || b == "double");
  return numbers ? "double" : "string";
}

// Serves for one build. The three references must outlive it; bytes_ is needed to work out line
// and column when a step fails.
class GexfBuilder {
 public:
  GexfBuilder(const std::string& bytes, const GexfDocument& document, ImportError& error)
      : bytes_(bytes), document_(document), error_(error) {}

  Graph* build(const std::string& fileName) {
    graph_.reset(newGraph());
    graph_->setName(fileStem(fileName));
    // The order matters: values need properties_ and nodes_, groups and edges need nodeIndex_. The
    // first step that returns false ends the chain, and graph_ still owns the graph then, so it is
    // freed.
    if (!createProperties() || !addNodes() || !setNodeValues() || !buildGroups() || !addEdges())
      return nullptr;
    setLabels();
    setMeta();
    return graph_.release();
  }

 private:
  // Returns false in every case, so that a caller can report and give up in one return statement.
  bool failAt(const XmlPlace& place, const std::string& message) {
    int line, column;
    xmlTagStart(bytes_, place, line, column);
    error_.set(line, column, message);
    return false;
  }

  // Works in two passes, because a property's type must be settled before it is created. With a
  // node attribute "score" of type integer and an edge attribute "score" of type float, the first
  // pass goes from "int" to "double", and the second makes one double property that serves both.
  bool createProperties() {
    std::map<std::string, std::string> types;  // by title
    for (const GexfAttribute& a : document_.attributes) {
      auto found = types.find(a.title);
      types[a.title] =
          found == types.end() ? propertyTypeOf(a.type) : widened(found->second, propertyTypeOf(a.type));
    }
    for (const GexfAttribute& a : document_.attributes) {
      PropertyInterface* property =
          graph_->existLocalProperty(a.title) ? graph_->getProperty(a.title) : nullptr;
      if (property == nullptr) {
        property = createPropertyOfType(types[a.title], graph_.get(), a.title);
        graph_->addLocalProperty(a.title, property);
      }
      // Pushed for each attribute, also when the property is shared, and before the `continue`
      // below: GexfValue::attribute indexes this list.
      properties_.push_back(property);
      if (!a.hasDefault) continue;
      // The text is fitted to the property's final type, which after widening may differ from the
      // type this attribute declares.
      const std::string text = valueTextFor(property->getTypename(), a.defaultText);
      // Only the side the attribute was declared for gets the default, so a shared property can
      // have one default for nodes and another for edges. This has to come before single values
      // are set, or it would overwrite them.
      const bool ok =
          a.forEdges ? property->setAllEdgeStringValue(text) : property->setAllNodeStringValue(text);
      if (!ok)
        return failAt(a.defaultPlace, "default '" + text + "' of attribute '" + a.title + "' is not a " +
                                          property->getTypename() + " value");
    }
    return true;
  }

  bool addNodes() {
    graph_->addNodes(static_cast<unsigned int>(document_.nodes.size()), &nodes_);
    nodeIndex_.reserve(document_.nodes.size());
    // emplace leaves an id that is already there alone and says so, which is how a duplicate is
    // found; the error points at the later of the two nodes.
    for (uint32_t i = 0; i < document_.nodes.size(); ++i)
      if (!nodeIndex_.emplace(document_.nodes[i].id, i).second)
        return failAt(document_.nodes[i].place, "duplicate node id '" + document_.nodes[i].id + "'");
    return true;
  }

  template <typename Element>
  bool setValues(const GexfElement& record, Element element) {
    // The index needs no check here, since the reader refuses a value whose attribute is unknown.
    // A text that does not convert fails the whole import.
    for (const GexfValue& value : record.values) {
      PropertyInterface* property = properties_[value.attribute];
      const std::string text = valueTextFor(property->getTypename(), value.text);
      bool ok;
      if constexpr (std::is_same<Element, node>::value)
        ok = property->setNodeStringValue(element, text);
      else
        ok = property->setEdgeStringValue(element, text);
      if (!ok)
        return failAt(value.place, "'" + text + "' is not a " + property->getTypename() +
                                       " value (attribute '" + document_.attributes[value.attribute].title +
                                       "')");
    }
    return true;
  }

  // A visual property looked up once: null (after one warning) when the
  // file gave its name to an attribute of another type.
  template <typename P>
  struct Cached {
    const char* name;
    P* property = nullptr;
    // Kept apart from `property` so that a lookup that ended in null is remembered too, and is not
    // repeated for the next element.
    bool looked = false;
    P* get(Graph& graph) {
      if (!looked) property = graph.getProperty<P>(name);
      looked = true;
      return property;
    }
  };

  template <typename Element>
  void setViz(const GexfViz& viz, Element element) {
    // The lookup comes after the test of the record, so a file without colours does not ask the
    // graph for "viewColor" at all; size and position work alike.
    if (viz.hasColor)
      if (auto* color = color_.get(*graph_)) setValue(color, element, viz.color);
    if (viz.hasSize)
      if (auto* size = size_.get(*graph_)) setValue(size, element, Size(viz.size, viz.size, viz.size));
    // A position on an edge is passed over: only nodes get a layout value here.
    if constexpr (std::is_same<Element, node>::value)
      if (viz.hasPosition)
        if (auto* layout = layout_.get(*graph_)) layout->setNodeValue(element, viz.position);
  }

  template <typename P, typename Element, typename V>
  static void setValue(P* property, Element element, const V& value) {
    if constexpr (std::is_same<Element, node>::value)
      property->setNodeValue(element, value);
    else
      property->setEdgeValue(element, value);
  }

  bool setNodeValues() {
    for (uint32_t i = 0; i < document_.nodes.size(); ++i) {
      if (!setValues(document_.nodes[i], nodes_[i])) return false;
      setViz(document_.nodes[i].viz, nodes_[i]);
    }
    return true;
  }

  bool buildGroups() {
    NodeGroups groups;
    groups.holderOf.assign(document_.nodes.size(), NodeGroups::NoHolder);
    for (uint32_t i = 0; i < document_.nodes.size(); ++i) {
      const GexfNode& record = document_.nodes[i];
      // Nesting wins over "pid". A "pid" can be resolved only now that nodeIndex_ knows the whole
      // file, since it may name a node declared further on.
      if (record.nestedIn != GexfNode::NoHolder) {
        groups.holderOf[i] = record.nestedIn;
      } else if (!record.pid.empty()) {
        auto found = nodeIndex_.find(record.pid);
        if (found == nodeIndex_.end())
          return failAt(record.place,
                        "node '" + record.id + "' names the unknown parent '" + record.pid + "'");
        groups.holderOf[i] = found->second;
      }
    }
    if (groups.empty()) return true;
    std::string message;
    uint32_t bad = 0;
    auto nameOf = [this](uint32_t i) {
      const GexfNode& record = document_.nodes[i];
      // An empty label counts as none here, so the subgraph takes the id as its name; setLabels
      // does show an empty label.
      return record.hasLabel && !record.label.empty() ? record.label : record.id;
    };
    auto idOf = [this](uint32_t i) { return document_.nodes[i].id; };
    // On failure `bad` is the index of the node at fault, which gives the place for the message.
    return buildNodeGroups(graph_.get(), nodes_, groups, nameOf, idOf, message, bad) ||
           failAt(document_.nodes[bad].place, message);
  }

  bool findEnd(const GexfEdge& record, const std::string& id, node& n) {
    auto found = nodeIndex_.find(id);
    if (found == nodeIndex_.end()) return failAt(record.place, "edge names the unknown node '" + id + "'");
    n = nodes_[found->second];
    return true;
  }

  bool addEdges() {
    // Both ends of all edges are resolved before the first edge is added, so an unknown id stops
    // the import with no edge made.
    std::vector<std::pair<node, node>> ends(document_.edges.size());
    for (size_t i = 0; i < ends.size(); ++i)
      if (!findEnd(document_.edges[i], document_.edges[i].source, ends[i].first) ||
          !findEnd(document_.edges[i], document_.edges[i].target, ends[i].second))
        return false;
    const std::vector<edge> edges = graph_->addEdges(ends);
    for (size_t i = 0; i < edges.size(); ++i) {
      const GexfEdge& record = document_.edges[i];
      if (!setValues(record, edges[i])) return false;
      setViz(record.viz, edges[i]);
      // Written after setValues: when an attribute titled "weight" is a double property too, the
      // edge's own weight replaces the attribute's value.
      if (record.hasWeight)
        if (auto* weight = weight_.get(*graph_)) weight->setEdgeValue(edges[i], record.weight);
      if (record.hasLabel)
        if (auto* label = label_.get(*graph_)) label->setEdgeValue(edges[i], record.label);
    }
    return true;
  }

  // Labels where the file gives them, ids where it does not; a file with no
  // label at all may keep its names in an attribute.
  void setLabels() {
    // Edge labels do not count: a file that labels just its edges still goes to the label sources.
    bool anyLabel = false;
    for (const GexfNode& record : document_.nodes) anyLabel = anyLabel || record.hasLabel;
    // The position of a node in the graph serves as its record index, which relies on the graph
    // keeping the order in which addNodes made them.
    auto idOf = [this](node n) { return document_.nodes[graph_->nodePos(n)].id; };
    if (!anyLabel) return applyLabelSources(*graph_, idOf);
    StringProperty* label = label_.get(*graph_);
    if (label == nullptr) return;
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
      const GexfNode& record = document_.nodes[i];
      label->setNodeValue(nodes_[i], record.hasLabel ? record.label : record.id);
    }
  }

  void setMeta() {
    if (!document_.creator.empty()) graph_->setAttribute("creator", document_.creator);
    if (!document_.description.empty()) graph_->setAttribute("description", document_.description);
    if (!document_.keywords.empty()) graph_->setAttribute("keywords", document_.keywords);
  }

  const std::string& bytes_;
  const GexfDocument& document_;
  ImportError& error_;
  std::unique_ptr<Graph> graph_;
  std::vector<node> nodes_;                     // by record index
  std::vector<PropertyInterface*> properties_;  // by attribute index
  std::unordered_map<std::string, uint32_t> nodeIndex_;
  Cached<ColorProperty> color_{"viewColor"};
  Cached<SizeProperty> size_{"viewSize"};
  Cached<LayoutProperty> layout_{"viewLayout"};
  Cached<StringProperty> label_{"viewLabel"};
  Cached<DoubleProperty> weight_{"weight"};
};

}  // namespace

// The old error is wiped first, and the file name set before reading, because the reader fills in
// line, column and reason but leaves `error.file` as it is.
Graph* importGexfFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error) {
  error = ImportError();
  error.file = fileName;
  GexfDocument document;
  if (!readGexfDocument(bytes, document, error)) return nullptr;
  return GexfBuilder(bytes, document, error).build(fileName);
}

// The path is passed on as the file name, so it appears in errors and its stem names the graph.
Graph* importGexf(const std::string& path, ImportError& error) {
  std::string bytes;
  if (!readInputFile(path, bytes, error)) return nullptr;
  return importGexfFromBytes(bytes, path, error);
}

}  // namespace mrv
