/*
 * Reads GEXF XML in one forward pass into flat lists of attributes, nodes and edges. A stack of
 * frames mirrors the open elements: startElement() looks at the parent's kind to decide what a
 * child means, fills a record and pushes a frame, and an end tag pops it. Frames refer to records
 * by index, as the lists grow while elements are open. Elements it does not know are skipped with
 * all they contain. The first error stops the reading, so the document may then be partly filled.
 */
#include "io/GexfDocument.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "io/ColorText.h"

namespace mrv {

namespace {

// What an open element was taken for, which decides the children looked for inside it. Children of
// a Skipped element are Skipped too, so a known name deep inside foreign markup has no effect.
enum class Kind {
  Document,
  Gexf,
  Meta,
  MetaText,
  Graph,
  Attributes,
  Attribute,
  AttributeDefault,
  Nodes,
  Node,
  Edges,
  Edge,
  AttValues,
  Parents,
  Skipped
};

// The state of one open element. A default frame is Skipped with no text target, so a branch that
// does not recognise an element has nothing to do.
struct Frame {
  Kind kind = Kind::Skipped;
  uint32_t index = GexfNode::NoHolder;  // node or edge record; for <nodes>, the holder
  bool forEdges = false;                // <attributes class="edge">, <edge>'s <attvalues>
  std::string* text = nullptr;          // where character data goes
};

class GexfReader {
 public:
  // fromRawData() does not copy, so `bytes` must outlive the reader. The cast to int relies on the
  // size check in readGexfDocument().
  GexfReader(const std::string& bytes, GexfDocument& document, ImportError& error)
      : bytes_(bytes),
        xml_(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()))),
        document_(document),
        error_(error) {}

