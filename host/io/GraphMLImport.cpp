/*
 * Turns the bytes of a GraphML document into a graph in one forward pass over the XML, then
 * settles what the pass had to put off. A stack of frames mirrors the open elements: a start tag
 * gets its meaning from its parent's frame, text gathers in the top frame, and the end tag hands
 * the result to the parent. Keys declared before their graph wait until it opens; edges and
 * members that name something still unknown wait until the input ends. A failure records its place
 * and message and stops the read, and the half-built graph is freed with the reader.
 */
#include "io/GraphMLImport.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <cctype>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Graph.h"
#include "core/Morvane.h"
#include "core/Properties.h"
#include "core/SubGraphHolder.h"
#include "io/AttributeText.h"
#include "io/ColorSources.h"
#include "io/ImportFile.h"
#include "io/GraphMLKey.h"
#include "io/GraphMLSubGraphs.h"
#include "io/LabelSources.h"
#include "io/TextPosition.h"
#include "io/XmlEntityCheck.h"
#include "io/YEdGraphics.h"

namespace mrv {

namespace {

// One <data> text with its key, kept until it can be applied. The key points into the reader's
// deque, and the place lets a bad value be reported at its text even after the input has ended.
struct DataValue {
  GraphMLKey* key;
  std::string text;
  GraphMLPlace place;
};

// A <node> or <edge> that may have to wait for elements declared later.
struct ElementDecl {
  Graph* graph = nullptr;
  bool isEdge = false;
  // Set for morvane.member elements. Such an edge is found by its id, and its source and target
  // are not used.
  bool member = false;
  std::string id, source, target;
  GraphMLPlace place;
  std::vector<DataValue> data;
  bool hasGraphics = false;
  YEdGraphics graphics;
};

// What an open element means to the reader. Skipped is the default, and startElement has no case
// for children of a Skipped frame, so a whole unknown subtree passes without effect.
enum class Kind { Document, GraphML, Key, Default, GraphElement, Node, Edge, Data, Graphics, GraphicsChild, Skipped };

// One open element. Which fields count depends on the kind; the others keep their defaults.
struct Frame {
  Kind kind = Kind::Skipped;
  Graph* graph = nullptr;     // the graph the element sits in; for <graph>, the graph itself
  GraphMLKey* key = nullptr;  // <key>, <default>, <data>
  node n;                     // <node>: invalid for containers and members still unresolved
  bool container = false;
  ElementDecl decl;    // member <node>s and <edge>s
  std::string text;    // <data>, <default>
  GraphMLPlace place;  // of the element's start; of the text for <data> and <default>
};

// Two overloads, so that joinSubGraphs can serve nodes and edges with one template.
void addTo(Graph* graph, node n) { graph->addNode(n); }
void addTo(Graph* graph, edge e) { graph->addEdge(e); }

// An exact match: "True" or " 1" counts as false here, unlike in the texts of boolean properties.
bool isTrue(const std::string& text) { return text == "true" || text == "1"; }

std::string lowerCase(std::string text) {
  // std::tolower is undefined for negative values, which bytes above 0x7F give where char is
  // signed, hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The encoding named by the XML declaration, lower-case, or "".
std::string declaredEncoding(const std::string& bytes, size_t start) {
  if (bytes.compare(start, 5, "<?xml") != 0) return "";
  size_t end = bytes.find("?>", start);
  size_t at = bytes.find("encoding", start);
  if (end == std::string::npos || at == std::string::npos || at > end) return "";
  size_t quote = bytes.find_first_of("\"'", at);
  if (quote == std::string::npos || quote > end) return "";
  size_t close = bytes.find(bytes[quote], quote + 1);
  if (close == std::string::npos || close > end) return "";
  return lowerCase(bytes.substr(quote + 1, close - quote - 1));
}

// Good for a single read(): the stack, the maps and the XML position are not reset. Methods that
// return bool record the error before they return false, and their callers then stop at once.
class GraphMLReader {
 public:
  GraphMLReader(const std::string& bytes, ImportError& error)
      : bytes_(bytes), xml_(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()))), error_(error) {}

