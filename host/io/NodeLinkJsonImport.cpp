/*
 * Turns node-link JSON text into a graph, in stages over the parsed document. The builder adds the
 * nodes first and indexes them by the JSON text of their ids, then scans nodes and links to settle
 * one type for each attribute name, and only after that stores the node values and adds the links
 * with theirs. Later stages lean on the checks of earlier ones, so their order matters. The first
 * failure records a position in the shared error and ends the import, and the half-built graph is
 * freed with the builder.
 */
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

// The parser stores non-negative integers as unsigned, so that case comes first:
// 18446744073709551615 read as int64_t would turn into -1 and seem to fit. 2147483647 fits,
// 2147483648 does not.
bool fitsInt(const Json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  int64_t i = v.get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// Integers beyond int fall back to Double, so 3000000000 calls for a double attribute. An empty
// array says nothing of its element type and stays AnyVector for combine to settle. Mixed
// elements, as in [1, "a"], make the whole array Text.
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

// Folds the class of one more value into the class so far. Int with Double gives Double and
// AnyVector with StringVector gives StringVector, but Bool with Int gives Text. Once the result is
// Text it stays Text, whatever follows.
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

// An attribute that has only empty arrays ends as a DoubleVectorProperty. String and Text share
// the default case, since both are stored as strings.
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

// Invalid UTF-8 in a dumped value is replaced rather than thrown as an exception; the -1 keeps the
// JSON text on one line.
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

// Where element `index` of the top-level array `key` starts, for messages
// only: found by scanning the (already parsed, so well-formed) text, since
// the parsed document keeps no places and the parser's callback mode costs
// thirty times the parse. A repeated key counts by its last value, as the
// parser keeps it. Iterative; 0 when there is no such element.
class ElementPlaces {
 public:
  explicit ElementPlaces(const std::string& text) : text_(text) {}

  size_t offsetOf(const std::string& key, size_t index) const {
    // A leading UTF-8 byte order mark is stepped over but still counts in the offset returned.
    size_t i = skipSpace(text_.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
    if (i >= text_.size() || text_[i] != '{') return 0;
    size_t found = 0;
    for (i = skipSpace(i + 1); i < text_.size() && text_[i] == '"';) {
      const size_t keyEnd = skipString(i);
      // keyEnd lies just past the closing quote, so the key without its quotes has keyEnd - i - 2
      // bytes: for "nodes" opening at 10, keyEnd is 17 and the length 5.
      const bool wanted = text_.compare(i + 1, keyEnd - i - 2, key) == 0 && keyEnd - i - 2 == key.size();
      i = skipSpace(keyEnd);
      if (i >= text_.size() || text_[i] != ':') break;
      i = skipSpace(i + 1);
      if (wanted && i < text_.size() && text_[i] == '[') found = elementOf(i, index);
      i = skipSpace(skipValue(i));
      if (i >= text_.size() || text_[i] != ',') break;
      i = skipSpace(i + 1);
    }
    return std::min(found, text_.size());
  }

 private:
  size_t skipSpace(size_t i) const {
    while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t' || text_[i] == '\r' || text_[i] == '\n')) ++i;
    return i;
  }
  // From an opening quote to just past the closing one.
  size_t skipString(size_t i) const {
    for (++i; i < text_.size(); ++i) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (text_[i] == '\\') ++i;
      else if (text_[i] == '"') return i + 1;
    }
    return text_.size();
  }
  size_t skipValue(size_t i) const {
    if (i >= text_.size()) return i;
    if (text_[i] == '"') return skipString(i);
    if (text_[i] != '[' && text_[i] != '{') {
      while (i < text_.size() && std::string(",]} \t\r\n").find(text_[i]) == std::string::npos) ++i;
      return i;
    }
    // Both kinds of bracket share one counter, which is enough because well-formed text closes
    // them in matching order.
    size_t depth = 0;
    for (; i < text_.size(); ++i) {
      const char c = text_[i];
      // Brackets inside strings must not count. The - 1 lets the loop's ++i land just past the
      // closing quote.
      if (c == '"') i = skipString(i) - 1;
      else if (c == '[' || c == '{') ++depth;
      else if ((c == ']' || c == '}') && --depth == 0) return i + 1;
    }
    return text_.size();
  }
  // The start of element `index` of the array opening at `open`, or 0.
  size_t elementOf(size_t open, size_t index) const {
    size_t at = skipSpace(open + 1);
    // In [5, {"a": 1}] with open at 0 and index 1, at starts at 1, skipValue passes the 5, the
    // comma and space are skipped, and 4 is returned.
    for (size_t n = 0; at < text_.size() && text_[at] != ']'; ++n) {
      if (n == index) return at;
      at = skipSpace(skipValue(at));
      if (at < text_.size() && text_[at] == ',') at = skipSpace(at + 1);
    }
    return 0;
  }

  const std::string& text_;
};

class NodeLinkBuilder {
 public:
  NodeLinkBuilder(const std::string& text, const Json& document, const ElementPlaces& places, ImportError& error)
      : text_(text), document_(document), places_(places), error_(error) {}

  Graph* build(const std::string& fileName) {
    if (!document_.is_object()) return failAt(0, "the document must be a JSON object"), nullptr;
    // On a const document operator[] requires the key to exist, so contains has to be asked first,
    // here and in the methods below.
    if (!document_.contains("nodes") || !document_["nodes"].is_array())
      return failAt(0, "no \"nodes\" array"), nullptr;
    // "links" wins when both keys are present. With neither, the key stays empty, links() yields
    // an empty array and the graph gets no edges.
    linksKey_ = document_.contains("links") ? "links" : document_.contains("edges") ? "edges" : "";
    if (!linksKey_.empty() && !document_[linksKey_].is_array())
      return failAt(0, "\"" + linksKey_ + "\" must be an array"), nullptr;
    graph_.reset(newGraph());
    graph_->setName(fileStem(fileName));
    // addNodes establishes that the nodes are objects, and createProperties does so for the links
    // and fills properties_; setNodeValues and addLinks check neither again.
    if (!addNodes() || !createProperties() || !setNodeValues() || !addLinks() || !setGraphAttributes())
      return nullptr;
    // Runs after the values are stored. Nodes were added in file order, so a node's position in
    // the graph serves as its index in "nodes", from which fileIdOf reads the id back.
    applyLabelSources(*graph_, [this](node n) { return fileIdOf(graph_->nodePos(n)); });
    applyColorSources(*graph_);
    return graph_.release();
  }

 private:
  // Returns false in every case, so that a caller can report and leave in one statement.
  bool failAt(size_t offset, const std::string& message) {
    TextPosition pos = positionOfOffset(text_, offset);
    error_.set(pos.line, pos.column, message);
    return false;
  }
  bool failAtElement(const std::string& array, size_t index, const std::string& message) {
    return failAt(places_.offsetOf(array, index), message);
  }

  // Gives a reference into the document or to a static empty array, not a temporary, because
  // createProperties keeps its address.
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
      // dump keeps the quotes of a string, which keeps 1 and "1" apart. A node without an id gets
      // its index as text, so the third node answers to a link's 2 and clashes with an explicit id
      // 2.
      const std::string id = element.contains("id") ? element["id"].dump() : std::to_string(i);
      // addNode runs before the duplicate is noticed; the extra node does not matter, since the
      // failure drops the whole graph.
      if (!nodeById_.emplace(id, graph_->addNode()).second)
        return failAtElement("nodes", i, "duplicate node id " + id);
    }
    return true;
  }

  bool createProperties() {
    std::vector<std::pair<std::string, ValueClass>> classes;  // first appearance order
    // Maps an attribute name to its slot in classes; emplace leaves a known name's slot as it is.
    std::unordered_map<std::string, size_t> index;
    const std::string linksName = linksKey_;
    for (const Json* array : {&document_["nodes"], &links()}) {
      const bool isLink = array != &document_["nodes"];
      for (size_t i = 0; i < array->size(); ++i) {
        if (isLink && !(*array)[i].is_object())
          return failAtElement(linksName, i, "link " + std::to_string(i) + " is not an object");
        for (auto member = (*array)[i].begin(); member != (*array)[i].end(); ++member) {
          // A member that is null wherever it occurs creates no property. "source" and "target"
          // are skipped on links only, so a node may have attributes of those names.
          if (!isAttribute(member.key(), isLink) || member.value().is_null()) continue;
          auto found = index.emplace(member.key(), classes.size());
          if (found.second) classes.push_back({member.key(), ValueClass::Unset});
          ValueClass& c = classes[found.first->second].second;
          c = combine(c, classOf(member.value()));
        }
      }
    }
    // Properties are created only once the values of nodes and links have been seen: 1 on a node
    // and 2.5 on a later link must share one DoubleProperty.
    for (const auto& [name, c] : classes) properties_[name] = createProperty(graph_.get(), name, c);
    return true;
  }

  // The filter must match the one in createProperties: a name let through here but not there would
  // make properties_[...] insert a null pointer.
  template <typename Element>
  void setValues(const Json& object, Element element, bool isLink) {
    for (auto member = object.begin(); member != object.end(); ++member)
      if (isAttribute(member.key(), isLink) && !member.value().is_null())
        setAttributeValue(properties_[member.key()], element, member.value());
  }

  bool setNodeValues() {
    const Json& nodes = document_["nodes"];
    // Pairs created[i] with nodes[i], which holds because addNodes made one node per element, in
    // order.
    const std::vector<node>& created = graph_->nodes();
    for (size_t i = 0; i < nodes.size(); ++i) setValues(nodes[i], created[i], false);
    return true;
  }

  // Looks the end up by the same dumped text that addNodes used as key. `n` is written only on
  // success.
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
      // Each link adds its own edge, so a repeated pair is not merged here, whatever "multigraph"
      // says.
      setValues(all[i], graph_->addEdge(source, target), true);
    }
    return true;
  }

  // The tests run from narrow to wide, and the unsigned one must precede the long one, which also
  // accepts unsigned values. With a 64-bit long, 5 becomes an int, 3000000000 a long and
  // 18446744073709551615 an unsigned long.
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
    // A flag that is not a boolean is ignored rather than reported.
    for (const char* flag : {"directed", "multigraph"})
      if (document_.contains(flag) && document_[flag].is_boolean()) setGraphAttribute(flag, document_[flag]);
    if (!document_.contains("graph")) return true;
    const Json& attributes = document_["graph"];
    // A "graph" that is not an object is passed over without failing the import.
    if (!attributes.is_object()) return true;
    for (auto member = attributes.begin(); member != attributes.end(); ++member) {
      // A string "name" replaces the file stem set in build; a name of another type becomes an
      // ordinary attribute.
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
  // Owns the graph until build releases it to the caller.
  std::unique_ptr<Graph> graph_;
  std::unordered_map<std::string, node> nodeById_;  // by the id's JSON text
  std::unordered_map<std::string, PropertyInterface*> properties_;
};

}  // namespace

Graph* importNodeLinkJsonFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error) {
  // Clears what an earlier import left and sets the file name before parsing, the first step that
  // can fail.
  error = ImportError();
  error.file = fileName;
  Json document;
  if (!parseJsonDocument(bytes, document, error)) return nullptr;
  const ElementPlaces places(bytes);
  // The builder keeps references to bytes, document, places and error, so it must not outlive this
  // call.
  return NodeLinkBuilder(bytes, document, places, error).build(fileName);
}

Graph* importNodeLinkJson(const std::string& path, ImportError& error) {
  std::string bytes;
  if (!readInputFile(path, bytes, error)) return nullptr;
  return importNodeLinkJsonFromBytes(bytes, path, error);
}

}  // namespace mrv
