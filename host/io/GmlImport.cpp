/*
 * Turns the records of a GML file into a graph. GML declares no types, so GmlBuilder first goes
 * over the values of each key to find a type that holds them all, then creates the properties and
 * fills them. nodes_, ids_ and edges_ run parallel to the document's records, and nodeIndex_ leads
 * from an id as written to its index. Labels are set before groups, which take their names from
 * them, and the graph's own pairs come last. A failure puts line, column and reason in the shared
 * error and yields null.
 */
#include "io/GmlImport.h"

#include <limits>
#include <map>
#include <memory>
#include <unordered_map>

#include "core/Graph.h"
#include "core/Morvane.h"
#include "core/Properties.h"
#include "io/ColorText.h"
#include "io/FileBytes.h"
#include "io/GmlDocument.h"
#include "io/ImportFile.h"
#include "io/LabelSources.h"
#include "io/NodeGroups.h"
#include "io/TextPosition.h"

namespace mrv {

namespace {

// The narrowest type that holds the values of a key seen so far; Unset before the first.
enum class Column { Unset, Int, Double, Text };

// The reader keeps whole numbers in 64 bits, while IntegerProperty takes an int: 3000000000 does
// not fit and makes its column Double.
bool fitsInt(const GmlValue& v) {
  return v.kind == GmlValue::Int && v.integer >= std::numeric_limits<int>::min() &&
         v.integer <= std::numeric_limits<int>::max();
}

Column columnOf(const GmlValue& v) {
  if (fitsInt(v)) return Column::Int;
  return v.kind == GmlValue::String ? Column::Text : Column::Double;
}

// Text wins over numbers, and Double over Int. Values 3, 2.5 and "x" take a column from Unset to
// Int, Double and at last Text.
Column combine(Column a, Column b) {
  if (a == Column::Unset || a == b) return b;
  if (a == Column::Text || b == Column::Text) return Column::Text;
  return Column::Double;
}

// The keys that name elements rather than describe them.
bool isStructural(const std::string& key, bool isEdge) {
  // An "id" on an edge is not structural and becomes a property like other keys.
  return isEdge ? key == "source" || key == "target" : key == "id";
}

class GmlBuilder {
 public:
  GmlBuilder(const std::string& text, const GmlDocument& document, ImportError& error)
      : text_(text), document_(document), error_(error) {}

  Graph* build(const std::string& fileName) {
    graph_.reset(newGraph());
    graph_->setName(fileStem(fileName));
    // What can fail for want of an id or an end comes first, before work is spent on properties
    // and values.
    if (!addNodes() || !addEdges()) return nullptr;
    createProperties();
    setValues();
    setGraphics();
    setLabels();
    // Must follow setLabels, since the names of the groups are read back from "viewLabel".
    if (!buildGroups()) return nullptr;
    setGraphPairs();
    return graph_.release();
  }

 private:
  bool failAt(size_t offset, const std::string& message) {
    const TextPosition pos = positionOfOffset(text_, offset);
    error_.set(pos.line, pos.column, message);
    return false;
  }

  bool addNodes() {
    graph_->addNodes(static_cast<unsigned int>(document_.nodes.size()), &nodes_);
    ids_.reserve(document_.nodes.size());
    for (uint32_t i = 0; i < document_.nodes.size(); ++i) {
      const GmlElement& record = document_.nodes[i];
      const GmlPair* id = record.find("id");
      if (id == nullptr) return failAt(record.offset, "node without id");
      // Ids are compared as text: 1 and "1" are the same id, 1 and 01 are two.
      ids_.push_back(id->value.text);
      if (!nodeIndex_.emplace(id->value.text, i).second)
        return failAt(id->offset, "duplicate node id " + id->value.text);
    }
    return true;
  }

  bool findEnd(const GmlElement& record, const char* end, node& n) {
    const GmlPair* pair = record.find(end);
    // A missing end is reported at the edge itself, an unknown one at the "source" or "target" key
    // that names it.
    if (pair == nullptr) return failAt(record.offset, std::string("edge without ") + end);
    auto found = nodeIndex_.find(pair->value.text);
    if (found == nodeIndex_.end())
      return failAt(pair->offset, "edge names the unknown node " + pair->value.text);
    n = nodes_[found->second];
    return true;
  }

  bool addEdges() {
    // Ends are gathered first and the edges added in one call, so that edges_[i] belongs to
    // document edge i, as setValues and setGraphics expect.
    std::vector<std::pair<node, node>> ends(document_.edges.size());
    for (size_t i = 0; i < ends.size(); ++i)
      if (!findEnd(document_.edges[i], "source", ends[i].first) ||
          !findEnd(document_.edges[i], "target", ends[i].second))
        return false;
    edges_ = graph_->addEdges(ends);
    return true;
  }