  // The two checks work on the raw bytes before parsing starts. The Document frame at the bottom
  // of the stack gives the top element a parent, so startElement needs no case for an empty stack.
  // Until release() the graph belongs to root_, so an early return frees it.
  Graph* read() {
    if (!checkUtf8() || !checkEntities()) return nullptr;
    stack_.emplace_back();
    stack_.back().kind = Kind::Document;
    while (!xml_.atEnd()) {
      bool ok = true;
      switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
          ok = startElement(tagEnd());
          break;
        case QXmlStreamReader::EndElement:
          ok = endElement();
          break;
        case QXmlStreamReader::Characters:
          appendText();
          break;
        case QXmlStreamReader::EntityReference:  // one the entity check let through
          ok = fail(position(), "unresolved entity '" + xml_.name().toString().toStdString() + "'");
          break;
        default:
          break;
      }
      if (!ok) return nullptr;
    }
    // atEnd() is also true after a parse error, so leaving the loop does not mean that the
    // document was well formed.
    if (xml_.hasError()) return failAtReader(xml_.errorString().toStdString());
    if (!root_) return failAtReader("no <graph> element");
    // Waiting members must join their graphs first, because a holder is accepted only if it lies
    // in the parent graph.
    if (!resolvePending() || !resolveRecordedHolders()) return nullptr;
    finish();
    return root_.release();
  }

 private:
  // --- errors and places -------------------------------------------------
  GraphMLPlace position() const {
    // Qt counts lines from 1 but columns from 0, hence the + 1.
    return {static_cast<int>(xml_.lineNumber()), static_cast<int>(xml_.columnNumber()) + 1};
  }
  // A start element is reported when the reader already stands behind its tag. Just the flag is
  // set here; the search back to the '<' is left to fail(), so elements without errors do not pay
  // for it.
  GraphMLPlace tagEnd() const {
    GraphMLPlace place = position();
    place.tagEnd = true;
    return place;
  }
  // The result is false in all cases, so callers can return it directly or chain it as "check ||
  // fail(...)".
  bool fail(const GraphMLPlace& place, const std::string& message) {
    GraphMLPlace at = place.tagEnd ? tagStart(place) : place;
    error_.set(at.line, at.column, message);
    return false;
  }

  // The '<' that opens the tag ending at `end` (a '<' cannot stand inside
  // a tag). The reader counts columns in UTF-16 units.
  GraphMLPlace tagStart(const GraphMLPlace& end) const {
    // First find the byte at which the line of `end` starts.
    size_t offset = 0;
    for (int line = 1; line < end.line && offset < bytes_.size(); ++line) {
      size_t newline = bytes_.find('\n', offset);
      offset = newline == std::string::npos ? bytes_.size() : newline + 1;
    }
    // Then turn the column into a byte offset: continuation bytes add nothing, and a lead byte
    // from 0xF0 up starts a four-byte character, which is two UTF-16 units. For "<a>" at the start
    // of a line the end column is 4, the loop stops at offset 3, and the search back from offset 2
    // finds the '<' at 0.
    for (int units = 1; units < end.column && offset < bytes_.size(); ++offset) {
      const unsigned char c = static_cast<unsigned char>(bytes_[offset]);
      if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    }
    // At offset 0 nothing lies before the position, and offset - 1 would wrap around to a huge
    // value.
    size_t open = offset == 0 ? std::string::npos : bytes_.rfind('<', offset - 1);
    if (open == std::string::npos) return end;
    TextPosition pos = positionOfOffset(bytes_, open);
    return {pos.line, pos.column, false};
  }
  Graph* failAtReader(const std::string& message) {
    fail(position(), message);
    return nullptr;
  }

  // QXmlStreamReader replaces bytes that are not UTF-8 instead of refusing
  // them; a file that says it is UTF-8 (or says nothing) must be.
  bool checkUtf8() {
    const std::string& b = bytes_;
    // A UTF-16 byte order mark: such a file is not UTF-8, and the check below would refuse good
    // input.
    if (b.size() >= 2 && ((b[0] == '\xFE' && b[1] == '\xFF') || (b[0] == '\xFF' && b[1] == '\xFE'))) return true;
    // Step over a UTF-8 byte order mark, so that the XML declaration is looked for right behind
    // it.
    size_t start = b.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string encoding = declaredEncoding(b, start);
    // US-ASCII is checked as well, being a subset of UTF-8. With another encoding named, the bytes
    // need not form valid UTF-8.
    if (!encoding.empty() && encoding != "utf-8" && encoding != "utf8" && encoding != "us-ascii") return true;
    size_t bad = findInvalidUtf8(b, start);
    if (bad == std::string::npos) return true;
    TextPosition pos = positionOfOffset(b, bad);
    return fail({pos.line, pos.column}, "invalid UTF-8 byte in a file read as UTF-8");
  }

