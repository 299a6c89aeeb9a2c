// The document walk of the GraphML import: reads the XML elements in order,
// keeps a frame for each open element and hands what it reads to the key
// table (GraphMLKeyTable.h), the graph builder (GraphMLBuilder.h) and yEd's
// graphics reader (YEdGraphics.h).
#include "io/GraphMLImport.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "io/GraphMLBuilder.h"
#include "io/GraphMLBytes.h"
#include "io/GraphMLKeyTable.h"
#include "io/ImportFile.h"
#include "io/YEdGraphics.h"

namespace mrv {

namespace {

// What an open element means to the reader. Skipped is the default, and startElement has no case
// for children of a Skipped frame, so a whole unknown subtree passes without effect.
enum class Kind { Document, GraphML, Key, Default, GraphElement, Node, Edge, Data, Graphics, GraphicsChild, Skipped };

struct Frame {
  Kind kind = Kind::Skipped;
  Graph* graph = nullptr;     // the graph the element sits in; for <graph>, the graph itself
  GraphMLKey* key = nullptr;  // <key>, <default>, <data>
  node n;                     // <node>: invalid for containers and members still unresolved
  bool container = false;
  GraphMLElementDecl decl;  // member <node>s and <edge>s
  std::string text;         // <data>, <default>
  GraphMLPlace place;       // of the element's start; of the text for <data> and <default>
};

// An exact match: "True" or " 1" counts as false here, unlike in the texts of boolean properties.
bool isTrue(const std::string& text) { return text == "true" || text == "1"; }

class GraphMLReader {
 public:
  GraphMLReader(const std::string& bytes, ImportError& error)
      : bytes_(bytes, error),
        xml_(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()))),
        keys_(bytes_),
        builder_(bytes_, keys_) {}

  Graph* read() {
    if (!bytes_.check()) return nullptr;
    stack_.emplace_back();
    stack_.back().kind = Kind::Document;
    while (!xml_.atEnd())
      if (!readNext()) return nullptr;
    if (xml_.hasError()) return failAtReader(xml_.errorString().toStdString());
    if (!builder_.hasRoot()) return failAtReader("no <graph> element");
    return builder_.finish();
  }

 private:
  bool readNext() {
    switch (xml_.readNext()) {
      case QXmlStreamReader::StartElement:
        return startElement(tagEnd());
      case QXmlStreamReader::EndElement:
        return endElement();
      case QXmlStreamReader::Characters:
        appendText();
        return true;
      case QXmlStreamReader::EntityReference:  // one the entity check let through
        return fail(position(), "unresolved entity '" + xml_.name().toString().toStdString() + "'");
      default:
        return true;
    }
  }

  // --- errors, places and attributes ---------------------------------------
  GraphMLPlace position() const {
    return {static_cast<int>(xml_.lineNumber()), static_cast<int>(xml_.columnNumber()) + 1};
  }
  GraphMLPlace tagEnd() const {
    GraphMLPlace place = position();
    place.tagEnd = true;
    return place;
  }
  bool fail(const GraphMLPlace& place, const std::string& message) { return bytes_.fail(place, message); }
  Graph* failAtReader(const std::string& message) {
    fail(position(), message);
    return nullptr;
  }

  // Gives "" for a missing attribute as well as for an empty one, which is why readYFilesType asks
  // hasAttribute about attr.name.
  std::string attribute(const char* name) const {
    return xml_.attributes().value(QLatin1String(name)).toString().toStdString();
  }
  bool named(const char* name) const { return xml_.name() == QLatin1String(name); }

  // --- elements ----------------------------------------------------------
  bool startElement(const GraphMLPlace& start) {
    if (static_cast<int>(stack_.size()) > MaxGraphMLDepth)
      return fail(start, "elements nested deeper than " + std::to_string(MaxGraphMLDepth) + " levels");
    Frame frame;
    frame.place = start;
    frame.graph = stack_.back().graph;
    if (!openChild(stack_.back(), frame)) return false;
    stack_.push_back(std::move(frame));
    return true;
  }