  bool read() {
    if (!checkXmlUtf8(bytes_, error_)) return false;
    // This bottom frame matches no element and is not popped, so stack_.back() is valid throughout
    // the loop.
    stack_.push_back({Kind::Document});
    while (!xml_.atEnd()) {
      bool ok = true;
      switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
          ok = startElement();
          break;
        case QXmlStreamReader::EndElement:
          stack_.pop_back();
          break;
        case QXmlStreamReader::Characters:
          // Text may arrive in several pieces, so it is appended. Text inside a nested element
          // goes to that element's own frame, not to this one.
          if (std::string* text = stack_.back().text) *text += xml_.text().toString().toStdString();
          break;
        default:
          break;
      }
      if (!ok) return false;
    }
    // atEnd() is also true after an XML error, so leaving the loop does not yet mean success.
    if (xml_.hasError()) return failHere(xml_.errorString().toStdString());
    if (!sawGraph_) return failHere("no <graph> element");
    return true;
  }

 private:
  XmlPlace place() const {
    return {static_cast<int>(xml_.lineNumber()), static_cast<int>(xml_.columnNumber())};
  }
  // For faults in an element's name or attributes: by then the reader is past the tag, so
  // xmlTagStart() works out the line and column to report.
  bool failAtTag(const std::string& message) {
    int line, column;
    xmlTagStart(bytes_, place(), line, column);
    error_.set(line, column, message);
    return false;
  }
  bool failHere(const std::string& message) {
    // Qt counts columns from 0 and lines from 1, hence the + 1 on the column alone.
    error_.set(static_cast<int>(xml_.lineNumber()), static_cast<int>(xml_.columnNumber()) + 1, message);
    return false;
  }
  // name() leaves out the namespace prefix, so "viz:size" matches "size".
  bool named(const char* name) const { return xml_.name() == QLatin1String(name); }
  // Tells an absent attribute from an empty one; attribute() gives "" for both.
  bool has(const char* name) const { return xml_.attributes().hasAttribute(QLatin1String(name)); }
  std::string attribute(const char* name) const {
    return xml_.attributes().value(QLatin1String(name)).toString().toStdString();
  }

  // The whole text must be one finite number: "12px", "nan" and "1e999" are refused. An absent
  // attribute fails too, so optional ones are tested with has() first.
  bool number(const char* name, double& value) {
    const std::string text = attribute(name);
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(value)) return true;
    return failAtTag(std::string("the ") + name + " '" + text + "' of <" +
                     xml_.name().toString().toStdString() + "> is not a number");
  }

  bool startElement() {
    // With the Document frame at the bottom, the stack's size equals the level of the element
    // being opened: 1 for the top one.
    if (static_cast<int>(stack_.size()) > MaxXmlDepth)
      return failAtTag("elements nested deeper than " + std::to_string(MaxXmlDepth) + " levels");
    const Frame parent = stack_.back();
    Frame frame;
    bool ok = true;
    switch (parent.kind) {
      case Kind::Document:
        if (!named("gexf"))
          return failAtTag("not a GEXF file: the top element is <" + xml_.name().toString().toStdString() +
                           ">, not <gexf>");
        frame.kind = Kind::Gexf;
        break;
      case Kind::Gexf:
        if (named("meta"))
          frame.kind = Kind::Meta;
        else if (named("graph"))
          ok = openGraph(frame);
        break;
      case Kind::Meta:
        frame.kind = Kind::MetaText;
        // Other children of meta get a null target, which drops their text.
        frame.text = named("creator")       ? &document_.creator
                     : named("description") ? &document_.description
                     : named("keywords")    ? &document_.keywords
                                            : nullptr;
        break;
      case Kind::Graph:
        if (named("attributes")) {
          frame.kind = Kind::Attributes;
          frame.forEdges = attribute("class") == "edge";
        } else if (named("nodes")) {
          frame.kind = Kind::Nodes;
        } else if (named("edges")) {
          frame.kind = Kind::Edges;
        }
        break;
      case Kind::Attributes:
        if (named("attribute")) ok = openAttribute(frame, parent.forEdges);
        break;
      case Kind::Attribute:
        if (named("default")) {
          GexfAttribute& declared = document_.attributes[parent.index];
          declared.hasDefault = true;
          declared.defaultPlace = place();
          frame.kind = Kind::AttributeDefault;
          // This pointer into the list stays valid while the default is open, because nothing
          // nested in it can add an attribute.
          frame.text = &declared.defaultText;
        }
        break;
      case Kind::Nodes:
        if (named("node")) ok = openNode(frame, parent.index);
        break;
      case Kind::Edges:
        if (named("edge")) ok = openEdge(frame);
        break;
      case Kind::Node:
        ok = openNodeChild(frame, parent.index);
        break;
      case Kind::Edge:
        ok = openEdgeChild(frame, parent.index);
        break;
      case Kind::AttValues:
        if (named("attvalue")) ok = readValue(parent);
        break;
      case Kind::Parents:
        // Fills an empty pid only, so a pid attribute read by openNode(), or an earlier parent
        // entry, takes precedence.
        if (named("parent") && document_.nodes[parent.index].pid.empty())
          document_.nodes[parent.index].pid = attribute("for");
        break;
      default:
        break;
    }
    if (!ok) return false;
    // Skipped elements are pushed as well, so that each end tag has one frame to pop.
    stack_.push_back(frame);
    return true;
  }

  bool openGraph(Frame& frame) {
    if (sawGraph_) return failAtTag("more than one <graph>");
    // Also read at the end of read(), where a file without a graph is refused.
    sawGraph_ = true;
    document_.defaultEdgeType = attribute("defaultedgetype");
    frame.kind = Kind::Graph;
    return true;
  }

  bool openAttribute(Frame& frame, bool forEdges) {
    GexfAttribute declared;
    declared.id = attribute("id");
    if (declared.id.empty()) return failAtTag("<attribute> without id");
    // Node and edge attributes have separate id spaces: "n:0" and "e:0" may both exist. A repeat
    // within one class is an error, even from another attributes block.
    const std::string key = (forEdges ? "e:" : "n:") + declared.id;
    if (attributeIndex_.count(key))
      return failAtTag("duplicate " + std::string(forEdges ? "edge" : "node") + " attribute id '" +
                       declared.id + "'");
    // Just a missing title falls back to the id; an empty one is kept.
    declared.title = has("title") ? attribute("title") : declared.id;
    declared.type = has("type") ? attribute("type") : "string";
    declared.forEdges = forEdges;
    declared.place = place();
    // The list's size before push_back() is the index the new record will have.
    attributeIndex_[key] = static_cast<uint32_t>(document_.attributes.size());
    frame.kind = Kind::Attribute;
    frame.index = static_cast<uint32_t>(document_.attributes.size());
    document_.attributes.push_back(std::move(declared));
    return true;
  }

  // Shared by nodes and edges. hasLabel keeps a label set to "" apart from none at all.
  void readLabel(GexfElement& element) {
    element.hasLabel = has("label");
    element.label = attribute("label");
    element.place = place();
  }

  bool openNode(Frame& frame, uint32_t nestedIn) {
    GexfNode record;
    record.id = attribute("id");
    if (record.id.empty()) return failAtTag("<node> without id");
    readLabel(record);
    // The holder was stored when its own tag opened, so nestedIn is lower than this node's index,
    // or NoHolder at the top level.
    record.nestedIn = nestedIn;
    // For a nested node the nesting gives the holder, and a pid attribute is not read.
    if (nestedIn == GexfNode::NoHolder) record.pid = attribute("pid");
    frame.kind = Kind::Node;
    frame.index = static_cast<uint32_t>(document_.nodes.size());
    document_.nodes.push_back(std::move(record));
    return true;
  }

  bool openEdge(Frame& frame) {
    GexfEdge record;
    record.id = attribute("id");
    record.source = attribute("source");
    record.target = attribute("target");
    // The ends are kept as id text and not looked up here, so an edge may name a node that comes
    // later in the file.
    if (record.source.empty() || record.target.empty()) return failAtTag("<edge> without source or target");
    readLabel(record);
    if (has("weight")) {
      if (!number("weight", record.weight)) return false;
      record.hasWeight = true;
    }
    frame.kind = Kind::Edge;
    frame.index = static_cast<uint32_t>(document_.edges.size());
    document_.edges.push_back(std::move(record));
    return true;
  }

  bool openNodeChild(Frame& frame, uint32_t index) {
    if (named("attvalues")) {
      frame.kind = Kind::AttValues;
      frame.index = index;
    } else if (named("nodes")) {
      frame.kind = Kind::Nodes;
      // Makes this node the holder of the nodes listed inside it.
      frame.index = index;
    } else if (named("edges")) {
      // Edges inside a node join the same flat list as the graph's own; the holder is not
      // recorded.
      frame.kind = Kind::Edges;
    } else if (named("parents")) {
      frame.kind = Kind::Parents;
      frame.index = index;
    } else {
      return readViz(document_.nodes[index].viz);
    }
    return true;
  }

  bool openEdgeChild(Frame& frame, uint32_t index) {
    if (named("attvalues")) {
      frame.kind = Kind::AttValues;
      frame.index = index;
      // Sends readValue() to the edge list and the "e:" ids.
      frame.forEdges = true;
      return true;
    }
    return readViz(document_.edges[index].viz);
  }

  // Elements other than colour, size and position are passed over with true. The frame stays
  // Skipped in any case, as all the data is in the attributes.
  bool readViz(GexfViz& viz) {
    if (named("color")) return readColor(viz);
    if (named("size")) {
      double value;
      if (!number("value", value)) return false;
      viz.hasSize = true;
      viz.size = static_cast<float>(value);
    } else if (named("position")) {
      double x = 0, y = 0, z = 0;
      // x and y are required; z may be absent and is then 0, but a z that is present must be a
      // number.
      if (!number("x", x) || !number("y", y) || (has("z") && !number("z", z))) return false;
      viz.hasPosition = true;
      viz.position = Vec3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
    return true;
  }

  bool readColor(GexfViz& viz) {
    // "hex" takes precedence over r, g and b. Without it all three are required.
    if (has("hex")) {
      if (!parseColorText(attribute("hex"), viz.color))
        return failAtTag("'" + attribute("hex") + "' is not a colour");
    } else {
      double rgb[3];
      const char* names[] = {"r", "g", "b"};
      for (int k = 0; k < 3; ++k)
        if (!number(names[k], rgb[k])) return false;
      viz.color = Color(byteOf(rgb[0]), byteOf(rgb[1]), byteOf(rgb[2]));
    }
    if (has("a")) {
      double alpha;
      if (!number("a", alpha)) return false;
      // Alpha runs from 0 to 1 in the file: 0.5 becomes 127.5 and is rounded to 128. It is applied
      // last, to either form of colour.
      viz.color.a = byteOf(alpha * 255);
    }
    viz.hasColor = true;
    return true;
  }

  static uint8_t byteOf(double v) {
    // Clamped before the conversion, so 300 gives 255 and -4 gives 0 where a bare cast would not.
    // number() has already refused NaN.
    return static_cast<uint8_t>(std::lround(std::min(255.0, std::max(0.0, v))));
  }

  // GEXF 1.1 names the attribute with "id", later versions with "for".
  bool readValue(const Frame& values) {
    const std::string id = has("for") ? attribute("for") : attribute("id");
    auto found = attributeIndex_.find((values.forEdges ? "e:" : "n:") + id);
    // Ids are known from the point of their declaration on, so an attribute must be declared
    // before the first value that uses it.
    if (found == attributeIndex_.end())
      return failAtTag("unknown " + std::string(values.forEdges ? "edge" : "node") + " attribute '" + id +
                       "'");
    GexfElement& element = values.forEdges ? static_cast<GexfElement&>(document_.edges[values.index])
                                           : static_cast<GexfElement&>(document_.nodes[values.index]);
    // Dynamic files give an attribute several values over time; the first
    // stands for the element.
    for (const GexfValue& earlier : element.values)
      if (earlier.attribute == found->second) return true;
    element.values.push_back({found->second, attribute("value"), place()});
    return true;
  }

  const std::string& bytes_;
  QXmlStreamReader xml_;
  GexfDocument& document_;
  ImportError& error_;
  // Open elements, innermost last, above the Document frame.
  std::vector<Frame> stack_;
  bool sawGraph_ = false;
  std::unordered_map<std::string, uint32_t> attributeIndex_;  // by "n:ID" and "e:ID"
};

}  // namespace

bool readGexfDocument(const std::string& bytes, GexfDocument& document, ImportError& error) {
  // Checked before the reader is built, since its constructor narrows the size to int.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error.message = "file too large for the GEXF reader";
    return false;
  }
  return GexfReader(bytes, document, error).read();
}

}  // namespace mrv