  bool checkEntities() {
    TextPosition at;
    std::string message;
    return checkEntityReferences(bytes_, at, message) || fail({at.line, at.column}, message);
  }

  // Gives "" for a missing attribute as well as for an empty one, which is why readYFilesType asks
  // hasAttribute about attr.name.
  std::string attribute(const char* name) const {
    return xml_.attributes().value(QLatin1String(name)).toString().toStdString();
  }
  bool named(const char* name) const { return xml_.name() == QLatin1String(name); }

  // --- elements ----------------------------------------------------------
  bool startElement(const GraphMLPlace& start) {
    // The Document frame is counted, so the size equals the level of the element now opening: at
    // level 1000 it is 1000 and passes, at level 1001 it fails.
    if (static_cast<int>(stack_.size()) > MaxGraphMLDepth)
      return fail(start, "elements nested deeper than " + std::to_string(MaxGraphMLDepth) + " levels");
    Frame frame;
    frame.place = start;
    // This reference, like the one in openGraph, points into the vector. The new frame must not be
    // pushed before the switch is done, since a push may move the frames.
    const Frame& parent = stack_.back();
    // By inheriting the graph, a <node> frame keeps the graph around it, which is the parent that
    // a <graph> nested in the node needs.
    frame.graph = parent.graph;
    bool ok = true;
    switch (parent.kind) {
      case Kind::Document:
        if (!named("graphml"))
          return fail(start, "not a GraphML file: the top element is <" + xml_.name().toString().toStdString() +
                                 ">, not <graphml>");
        frame.kind = Kind::GraphML;
        break;
      case Kind::GraphML:
        if (named("key")) ok = openKey(frame);
        else if (named("graph")) ok = openGraph(frame, nullptr);
        break;
      case Kind::Key:
        if (named("default")) {
          frame.kind = Kind::Default;
          frame.key = parent.key;
          frame.place = position();
        }
        break;
      case Kind::GraphElement:
        if (named("node")) ok = openNode(frame);
        else if (named("edge")) ok = openEdge(frame);
        else if (named("data")) ok = openData(frame, GraphMLKey::GraphDomain);
        else if (named("hyperedge")) ok = fail(start, "hyperedges are not supported");
        break;
      // The data of a container stays Skipped, since there is no node to take it.
      case Kind::Node:
        if (named("graph")) ok = openGraph(frame, parent.graph);
        else if (named("data") && !parent.container) ok = openData(frame, GraphMLKey::Node);
        break;
      case Kind::Edge:
        if (named("data")) ok = openData(frame, GraphMLKey::Edge);
        break;
      // Below a graphics element each tag goes to graphics_, whatever its name. The callback reads
      // the attributes of the tag the reader stands on now, so it must not be used after the
      // reader moves on.
      case Kind::Graphics:
      case Kind::GraphicsChild:
        frame.kind = Kind::GraphicsChild;
        graphics_.start(xml_.name().toString().toStdString(), [this](const char* name) { return attribute(name); });
        break;
      default:
        break;
    }
    if (!ok) return false;
    stack_.push_back(std::move(frame));
    return true;
  }