  void createProperties() {
    std::vector<std::pair<std::string, Column>> columns;  // in order of first appearance
    std::unordered_map<std::string, size_t> index;
    // Nodes and edges go into the same columns: "weight 1" on a node and "weight 0.5" on an edge
    // give one DoubleProperty for both.
    for (const auto* list : {&document_.nodes, &document_.edges})
      for (const GmlElement& record : *list)
        for (const GmlPair& pair : record.pairs) {
          if (isStructural(pair.key, list == &document_.edges)) continue;
          // columns.size() is the index a new key would get. If the key is known, emplace keeps
          // its old index; if not, the next line adds the column at just that place.
          auto found = index.emplace(pair.key, columns.size());
          if (found.second) columns.emplace_back(pair.key, Column::Unset);
          Column& c = columns[found.first->second].second;
          c = combine(c, columnOf(pair.value));
        }
    for (const auto& [name, column] : columns) {
      PropertyInterface* p;
      if (column == Column::Int)
        p = graph_->getProperty<IntegerProperty>(name);
      else if (column == Column::Double)
        p = graph_->getProperty<DoubleProperty>(name);
      else
        p = graph_->getProperty<StringProperty>(name);
      // A property the graph does not give in this type is left out of the map, and setPairs then
      // skips its key.
      if (p != nullptr) properties_[name] = p;
    }
  }

  template <typename Element>
  void setPairs(const GmlElement& record, Element element, bool isEdge) {
    for (const GmlPair& pair : record.pairs) {
      if (isStructural(pair.key, isEdge)) continue;
      auto found = properties_.find(pair.key);
      if (found == properties_.end()) continue;
      PropertyInterface* p = found->second;
      // The property's type tells which field of the value to use. The cast to int loses nothing,
      // because a column is Int only if each of its values passed fitsInt. A whole number in a
      // Double column has `real` filled as well, and a number in a Text column keeps its spelling,
      // so 007 stays "007".
      if (auto* i = dynamic_cast<IntegerProperty*>(p))
        set(i, element, static_cast<int>(pair.value.integer));
      else if (auto* d = dynamic_cast<DoubleProperty*>(p))
        set(d, element, pair.value.real);
      else if (auto* s = dynamic_cast<StringProperty*>(p))
        set(s, element, pair.value.text);
    }
  }

  template <typename P, typename Element, typename V>
  static void set(P* property, Element element, const V& value) {
    if constexpr (std::is_same<Element, node>::value)
      property->setNodeValue(element, value);
    else
      property->setEdgeValue(element, value);
  }

  void setValues() {
    for (size_t i = 0; i < nodes_.size(); ++i) setPairs(document_.nodes[i], nodes_[i], false);
    for (size_t i = 0; i < edges_.size(); ++i) setPairs(document_.edges[i], edges_[i], true);
  }

  // `color` may be used only after true. An empty text means that no colour was given and passes
  // in silence; an unknown one is reported the first time, so a file full of them gives one
  // warning.
  bool readColor(const std::string& text, Color& color) {
    if (text.empty()) return false;
    if (parseColorText(text, color)) return true;
    if (!warnedColor_)
      warning() << error_.file << ": colour '" << text << "' is not known; it is left out" << std::endl;
    warnedColor_ = true;
    return false;
  }

  template <typename P>
  P* visual(const char* name) {
    return graph_->getProperty<P>(name);
  }

  void setGraphics() {
    LayoutProperty* layout = nullptr;
    SizeProperty* size = nullptr;
    ColorProperty *fill = nullptr, *outline = nullptr;
    Color color;
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const GmlGraphics& g = document_.nodes[i].graphics;
      // Each property is looked up when the first record needs it and then kept, so a file without
      // graphics does not ask for any of them.
      if ((g.hasX || g.hasY || g.hasZ) &&
          (layout != nullptr || (layout = visual<LayoutProperty>("viewLayout"))))
        layout->setNodeValue(nodes_[i], Coord(g.position.x, -g.position.y, g.position.z));
      // A depth without width or height sets nothing. Sides not given count as 1: "w 30" alone
      // makes (30, 1, 1).
      if ((g.hasW || g.hasH) && (size != nullptr || (size = visual<SizeProperty>("viewSize"))))
        size->setNodeValue(nodes_[i],
                           Size(g.hasW ? g.size.x : 1, g.hasH ? g.size.y : 1, g.hasD ? g.size.z : 1));
      // The colour is tested before the lookup, so an unreadable colour does not bring up the
      // property.
      if (readColor(g.fill, color) && (fill != nullptr || (fill = visual<ColorProperty>("viewColor"))))
        fill->setNodeValue(nodes_[i], color);
      if (readColor(g.outline, color) &&
          (outline != nullptr || (outline = visual<ColorProperty>("viewBorderColor"))))
        outline->setNodeValue(nodes_[i], color);
    }
    // Of an edge's graphics the fill alone is used, and it goes into the same "viewColor" as the
    // nodes' fills.
    for (size_t i = 0; i < edges_.size(); ++i)
      if (readColor(document_.edges[i].graphics.fill, color) &&
          (fill != nullptr || (fill = visual<ColorProperty>("viewColor"))))
        fill->setEdgeValue(edges_[i], color);
  }

