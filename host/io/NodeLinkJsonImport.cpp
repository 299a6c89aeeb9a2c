#include "io/NodeLinkJsonImport.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Graph.h"
#include "core/Properties.h"
#include "io/FileBytes.h"
#include "io/ImportFile.h"
#include "io/ColorSources.h"
#include "io/JsonInput.h"
#include "io/LabelSources.h"
#include "io/TextPosition.h"

namespace mrv {

using Json = nlohmann::ordered_json;

namespace {

// The property type an attribute's values call for, refined value by value.
enum class ValueClass { Unset, Bool, Int, Double, String, AnyVector, DoubleVector, StringVector, Text };

bool fitsInt(const Json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  int64_t i = v.get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

ValueClass classOf(const Json& v) {
  if (v.is_boolean()) return ValueClass::Bool;
  if (v.is_number_integer()) return fitsInt(v) ? ValueClass::Int : ValueClass::Double;
  if (v.is_number()) return ValueClass::Double;
  if (v.is_string()) return ValueClass::String;
  if (!v.is_array()) return ValueClass::Text;
  if (v.empty()) return ValueClass::AnyVector;
  bool numbers = true, strings = true;
  for (const Json& element : v) {
    numbers = numbers && element.is_number();
    strings = strings && element.is_string();
  }
  return numbers ? ValueClass::DoubleVector : strings ? ValueClass::StringVector : ValueClass::Text;
}

ValueClass combine(ValueClass a, ValueClass b) {
  if (a == ValueClass::Unset || a == b) return b;
  auto isNumber = [](ValueClass c) { return c == ValueClass::Int || c == ValueClass::Double; };
  auto isVector = [](ValueClass c) {
    return c == ValueClass::AnyVector || c == ValueClass::DoubleVector || c == ValueClass::StringVector;
  };
  if (isNumber(a) && isNumber(b)) return ValueClass::Double;
  if (isVector(a) && isVector(b)) {
    if (a == ValueClass::AnyVector) return b;
    if (b == ValueClass::AnyVector) return a;
  }
  return ValueClass::Text;
}

PropertyInterface* createProperty(Graph* graph, const std::string& name, ValueClass c) {
  switch (c) {
    case ValueClass::Bool:
      return graph->getProperty<BooleanProperty>(name);
    case ValueClass::Int:
      return graph->getProperty<IntegerProperty>(name);
    case ValueClass::Double:
      return graph->getProperty<DoubleProperty>(name);
    case ValueClass::AnyVector:
    case ValueClass::DoubleVector:
      return graph->getProperty<DoubleVectorProperty>(name);
    case ValueClass::StringVector:
      return graph->getProperty<StringVectorProperty>(name);
    default:
      return graph->getProperty<StringProperty>(name);
  }
}

std::string jsonText(const Json& v) {
  return v.is_string() ? v.get<std::string>() : v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <typename P, typename Element, typename V>
void setValue(P* property, Element element, const V& value) {
  if constexpr (std::is_same<Element, node>::value)
    property->setNodeValue(element, value);
  else
    property->setEdgeValue(element, value);
}

template <typename Element>
void setAttributeValue(PropertyInterface* property, Element element, const Json& v) {
  if (auto* p = dynamic_cast<BooleanProperty*>(property)) return setValue(p, element, v.get<bool>());
  if (auto* p = dynamic_cast<IntegerProperty*>(property)) return setValue(p, element, v.get<int>());
  if (auto* p = dynamic_cast<DoubleProperty*>(property)) return setValue(p, element, v.get<double>());
  if (auto* p = dynamic_cast<DoubleVectorProperty*>(property))
    return setValue(p, element, v.get<std::vector<double>>());
  if (auto* p = dynamic_cast<StringVectorProperty*>(property))
    return setValue(p, element, v.get<std::vector<std::string>>());
  setValue(static_cast<StringProperty*>(property), element, jsonText(v));
}

// Where each element of the "nodes" and "links" arrays starts, gathered
// while parsing since the parsed document keeps no places. A bracket has just
// been read when its event comes; a scalar starts at the first token after
// what the previous event had read (numbers are read one character past).
class ElementPlaces {
 public:
  explicit ElementPlaces(const std::string& text) : text_(text) {}

  void observe(int depth, Json::parse_event_t event, const Json& parsed, size_t offset) {
    if (depth == 1 && event == Json::parse_event_t::key) {
      topKey_ = parsed.get<std::string>();
      offsets_[topKey_].clear();  // a repeated key replaces the earlier value
    } else if (depth == 2 && (event == Json::parse_event_t::object_start ||
                              event == Json::parse_event_t::array_start)) {
      offsets_[topKey_].push_back(offset - 1);  // just read the bracket
    } else if (depth == 2 && event == Json::parse_event_t::value) {
      offsets_[topKey_].push_back(text_.find_first_not_of(" \t\r\n,[", readBefore_));
    }
    readBefore_ = offset;
  }

  size_t offsetOf(const std::string& array, size_t index) const {
    auto found = offsets_.find(array);
    if (found == offsets_.end() || index >= found->second.size()) return 0;
    return std::min(found->second[index], text_.size());
  }

 private:
  const std::string& text_;
  std::string topKey_;
  size_t readBefore_ = 0;
  std::unordered_map<std::string, std::vector<size_t>> offsets_;
};

class NodeLinkBuilder {
 public:
  NodeLinkBuilder(const std::string& text, const Json& document, const ElementPlaces& places, ImportError& error)
      : text_(text), document_(document), places_(places), error_(error) {}

  Graph* build(const std::string& fileName) {
    if (!document_.is_object()) return failAt(0, "the document must be a JSON object"), nullptr;
    if (!document_.contains("nodes") || !document_["nodes"].is_array())
      return failAt(0, "no \"nodes\" array"), nullptr;
    linksKey_ = document_.contains("links") ? "links" : document_.contains("edges") ? "edges" : "";
    if (!linksKey_.empty() && !document_[linksKey_].is_array())
      return failAt(0, "\"" + linksKey_ + "\" must be an array"), nullptr;
    graph_.reset(newGraph());
    graph_->setName(fileStem(fileName));
    if (!addNodes() || !createProperties() || !setNodeValues() || !addLinks() || !setGraphAttributes())
      return nullptr;
    applyLabelSources(*graph_, [this](node n) { return fileIdOf(graph_->nodePos(n)); });
    applyColorSources(*graph_);
    return graph_.release();
  }

 private:
  bool failAt(size_t offset, const std::string& message) {
    TextPosition pos = positionOfOffset(text_, offset);
    error_.set(pos.line, pos.column, message);
    return false;
  }
  bool failAtElement(const std::string& array, size_t index, const std::string& message) {
    return failAt(places_.offsetOf(array, index), message);
  }

  const Json& links() const {
    static const Json none = Json::array();
    return linksKey_.empty() ? none : document_[linksKey_];
  }

  // The node's id as the file writes it: a string without its quotes.
  std::string fileIdOf(size_t index) const {
    const Json& element = document_["nodes"][index];
    if (!element.contains("id")) return std::to_string(index);
    return jsonText(element["id"]);
  }

  static bool isAttribute(const std::string& name, bool isLink) {
    return !isLink || (name != "source" && name != "target");
  }

  bool addNodes() {
    const Json& nodes = document_["nodes"];
    for (size_t i = 0; i < nodes.size(); ++i) {
      const Json& element = nodes[i];
      if (!element.is_object()) return failAtElement("nodes", i, "node " + std::to_string(i) + " is not an object");
      const std::string id = element.contains("id") ? element["id"].dump() : std::to_string(i);
      if (!nodeById_.emplace(id, graph_->addNode()).second)
        return failAtElement("nodes", i, "duplicate node id " + id);
    }
    return true;
  }

  bool createProperties() {
    std::vector<std::pair<std::string, ValueClass>> classes;  // first appearance order
    std::unordered_map<std::string, size_t> index;
    const std::string linksName = linksKey_;
    for (const Json* array : {&document_["nodes"], &links()}) {
      const bool isLink = array != &document_["nodes"];
      for (size_t i = 0; i < array->size(); ++i) {
        if (isLink && !(*array)[i].is_object())
          return failAtElement(linksName, i, "link " + std::to_string(i) + " is not an object");
        for (auto member = (*array)[i].begin(); member != (*array)[i].end(); ++member) {
          if (!isAttribute(member.key(), isLink) || member.value().is_null()) continue;
          auto found = index.emplace(member.key(), classes.size());
          if (found.second) classes.push_back({member.key(), ValueClass::Unset});
          ValueClass& c = classes[found.first->second].second;
          c = combine(c, classOf(member.value()));
        }
      }
    }
    for (const auto& [name, c] : classes) properties_[name] = createProperty(graph_.get(), name, c);
    return true;
  }

  template <typename Element>
  void setValues(const Json& object, Element element, bool isLink) {
    for (auto member = object.begin(); member != object.end(); ++member)
      if (isAttribute(member.key(), isLink) && !member.value().is_null())
        setAttributeValue(properties_[member.key()], element, member.value());
  }

  bool setNodeValues() {
    const Json& nodes = document_["nodes"];
    const std::vector<node>& created = graph_->nodes();
    for (size_t i = 0; i < nodes.size(); ++i) setValues(nodes[i], created[i], false);
    return true;
  }

  bool findEnd(const Json& link, size_t i, const char* end, node& n) {
    if (!link.contains(end))
      return failAtElement(linksKey_, i, "link " + std::to_string(i) + " has no \"" + end + "\"");
    auto found = nodeById_.find(link[end].dump());
    if (found == nodeById_.end())
      return failAtElement(linksKey_, i,
                           "link " + std::to_string(i) + " names the unknown node " + link[end].dump() + " as " + end);
    n = found->second;
    return true;
  }

  bool addLinks() {
    const Json& all = links();
    for (size_t i = 0; i < all.size(); ++i) {
      node source, target;
      if (!findEnd(all[i], i, "source", source) || !findEnd(all[i], i, "target", target)) return false;
      setValues(all[i], graph_->addEdge(source, target), true);
    }
    return true;
  }

  void setGraphAttribute(const std::string& name, const Json& v) {
    if (v.is_boolean()) graph_->setAttribute(name, v.get<bool>());
    else if (fitsInt(v)) graph_->setAttribute(name, v.get<int>());
    else if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<long>::max()))
      graph_->setAttribute(name, v.get<unsigned long>());
    else if (v.is_number_integer()) graph_->setAttribute(name, v.get<long>());
    else if (v.is_number()) graph_->setAttribute(name, v.get<double>());
    else graph_->setAttribute(name, jsonText(v));
  }

  bool setGraphAttributes() {
    for (const char* flag : {"directed", "multigraph"})
      if (document_.contains(flag) && document_[flag].is_boolean()) setGraphAttribute(flag, document_[flag]);
    if (!document_.contains("graph")) return true;
    const Json& attributes = document_["graph"];
    if (!attributes.is_object()) return true;
    for (auto member = attributes.begin(); member != attributes.end(); ++member) {
      if (member.key() == "name" && member.value().is_string())
        graph_->setName(member.value().get<std::string>());
      else if (!member.value().is_null())
        setGraphAttribute(member.key(), member.value());
    }
    return true;
  }

  const std::string& text_;
  const Json& document_;
  const ElementPlaces& places_;
  ImportError& error_;
  std::string linksKey_;
  std::unique_ptr<Graph> graph_;
  std::unordered_map<std::string, node> nodeById_;  // by the id's JSON text
  std::unordered_map<std::string, PropertyInterface*> properties_;
};

}  // namespace

Graph* importNodeLinkJsonFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error) {
  error = ImportError();
  error.file = fileName;
  Json document;
  ElementPlaces places(bytes);
  auto observer = [&places](int depth, Json::parse_event_t event, const Json& parsed, size_t offset) {
    places.observe(depth, event, parsed, offset);
  };
  if (!parseJsonDocument(bytes, document, error, observer)) return nullptr;
  return NodeLinkBuilder(bytes, document, places, error).build(fileName);
}

Graph* importNodeLinkJson(const std::string& path, ImportError& error) {
  std::string bytes;
  if (!readInputFile(path, bytes, error)) return nullptr;
  return importNodeLinkJsonFromBytes(bytes, path, error);
}

}  // namespace mrv