  // Gives the frame of a new element its kind, by the element it sits in;
  // an element the import does not read stays Skipped.
  bool openChild(const Frame& parent, Frame& frame) {
    switch (parent.kind) {
      case Kind::Document:
        return openTop(frame);
      case Kind::GraphML:
        if (named("key")) return openKey(frame);
        return !named("graph") || openGraph(frame, nullptr, node());
      case Kind::Key:
        if (named("default")) openDefault(parent, frame);
        return true;
      case Kind::GraphElement:
        return openInGraph(frame);
      case Kind::Node:
        return openInNode(parent, frame);
      case Kind::Edge:
        return !named("data") || openData(frame, GraphMLKey::Edge);
      case Kind::Graphics:
      case Kind::GraphicsChild:
        frame.kind = Kind::GraphicsChild;
        graphics_.start(xml_.name().toString().toStdString(), [this](const char* name) { return attribute(name); });
        return true;
      default:
        return true;
    }
  }

  bool openTop(Frame& frame) {
    if (!named("graphml"))
      return fail(frame.place, "not a GraphML file: the top element is <" + xml_.name().toString().toStdString() +
                                   ">, not <graphml>");
    frame.kind = Kind::GraphML;
    return true;
  }

  bool openInGraph(Frame& frame) {
    if (named("node")) return openNode(frame);
    if (named("edge")) return openEdge(frame);
    if (named("data")) return openData(frame, GraphMLKey::GraphDomain);
    if (named("hyperedge")) return fail(frame.place, "hyperedges are not supported");
    return true;
  }

  bool openInNode(const Frame& parent, Frame& frame) {
    // The <node> around a <graph> stands for the subgraph.
    if (named("graph")) return openGraph(frame, parent.graph, parent.container ? node() : parent.n);
    if (named("data") && !parent.container) return openData(frame, GraphMLKey::Node);
    return true;
  }

  bool endElement() {
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    switch (frame.kind) {
      case Kind::Key:
        return builder_.closeKey(*frame.key);
      case Kind::Default:
        closeDefault(frame);
        return true;
      case Kind::Node:
        if (frame.decl.member && !frame.n.isValid()) builder_.wait(std::move(frame.decl));
        return true;
      case Kind::Edge:
        return builder_.closeEdge(frame.decl);
      case Kind::Data:
        return closeData(frame);
      case Kind::GraphicsChild:
        graphics_.end();
        return true;
      case Kind::Graphics:
        closeGraphics();
        return true;
      default:
        return true;
    }
  }

  // One text may arrive in several pieces, for instance around a CDATA section, so the pieces are
  // appended. Text inside a child element of <data> meets that child's Skipped frame and is
  // dropped.
  void appendText() {
    Frame& top = stack_.back();
    if (top.kind == Kind::Data || top.kind == Kind::Default) top.text += xml_.text().toString().toStdString();
    else if (top.kind == Kind::GraphicsChild) graphics_.text(xml_.text().toString().toStdString());
  }

  // --- keys --------------------------------------------------------------
  bool openKey(Frame& frame) {
    GraphMLKeyTag tag;
    tag.id = attribute("id");
    tag.domain = attribute("for");
    tag.name = attribute("attr.name");
    tag.hasName = xml_.attributes().hasAttribute("attr.name");
    tag.type = attribute("attr.type");
    tag.exactType = attribute("attr.morvane.type");
    tag.graphTag = attribute("attr.morvane.graph");
    tag.yfilesType = attribute("yfiles.type");
    frame.kind = Kind::Key;
    frame.key = keys_.declare(tag, frame.place);
    return frame.key != nullptr;
  }

  void openDefault(const Frame& key, Frame& frame) {
    frame.kind = Kind::Default;
    frame.key = key.key;
    frame.place = position();
  }

  static void closeDefault(Frame& frame) {
    frame.key->hasDefault = true;
    frame.key->defaultText = std::move(frame.text);
    frame.key->defaultPlace = frame.place;
  }