  bool endElement() {
    // The frame leaves the stack first, so that closeData and closeGraphics find the owning
    // element on top.
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    switch (frame.kind) {
      case Kind::Key:
        return closeKey(*frame.key);
      case Kind::Default:
        frame.key->hasDefault = true;
        frame.key->defaultText = std::move(frame.text);
        frame.key->defaultPlace = frame.place;
        return true;
      case Kind::Node:
        // The member's node was not known at its start tag, so the declaration goes to
        // resolvePending together with the data collected since.
        if (frame.decl.member && !frame.n.isValid()) pending_.push_back(std::move(frame.decl));
        return true;
      case Kind::Edge:
        return closeEdge(frame.decl);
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
    GraphMLKey key;
    key.place = frame.place;
    key.id = attribute("id");
    if (key.id.empty()) return fail(frame.place, "<key> without id");
    if (keyById_.count(key.id)) return fail(frame.place, "duplicate key id '" + key.id + "'");
    std::string domain = attribute("for");
    if (!GraphMLKey::parseDomain(domain, key.domain))
      return fail(frame.place, "key '" + key.id + "' is for '" + domain + "', not node, edge, graph or all");
    key.name = attribute("attr.name");
    if (key.name.empty()) key.name = key.id;
    key.declaredType = attribute("attr.type");
    key.exactType = attribute("attr.morvane.type");
    key.graphTag = attribute("attr.morvane.graph");
    // One key with an exact type is enough to make finish() leave the graph as it was read.
    writtenByUs_ = writtenByUs_ || !key.exactType.empty();
    readYFilesType(key);
    // The key moves into the deque before its address is taken. Frames, keyById_ and the waiting
    // lists then share this one object.
    keys_.push_back(std::move(key));
    frame.key = &keys_.back();
    frame.kind = Kind::Key;
    keyById_[frame.key->id] = frame.key;
    return true;
  }

  // yEd's keys with a yfiles.type hold graphics or tool data, never a
  // property; keys for the document, ports, hyperedges and endpoints hold
  // values no element here has.
  void readYFilesType(GraphMLKey& key) {
    const std::string yfilesType = attribute("yfiles.type");
    key.graphics = yfilesType == "nodegraphics" || yfilesType == "edgegraphics";
    key.ignored = !yfilesType.empty() && !key.graphics;
    // Past this test come just the keys of other domains that have an attr.name and no
    // yfiles.type. Their values are dropped, with one warning per document.
    if (key.domain != GraphMLKey::Other || !yfilesType.empty() || !xml_.attributes().hasAttribute("attr.name"))
      return;
    key.ignored = true;
    if (!warnedOtherKey_)
      warning() << error_.file << ": key '" << key.id << "' is for '" << attribute("for")
                << "': values of the document, ports, hyperedges and endpoints are left out" << std::endl;
    warnedOtherKey_ = true;
  }

  // Settles the types, then ties the key to its graph. An untagged key belongs to the top graph;
  // while that is not open, root_ is null and the key waits under "". A key that follows its graph
  // is attached at once and alone, so it must fit the properties already there instead of being
  // unified with other keys.
  bool closeKey(GraphMLKey& key) {
    std::string message;
    if (!key.resolveTypes(message)) return fail(key.place, message);
    // The subgraph key is recognised by its name where values are set, so it needs no property.
    if (!key.describesProperty() || key.name == SubGraphsKeyName) return true;
    Graph* owner = nullptr;
    if (key.graphTag.empty()) {
      owner = root_.get();
    } else {
      auto found = graphById_.find(key.graphTag);
      if (found != graphById_.end()) owner = found->second;
    }
    if (owner != nullptr) return attach({&key}, owner);
    waitingKeys_[key.graphTag].push_back(&key);
    return true;
  }

  bool attach(const std::vector<GraphMLKey*>& keys, Graph* graph) {
    std::string message;
    GraphMLPlace place;
    return attachKeysToGraph(keys, graph, message, place) || fail(place, message);
  }

  // --- graphs ------------------------------------------------------------
  bool openGraph(Frame& frame, Graph* parent) {
    const std::string id = attribute("id");
    if (parent != nullptr && recordedGraphs_.count(id)) return openRecordedGraph(frame, parent, id);
    Graph* graph;
    if (parent == nullptr) {
      if (root_) return fail(frame.place, "more than one top-level <graph>");
      root_.reset(newGraph());
      graph = root_.get();
    } else {
      graph = parent->addSubGraph(id.empty() ? std::string("unnamed") : id);
      // The <node> around the <graph> stands for the subgraph.
      const Frame& holder = stack_.back();
      // The new graph's frame is not pushed yet, so the top of the stack is still the enclosing
      // <node>. Containers and members not found so far have no valid node and set no holder.
      if (holder.kind == Kind::Node && !holder.container && holder.n.isValid()) {
        setSubGraphHolder(graph, holder.n);
        held_.emplace_back(graph, holder.n);
      }
    }
    frame.kind = Kind::GraphElement;
    frame.graph = graph;
    return registerGraph(id, graph, parent == nullptr, frame.place);
  }

  // Names the graph by its id and gives it the keys that wait for it.
  bool registerGraph(const std::string& id, Graph* graph, bool top, const GraphMLPlace& place) {
    if (!id.empty()) {
      if (graphById_.count(id)) return fail(place, "duplicate graph id '" + id + "'");
      graphById_[id] = graph;
      graph->setName(id);
    }
    // Both lists go into one attach call, so that types are unified across them. For a top graph
    // "G" the keys waiting under "" come first, then those under "G". With an empty id the second
    // round finds nothing, as the first has erased the entry.
    std::vector<GraphMLKey*> owned;
    for (const std::string& tag : {std::string(), id}) {
      if (tag.empty() && !top) continue;  // untagged keys belong to the top graph
      auto waiting = waitingKeys_.find(tag);
      if (waiting == waitingKeys_.end()) continue;
      owned.insert(owned.end(), waiting->second.begin(), waiting->second.end());
      waitingKeys_.erase(waiting);
    }
    return attach(owned, graph);
  }

  // --- subgraphs kept by records and membership lists (GraphMLSubGraphs.h)
  // A recorded subgraph nested in its holder: the nodes declared inside go
  // into the subgraph the record made.
  bool openRecordedGraph(Frame& frame, Graph* parent, const std::string& id) {
    Graph* graph = graphById_[id];
    if (graph->getSuperGraph() != parent)
      return fail(frame.place, "graph '" + id + "' lies in another graph than its record says");
    recordedGraphs_.erase(id);  // a second <graph> of that id is a duplicate
    // registerGraph is not called again: the record has already named the graph and attached its
    // keys.
    frame.kind = Kind::GraphElement;
    frame.graph = graph;
    return true;
  }

  // Makes the subgraphs in the order of the records, so a parent has to be open before its
  // children: "s2" inside "s1" works if the record of "s1" comes first, and otherwise fails as
  // having an unknown parent. registerGraph also attaches the keys that wait for the new graph.
  bool openRecordedSubGraphs(const DataValue& value) {
    std::vector<SubGraphRecord> records;
    std::string message;
    if (!subGraphRecordsFromJson(value.text, records, message)) return fail(value.place, message);
    for (const SubGraphRecord& record : records) {
      auto parent = graphById_.find(record.parent);
      if (parent == graphById_.end())
        return fail(value.place, "subgraph '" + record.id + "' names the unknown parent graph '" + record.parent + "'");
      Graph* graph = parent->second->addSubGraph(record.id);
      if (!registerGraph(record.id, graph, false, value.place)) return false;
      recordedGraphs_.insert(record.id);
      for (const auto& [keyId, text] : record.data) {
        auto key = keyById_.find(keyId);
        if (key == keyById_.end() || !key->second->forGraphs())
          return fail(value.place, "subgraph '" + record.id + "' names the unknown graph key '" + keyId + "'");
        if (!setGraphValue(graph, {key->second, text, value.place})) return false;
      }
      // The holder may be declared further down, so it is looked up after the input has ended.
      if (!record.holder.empty()) recordedHolders_.push_back({graph, record.holder, value.place});
    }
    return true;
  }

  // Adds the element to each graph listed. The graphs must be open when the value is applied; an
  // unknown id is an error at once and is not queued for later.
  template <typename Element>
  bool joinSubGraphs(Element element, const DataValue& value) {
    for (const std::string& id : splitGraphIds(value.text)) {
      auto graph = graphById_.find(id);
      if (graph == graphById_.end())
        return fail(value.place, std::string(SubGraphsKeyName) + " names the unknown graph '" + id + "'");
      addTo(graph->second, element);
    }
    return true;
  }

  bool resolveRecordedHolders() {
    for (const RecordedHolder& recorded : recordedHolders_) {
      auto holder = nodeById_.find(recorded.holder);
      if (holder == nodeById_.end() || !recorded.graph->getSuperGraph()->isElement(holder->second))
        return fail(recorded.place, "the holder '" + recorded.holder + "' of subgraph '" + recorded.graph->getName() +
                                        "' is no node of its parent graph");
      setSubGraphHolder(recorded.graph, holder->second);
    }
    return true;
  }

  // --- nodes and edges ---------------------------------------------------
  bool openNode(Frame& frame) {
    frame.kind = Kind::Node;
    const std::string id = attribute("id");
    if (id.empty()) return fail(frame.place, "<node> without id");
    if (isTrue(attribute("morvane.subgraph"))) {
      frame.container = true;
      return true;
    }
    if (isTrue(attribute("morvane.member"))) {
      frame.decl.graph = frame.graph;
      frame.decl.member = true;
      frame.decl.id = id;
      frame.decl.place = frame.place;
      // If the node is known, it joins now and its data is applied as it is read. If not, n stays
      // invalid and the end tag queues the declaration.
      auto found = nodeById_.find(id);
      if (found != nodeById_.end()) {
        frame.n = found->second;
        frame.graph->addNode(frame.n);
      }
      return true;
    }
    // Members have returned above, so repeating an id there is no duplicate.
    if (nodeById_.count(id)) return fail(frame.place, "duplicate node id '" + id + "'");
    frame.n = frame.graph->addNode();
    nodeById_[id] = frame.n;
    return true;
  }

  bool openEdge(Frame& frame) {
    frame.kind = Kind::Edge;
    ElementDecl& decl = frame.decl;
    decl.graph = frame.graph;
    decl.isEdge = true;
    decl.member = isTrue(attribute("morvane.member"));
    decl.id = attribute("id");
    decl.source = attribute("source");
    decl.target = attribute("target");
    decl.place = frame.place;
    // A member is found by its id, so its source and target may be missing.
    if (decl.member) return !decl.id.empty() || fail(frame.place, "member <edge> without id");
    if (decl.source.empty() || decl.target.empty()) return fail(frame.place, "<edge> without source or target");
    if (!decl.id.empty()) {
      if (edgeById_.count(decl.id)) return fail(frame.place, "duplicate edge id '" + decl.id + "'");
      // An invalid edge reserves the id. A second edge with that id is refused even while the
      // first still waits, and resolveEdge treats a member that names it as not ready.
      edgeById_[decl.id] = edge();
    }
    return true;
  }

  // Runs at the end tag, when the edge's data is complete. An edge whose ends are known is made
  // right away; otherwise the declaration waits with its data.
  bool closeEdge(ElementDecl& decl) {
    bool waiting = false;
    if (!resolveEdge(decl, false, waiting)) return false;
    if (waiting) pending_.push_back(std::move(decl));
    return true;
  }

  // Creates (or, for a member, finds) the edge and sets its values. Before
  // the end of the file an unknown end or edge makes it wait instead of fail.
  bool resolveEdge(ElementDecl& decl, bool final, bool& waiting) {
    edge e;
    waiting = false;
    if (decl.member) {
      auto found = edgeById_.find(decl.id);
      if (found == edgeById_.end() || !found->second.isValid()) {
        waiting = !final;
        return !final || fail(decl.place, "unknown edge '" + decl.id + "'");
      }
      e = found->second;
      decl.graph->addEdge(e);
    } else {
      auto source = nodeById_.find(decl.source), target = nodeById_.find(decl.target);
      if (source == nodeById_.end() || target == nodeById_.end()) {
        waiting = !final;
        // With both ends unknown, the source is the one reported.
        const std::string& unknown = source == nodeById_.end() ? decl.source : decl.target;
        return !final || fail(decl.place, "edge names the unknown node '" + unknown + "'");
      }
      // The edge is made in the top graph. The second call adds the same edge to a nested graph
      // and is left out where the two graphs are one.
      e = root_->addEdge(source->second, target->second);
      if (decl.graph != root_.get()) decl.graph->addEdge(e);
      if (!decl.id.empty()) edgeById_[decl.id] = e;
    }
    // Values are set after the returns above, so a waiting edge keeps its data untouched for the
    // second attempt.
    for (const DataValue& value : decl.data)
      if (!setEdgeValue(e, value)) return false;
    if (decl.hasGraphics) applyYEdGraphics(*root_, e, decl.graphics);
    return true;
  }

  // Runs after the last tag, when nodeById_ is complete, so an id missing now is a final error.
  bool resolveMemberNode(ElementDecl& decl) {
    auto found = nodeById_.find(decl.id);
    if (found == nodeById_.end()) return fail(decl.place, "unknown node '" + decl.id + "'");
    decl.graph->addNode(found->second);
    for (const DataValue& value : decl.data)
      if (!setNodeValue(found->second, value)) return false;
    return true;
  }

  // Member nodes first, then the edges they may end at, then member edges.
  bool resolvePending() {
    bool waiting;
    for (ElementDecl& decl : pending_)
      if (!decl.isEdge && !resolveMemberNode(decl)) return false;
    for (ElementDecl& decl : pending_)
      if (decl.isEdge && !decl.member && !resolveEdge(decl, true, waiting)) return false;
    // By now the waiting edges have replaced the invalid entries that their ids held in edgeById_,
    // so members can find them.
    for (ElementDecl& decl : pending_)
      if (decl.isEdge && decl.member && !resolveEdge(decl, true, waiting)) return false;
    return true;
  }

  // --- graphics, labels and holders ----------------------------------------
  void closeGraphics() {
    Frame& owner = stack_.back();
    if (owner.kind == Kind::Node && owner.n.isValid()) {
      applyYEdGraphics(*root_, owner.n, graphics_.graphics());
    } else if (owner.kind == Kind::Edge) {
      owner.decl.hasGraphics = true;
      owner.decl.graphics = graphics_.graphics();
    }
  }

  // A held subgraph that its file names only by its id takes the name its
  // holder shows (yEd's group label, the package's "name"); then the labels
  // and colours other tools keep elsewhere are read.
  void finish() {
    // A file this program wrote says where everything is, and reads back
    // as the graph it was.
    if (writtenByUs_) return;
    if (const PropertyInterface* source = labelSource(*root_))
      for (const auto& [graph, holder] : held_) {
        const std::string label = source->getNodeStringValue(holder);
        // An explicit "name" value wins over the label, and an empty label leaves the graph's
        // present name.
        if (!label.empty() && !namedByData_.count(graph)) graph->setName(label);
      }
    // nodeById_ leads from ids to nodes, and the callback needs the reverse. The table is built on
    // the first call, so nothing is spent if no id is asked for. Its pointers go to the map's own
    // keys, which stay in place while the map is unchanged.
    std::vector<const std::string*> idOf;
    applyLabelSources(*root_, [&](node n) {
      if (idOf.empty()) {
        idOf.resize(root_->nodeIdBound(), nullptr);
        for (const auto& [id, element] : nodeById_) idOf[element.id] = &id;
      }
      return idOf[n.id] != nullptr ? *idOf[n.id] : std::string();
    });
    applyColorSources(*root_);
  }

  // --- values ------------------------------------------------------------
  bool openData(Frame& frame, GraphMLKey::Domain domain) {
    const std::string id = attribute("key");
    if (id.empty()) return fail(frame.place, "<data> without key");
    auto found = keyById_.find(id);
    if (found == keyById_.end()) return fail(frame.place, "unknown key '" + id + "'");
    GraphMLKey* key = found->second;
    // Indexed by the domain value, so the order must match GraphMLKey::Domain.
    static const char* const domainNames[] = {"node", "edge", "graph"};
    bool fits = domain == GraphMLKey::Node ? key->forNodes()
                : domain == GraphMLKey::Edge ? key->forEdges()
                                             : key->forGraphs();
    if (!fits) return fail(frame.place, "key '" + id + "' is not for " + domainNames[domain] + " values");
    // The domain was checked first, so an ignored key on the wrong kind of element is still an
    // error.
    if (key->ignored) return true;  // stays Skipped
    if (key->graphics) {
      frame.kind = Kind::Graphics;
      // One graphics reader serves all elements, so it is reset before each use.
      graphics_.reset();
      return true;
    }
    frame.kind = Kind::Data;
    frame.key = key;
    frame.place = position();
    return true;
  }

  // Hands a finished text to its element. Graphs and known nodes take it at once. An edge does not
  // exist before its end tag and an unresolved member has no node yet, so their values are stored
  // in the declaration.
  bool closeData(Frame& data) {
    Frame& owner = stack_.back();
    DataValue value{data.key, std::move(data.text), data.place};
    switch (owner.kind) {
      case Kind::GraphElement:
        return setGraphValue(owner.graph, value);
      case Kind::Node:
        if (owner.n.isValid()) return setNodeValue(owner.n, value);
        owner.decl.data.push_back(std::move(value));
        return true;
      default:  // Kind::Edge
        owner.decl.data.push_back(std::move(value));
        return true;
    }
  }

  // The property is null while the key waits for the graph its tag names, for example when a key
  // tagged "s1" is used before "s1" opens. The error is recorded here, so callers just return
  // false.
  PropertyInterface* propertyOf(const DataValue& value) {
    if (value.key->property == nullptr)
      fail(value.place, "key '" + value.key->id + "' holds values of graph '" + value.key->graphTag +
                            "', which is not open here");
    return value.key->property;
  }

  bool valueError(const DataValue& value, const PropertyInterface& property, const std::string& text) {
    return fail(value.place, "'" + text + "' is not a " + property.getTypename() + " value (key '" +
                                 value.key->id + "', property '" + property.getName() + "')");
  }

  bool setNodeValue(node n, const DataValue& value) {
    // Must come before propertyOf, which would fail for this key because it has no property.
    if (value.key->name == SubGraphsKeyName) return joinSubGraphs(n, value);
    PropertyInterface* property = propertyOf(value);
    if (property == nullptr) return false;
    // The property's type decides and not the key's own, because an int key may share a property
    // that was widened to double.
    const std::string text = valueTextFor(property->getTypename(), value.text);
    return property->setNodeStringValue(n, text) || valueError(value, *property, text);
  }

  bool setEdgeValue(edge e, const DataValue& value) {
    if (value.key->name == SubGraphsKeyName) return joinSubGraphs(e, value);
    PropertyInterface* property = propertyOf(value);
    if (property == nullptr) return false;
    const std::string text = valueTextFor(property->getTypename(), value.text);
    return property->setEdgeStringValue(e, text) || valueError(value, *property, text);
  }

  // Values become graph attributes, apart from two key names: the subgraph key opens recorded
  // subgraphs, and "name" renames the graph.
  bool setGraphValue(Graph* graph, const DataValue& value) {
    const GraphMLKey& key = *value.key;
    if (key.name == SubGraphsKeyName) return openRecordedSubGraphs(value);
    if (key.name == "name") {
      graph->setName(value.text);
      // Keeps finish() from replacing this name with the holder's label.
      namedByData_.insert(graph);
      return true;
    }
    const std::string text = valueTextFor(key.attributeType, value.text);
    // A null result means that the text does not fit the type. The unique_ptr frees the data on
    // return.
    std::unique_ptr<DataType> data = attributeFromText(key.attributeType, text);
    if (!data)
      return fail(value.place, "'" + text + "' is not a " + key.attributeType + " value (key '" + key.id + "')");
    graph->setAttributeData(key.name, *data);
    return true;
  }

  // Belongs to the caller. fail() scans it again to get from the end of a tag to its start.
  const std::string& bytes_;
  QXmlStreamReader xml_;
  ImportError& error_;
  std::unique_ptr<Graph> root_;
  // The open elements, with the Document frame at the bottom.
  std::vector<Frame> stack_;
  std::deque<GraphMLKey> keys_;  // a deque keeps the addresses that frames and maps hold
  std::unordered_map<std::string, GraphMLKey*> keyById_;
  // Keys whose graph is not open yet, by the id of that graph ("" for the top one).
  std::unordered_map<std::string, std::vector<GraphMLKey*>> waitingKeys_;
  std::unordered_map<std::string, Graph*> graphById_;
  std::unordered_map<std::string, node> nodeById_;
  std::unordered_map<std::string, edge> edgeById_;  // invalid while the edge waits for its ends
  // Declarations that named something unknown when they closed, in file order.
  std::vector<ElementDecl> pending_;
  struct RecordedHolder {
    Graph* graph;
    std::string holder;
    GraphMLPlace place;
  };
  std::vector<RecordedHolder> recordedHolders_;
  std::unordered_set<std::string> recordedGraphs_;  // recorded, their nested <graph> not seen yet
  YEdGraphicsReader graphics_;
  bool warnedOtherKey_ = false;
  bool writtenByUs_ = false;  // keys with attr.morvane.type
  std::vector<std::pair<Graph*, node>> held_;  // subgraphs and the nodes holding them
  std::unordered_set<const Graph*> namedByData_;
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