  // yEd writes the label twice, as "label" and in LabelGraphics; some files
  // only have the second.
  void setLabels() {
    // Takes a node's position in the graph as its index in ids_, which holds as long as the graph
    // keeps the order of addNodes.
    auto idOf = [this](node n) { return ids_[graph_->nodePos(n)]; };
    bool labelTexts = false;
    for (const GmlElement& record : document_.nodes) labelTexts = labelTexts || record.hasLabelText;
    if (!labelTexts) return applyLabelSources(*graph_, idOf);
    StringProperty* shown = graph_->getProperty<StringProperty>("viewLabel");
    if (shown == nullptr) return;
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const GmlElement& record = document_.nodes[i];
      // The node's own "label" comes first, then the text of LabelGraphics, then the id. A label
      // that is present but empty still counts and is shown empty.
      const GmlPair* label = record.find("label");
      shown->setNodeValue(nodes_[i], label != nullptr      ? label->value.text
                                     : record.hasLabelText ? record.labelText
                                                           : ids_[i]);
    }
  }

  bool buildGroups() {
    NodeGroups groups;
    groups.holderOf.assign(nodes_.size(), NodeGroups::NoHolder);
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
      // "gid" holds the id of the node that stands for the group, so it is resolved like an edge's
      // end. A node without it stays outside any group.
      const GmlPair* gid = document_.nodes[i].find("gid");
      if (gid == nullptr) continue;
      auto found = nodeIndex_.find(gid->value.text);
      if (found == nodeIndex_.end())
        return failAt(gid->offset, "node " + ids_[i] + " names the unknown group " + gid->value.text);
      groups.holderOf[i] = found->second;
    }
    if (groups.empty()) return true;
    // Null when "viewLabel" is of another type; the groups are then named by id, as they are for
    // an empty label.
    const StringProperty* shown = dynamic_cast<const StringProperty*>(graph_->getProperty("viewLabel"));
    auto nameOf = [&](uint32_t i) {
      const std::string label = shown != nullptr ? shown->getNodeValue(nodes_[i]) : "";
      return label.empty() ? ids_[i] : label;
    };
    auto idOf = [this](uint32_t i) { return ids_[i]; };
    std::string message;
    uint32_t bad = 0;
    // On failure `bad` is the index of the node whose offset the error reports.
    return buildNodeGroups(graph_.get(), nodes_, groups, nameOf, idOf, message, bad) ||
           failAt(document_.nodes[bad].offset, message);
  }

  void setGraphPairs() {
    std::string name, label;
    for (const GmlPair& pair : document_.graphPairs) {
      const GmlValue& v = pair.value;
      if (pair.key == "name")
        name = v.text;
      else if (pair.key == "label")
        label = v.text;
      // A whole number under "directed" becomes a bool, so "directed 1" is stored as true; a text
      // there is kept as text. "name" is used up as the graph's name and gives no attribute, while
      // "label" gives one and may serve as the name too. Other numbers keep their kind: 5 is
      // stored as int, 5000000000 as long, 2.5 as double.
      if (pair.key == "directed" && v.kind == GmlValue::Int)
        graph_->setAttribute("directed", v.integer != 0);
      else if (pair.key == "name")
        continue;
      else if (fitsInt(v))
        graph_->setAttribute(pair.key, static_cast<int>(v.integer));
      else if (v.kind == GmlValue::Int)
        graph_->setAttribute(pair.key, static_cast<long>(v.integer));
      else if (v.kind == GmlValue::Real)
        graph_->setAttribute(pair.key, v.real);
      else
        graph_->setAttribute(pair.key, v.text);
    }
    // Replaces the name taken from the file; "name" goes before "label", and an empty one counts
    // as absent.
    if (!name.empty() || !label.empty()) graph_->setName(!name.empty() ? name : label);
  }

  const std::string& text_;
  const GmlDocument& document_;
  ImportError& error_;
  std::unique_ptr<Graph> graph_;
  std::vector<node> nodes_;
  std::vector<edge> edges_;
  // Filled by addNodes in step with nodes_; used for labels, group names and messages.
  std::vector<std::string> ids_;  // by node index, as written
  std::unordered_map<std::string, uint32_t> nodeIndex_;
  std::unordered_map<std::string, PropertyInterface*> properties_;
  bool warnedColor_ = false;
};

}  // namespace

// The bytes are handed to the builder as well as the reader, because the records hold offsets into
// them and errors are still found while building.
Graph* importGmlFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error) {
  error = ImportError();
  error.file = fileName;
  GmlDocument document;
  if (!readGmlDocument(bytes, document, error)) return nullptr;
  return GmlBuilder(bytes, document, error).build(fileName);
}

// Passes the path on as the file name, from which the graph gets its first name.
Graph* importGml(const std::string& path, ImportError& error) {
  std::string bytes;
  if (!readInputFile(path, bytes, error)) return nullptr;
  return importGmlFromBytes(bytes, path, error);
}

}  // namespace mrv