  // --- graphs, nodes and edges ---------------------------------------------
  bool openGraph(Frame& frame, Graph* parent, node holder) {
    frame.kind = Kind::GraphElement;
    frame.graph = builder_.openGraph(parent, attribute("id"), holder, frame.place);
    return frame.graph != nullptr;
  }

  bool openNode(Frame& frame) {
    frame.kind = Kind::Node;
    const std::string id = attribute("id");
    if (id.empty()) return fail(frame.place, "<node> without id");
    if (isTrue(attribute("morvane.subgraph"))) {
      frame.container = true;
      return true;
    }
    if (!isTrue(attribute("morvane.member"))) return builder_.addNode(frame.graph, id, frame.place, frame.n);
    frame.decl.graph = frame.graph;
    frame.decl.member = true;
    frame.decl.id = id;
    frame.decl.place = frame.place;
    frame.n = builder_.addMemberNode(frame.graph, id);
    return true;
  }

  bool openEdge(Frame& frame) {
    frame.kind = Kind::Edge;
    GraphMLElementDecl& decl = frame.decl;
    decl.graph = frame.graph;
    decl.isEdge = true;
    decl.member = isTrue(attribute("morvane.member"));
    decl.id = attribute("id");
    decl.source = attribute("source");
    decl.target = attribute("target");
    decl.place = frame.place;
    return builder_.declareEdge(decl);
  }

  // --- values and graphics -------------------------------------------------
  bool openData(Frame& frame, GraphMLKey::Domain domain) {
    const std::string id = attribute("key");
    if (id.empty()) return fail(frame.place, "<data> without key");
    GraphMLKey* key = keys_.find(id);
    if (key == nullptr) return fail(frame.place, "unknown key '" + id + "'");
    static const char* const domainNames[] = {"node", "edge", "graph"};
    bool fits = domain == GraphMLKey::Node ? key->forNodes()
                : domain == GraphMLKey::Edge ? key->forEdges()
                                             : key->forGraphs();
    if (!fits) return fail(frame.place, "key '" + id + "' is not for " + domainNames[domain] + " values");
    if (key->ignored) return true;  // stays Skipped
    if (key->graphics) {
      frame.kind = Kind::Graphics;
      graphics_.reset();
      return true;
    }
    frame.kind = Kind::Data;
    frame.key = key;
    frame.place = position();
    return true;
  }

  bool closeData(Frame& data) {
    Frame& owner = stack_.back();
    GraphMLValue value{data.key, std::move(data.text), data.place};
    switch (owner.kind) {
      case Kind::GraphElement:
        return builder_.setGraphValue(owner.graph, value);
      case Kind::Node:
        if (owner.n.isValid()) return builder_.setNodeValue(owner.n, value);
        owner.decl.data.push_back(std::move(value));
        return true;
      default:  // Kind::Edge
        owner.decl.data.push_back(std::move(value));
        return true;
    }
  }

  void closeGraphics() {
    Frame& owner = stack_.back();
    if (owner.kind == Kind::Node && owner.n.isValid()) {
      builder_.applyGraphics(owner.n, graphics_.graphics());
    } else if (owner.kind == Kind::Edge) {
      owner.decl.hasGraphics = true;
      owner.decl.graphics = graphics_.graphics();
    }
  }

  GraphMLBytes bytes_;
  QXmlStreamReader xml_;
  GraphMLKeyTable keys_;
  GraphMLBuilder builder_;
  std::vector<Frame> stack_;
  YEdGraphicsReader graphics_;
};

}  // namespace

Graph* importGraphMLFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error) {
  error = ImportError();
  error.file = fileName;
  // The reader takes its length as an int, so a larger size would not survive the cast.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error.message = "file too large for the GraphML reader";
    return nullptr;
  }
  // The reader keeps references to bytes and error, and both outlive it here.
  GraphMLReader reader(bytes, error);
  return reader.read();
}

// The path doubles as the file name in error messages.
Graph* importGraphML(const std::string& path, ImportError& error) {
  std::string bytes;
  if (!readInputFile(path, bytes, error)) return nullptr;
  return importGraphMLFromBytes(bytes, path, error);
}

}  // namespace mrv
