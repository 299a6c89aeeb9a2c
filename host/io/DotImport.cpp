/*
 * Builds a Graph from DOT text in one pass over the tokens, with an explicit stack of scopes in
 * place of recursion. The body loop hands each token to a statement handler or, on '}', closes the
 * innermost scope. When an edge chain meets a subgraph, the operands read so far wait in the
 * enclosing scope, and closing the subgraph adds its nodes as an operand and resumes the chain.
 * Attributes are stored as strings during the pass, while names and label flags are gathered for
 * the visual step that runs once the text is read. Handlers return false after recording the
 * error, which unwinds the whole parse.
 */
#include "io/DotImport.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Graph.h"
#include "core/Morvane.h"
#include "core/Properties.h"
#include "io/DotLexer.h"
#include "io/DotText.h"
#include "io/DotVisuals.h"
#include "io/FileBytes.h"
#include "io/ImportFile.h"
#include "io/TextPosition.h"

namespace mrv {

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The last value for a key wins but keeps the key's first position: [color=red, color=blue] leaves
// one entry, blue.
void assign(Attributes& into, const std::string& key, const std::string& value) {
  for (auto& entry : into)
    if (entry.first == key) {
      entry.second = value;
      return;
    }
  into.emplace_back(key, value);
}

// One side of an edge: a node, or the nodes mentioned in a subgraph (a range
// of the mention list).
struct Operand {
  bool isNode = true;
  node n;
  // Half-open range of indices into mentions_, used when isNode is false; an empty range
  // contributes no edges.
  size_t begin = 0, end = 0;
};

// The state of one open brace level, pushed at '{' and popped at the matching '}'.
struct Scope {
  Graph* graph = nullptr;    // the innermost cluster, or the root: mentioned nodes join it
  Graph* cluster = nullptr;  // this scope's own cluster
  std::string id;
  // Copied from the parent when the scope opens, so defaults set inside a subgraph end with it.
  Attributes nodeDefaults, edgeDefaults;
  size_t mentionStart = 0;
  std::vector<Operand> operands;  // the edge statement a subgraph operand interrupted
};

class DotParser {
 public:
  DotParser(const std::string& text, ImportError& error) : text_(text), lexer_(text), error_(error) {}

  // root_ owns the graph until release(), so a failed parse destroys the partial graph. Visuals
  // come last because they need the complete names and label flags.
  Graph* parse(const std::string& fileName) {
    root_.reset(newGraph());
    if (!header(fileName) || !body()) return nullptr;
    applyDotVisuals(*root_, names_);
    return root_.release();
  }

 private:
  // --- errors and tokens -----------------------------------------------
  bool failAt(size_t offset, const std::string& message) {
    // The offset is turned into a line and column here, when an error occurs, so ordinary tokens
    // carry no such cost. The false result lets callers return the call directly.
    const TextPosition pos = positionOfOffset(text_, offset);
    error_.set(pos.line, pos.column, message);
    return false;
  }
  bool lexerFailed() { return failAt(lexer_.errorOffset(), lexer_.error()); }
  bool next(DotToken& token) { return lexer_.next(token) || lexerFailed(); }
  // Shows the coming token without consuming it; a later next() is still needed to move past it.
  bool peek(DotToken& token) { return lexer_.peek(token) || lexerFailed(); }
  bool expected(const DotToken& found, const std::string& what) {
    return failAt(found.offset, "expected " + what + ", found " + found.describe());
  }
  static bool startsSubgraph(const DotToken& t) {
    return t.kind == DotTokenKind::LBrace || t.isKeyword("subgraph");
  }
  static bool isPlainId(const DotToken& t) {
    return t.kind == DotTokenKind::Id && !t.isKeyword("subgraph") && !t.isKeyword("node") &&
           !t.isKeyword("edge") && !t.isKeyword("graph") && !t.isKeyword("digraph") && !t.isKeyword("strict");
  }
  std::string valueOf(const DotToken& t) const { return t.html ? dotHtmlText(t.text) : t.text; }

  // --- graph -------------------------------------------------------------
  bool header(const std::string& fileName) {
    DotToken t;
    if (!next(t)) return false;
    if (t.isKeyword("strict")) {
      strict_ = true;
      if (!next(t)) return false;
    }
    if (!t.isKeyword("graph") && !t.isKeyword("digraph")) return expected(t, "'graph' or 'digraph'");
    directed_ = t.isKeyword("digraph");
    if (!next(t)) return false;
    // The file's stem stands in as the name if the header gives no ID.
    std::string name = fileStem(fileName);
    if (t.kind == DotTokenKind::Id && !t.isKeyword("subgraph")) {
      name = valueOf(t);
      if (!next(t)) return false;
    }
    if (t.kind != DotTokenKind::LBrace) return expected(t, "'{'");
    root_->setName(name);
    root_->setAttribute("directed", directed_);
    names_.graph = name;
    names_.directed = directed_;
    Scope top;
    top.graph = root_.get();
    // The root counts as its own cluster, so graph attributes at the top level are stored on it.
    top.cluster = root_.get();
    scopes_.push_back(std::move(top));
    return true;
  }

  // Runs until the root's '}' empties the scope stack. The end of the text before that is an
  // error, reported at the End token.
  bool body() {
    DotToken t;
    while (!scopes_.empty()) {
      if (!next(t)) return false;
      if (t.kind == DotTokenKind::End) return failAt(t.offset, "the graph is not closed: '}' missing");
      if (!(t.kind == DotTokenKind::RBrace ? closeScope() : statement(t))) return false;
    }
    // One token past the graph is read to notice further content, which gives a warning; text the
    // lexer cannot read there still fails the import.
    if (!next(t)) return false;
    if (t.kind != DotTokenKind::End)
      warning() << error_.file << ": only the first graph of the file is read" << std::endl;
    return true;
  }

  bool statement(const DotToken& t) {
    if (t.kind == DotTokenKind::Semicolon) return true;
    if (t.isKeyword("graph") || t.isKeyword("node") || t.isKeyword("edge")) return attributeStatement(t);
    if (startsSubgraph(t)) return openSubgraph(t);
    if (!isPlainId(t)) return expected(t, "a statement");
    // An ID alone does not tell `rankdir = LR` from a node or edge statement, so the token after
    // it is examined before a node is created.
    DotToken after;
    if (!peek(after)) return false;
    if (after.kind == DotTokenKind::Equals) {
      DotToken value;
      if (!next(after) || !next(value)) return false;
      if (value.kind != DotTokenKind::Id) return expected(value, "a value after '='");
      setGraphAttribute(t.text, valueOf(value));
      return true;
    }
    Operand operand;
    if (!nodeOperand(t, operand)) return false;
    return continueChain(operand);
  }

  bool attributeStatement(const DotToken& kind) {
    Attributes attributes;
    if (!attributeLists(attributes, true)) return false;
    Scope& scope = scopes_.back();
    // Entries merge into the existing defaults: `node [color=red]` followed by `node [shape=box]`
    // leaves both in force. Nodes that already exist are not changed, because mention() applies
    // defaults on creation.
    for (const auto& [key, value] : attributes) {
      if (kind.isKeyword("node"))
        assign(scope.nodeDefaults, key, value);
      else if (kind.isKeyword("edge"))
        assign(scope.edgeDefaults, key, value);
      else
        setGraphAttribute(key, value);
    }
    return true;
  }

  void setGraphAttribute(const std::string& key, const std::string& value) {
    Graph* graph = scopes_.back().cluster;  // none in a plain subgraph: its attributes only steer drawing
    // The key "name" is skipped, as graph names are set through setName().
    if (graph != nullptr && key != "name") graph->setAttribute(key, value);
  }

  // `[ a=b, c=d ] [ ... ]`; `required` when the first '[' must come.
  bool attributeLists(Attributes& attributes, bool required) {
    DotToken t;
    if (!peek(t)) return false;
    // Without a '[' an optional list succeeds and leaves the token for the next statement; a
    // required one consumes it and reports it.
    if (t.kind != DotTokenKind::LBracket) return !required || (next(t), expected(t, "'['"));
    while (t.kind == DotTokenKind::LBracket) {
      if (!next(t) || !attributeList(attributes) || !peek(t)) return false;
    }
    return true;
  }

  // Expects its '[' to be consumed already and reads through the ']'. A name without '=' gets the
  // value "true", so [bold, color=red] gives bold=true and color=red. One comma or semicolon after
  // an entry is skipped, and none is needed.
  bool attributeList(Attributes& attributes) {
    DotToken key, t;
    for (;;) {
      if (!next(key)) return false;
      if (key.kind == DotTokenKind::RBracket) return true;
      if (key.kind != DotTokenKind::Id) return expected(key, "an attribute name or ']'");
      if (!peek(t)) return false;
      std::string value = "true";
      if (t.kind == DotTokenKind::Equals) {
        if (!next(t) || !next(t)) return false;
        if (t.kind != DotTokenKind::Id) return expected(t, "a value after '='");
        value = valueOf(t);
      }
      assign(attributes, key.text, value);
      if (!peek(t)) return false;
      if (t.kind == DotTokenKind::Comma || t.kind == DotTokenKind::Semicolon) next(t);
    }
  }

  // --- subgraphs -----------------------------------------------------------
  bool openSubgraph(const DotToken& first) {
    std::string id;
    if (first.isKeyword("subgraph")) {
      DotToken t;
      if (!peek(t)) return false;
      if (t.kind == DotTokenKind::Id) {
        id = valueOf(t);
        if (!next(t) || !peek(t)) return false;
      }
      if (t.kind != DotTokenKind::LBrace) {
        // A subgraph named without a body refers to one elsewhere; it adds
        // no node here.
        warning() << error_.file << ": subgraph '" << id << "' is used without a body; it adds no node"
                  << std::endl;
        // The empty range keeps the chain well formed: in `a -> subgraph x -> b` both links are
        // processed but no edge results.
        return continueChain(Operand{false, node(), mentions_.size(), mentions_.size()});
      }
      next(t);
    }
    if (scopes_.size() >= MaxDotDepth)
      return failAt(first.offset, "subgraphs nested deeper than " + std::to_string(MaxDotDepth) + " levels");
    // This reference points into scopes_, so everything needed from the parent is copied before
    // push_back, which may move the elements.
    const Scope& parent = scopes_.back();
    Scope scope;
    scope.graph = parent.graph;
    scope.id = id;
    scope.nodeDefaults = parent.nodeDefaults;
    scope.edgeDefaults = parent.edgeDefaults;
    scope.mentionStart = mentions_.size();
    if (id.compare(0, 7, "cluster") == 0 || id.compare(0, 7, "Cluster") == 0) {
      // Keyed by enclosing graph and id, so a cluster opened twice in the same graph is one
      // subgraph that gathers the nodes of both bodies.
      Graph*& cluster = clusters_[{parent.graph, id}];
      if (cluster == nullptr) cluster = parent.graph->addSubGraph(id);
      scope.graph = scope.cluster = cluster;
    }
    scopes_.push_back(std::move(scope));
    return true;
  }

  // Popping comes before continueChain(), which must find the parent's suspended operands on top
  // of the stack. The operand spans every mention since the scope opened, nested ones included. In
  // `a -> {b {c}} -> d` the mentions are a, b, c, so the outer braces give the range 1 to 3 and
  // the edges are a-b, a-c, b-d and c-d.
  bool closeScope() {
    Scope scope = std::move(scopes_.back());
    scopes_.pop_back();
    if (scopes_.empty()) return true;
    if (scope.cluster != nullptr) nameCluster(*scope.cluster, scope.id);
    return continueChain(Operand{false, node(), scope.mentionStart, mentions_.size()});
  }

  // Called at the closing brace because the label may be set anywhere in the body. An empty label
  // falls back to the id.
  void nameCluster(Graph& cluster, const std::string& id) {
    std::string label;
    if (cluster.getAttribute("label", label)) label = expandDotLabel(label, {id, id, "", ""});
    cluster.setName(label.empty() ? id : label);
  }

  // --- nodes and edges ---------------------------------------------------
  bool nodeOperand(const DotToken& id, Operand& operand) {
    DotToken t;
    // A port (a:p or a:p:compass) names a place on the node, not a node.
    for (int parts = 0; parts < 2; ++parts) {
      if (!peek(t)) return false;
      if (t.kind != DotTokenKind::Colon) break;
      if (!next(t) || !next(t)) return false;
      if (t.kind != DotTokenKind::Id) return expected(t, "a port name after ':'");
    }
    operand = Operand{true, mention(valueOf(id)), 0, 0};
    return true;
  }

  // Finds or creates the node with this id and records the mention. Node defaults apply at the
  // first mention alone, so a later mention in another scope adds no defaults of that scope.
  node mention(const std::string& id) {
    Scope& scope = scopes_.back();
    auto found = nodeById_.find(id);
    node n;
    if (found == nodeById_.end()) {
      n = root_->addNode();
      nodeById_.emplace(id, n);
      // These lists grow in step with root_->addNode() and must do so before the defaults are
      // applied, since setNodeAttribute() indexes nodeLabelled by the node's position.
      names_.nodes.push_back(id);
      names_.nodeLabelled.push_back(0);
      for (const auto& [key, value] : scope.nodeDefaults) setNodeAttribute(n, key, value);
    } else {
      n = found->second;
    }
    // Done at each mention, not just the first, so a node created outside a cluster joins it when
    // named inside.
    if (scope.graph != root_.get()) scope.graph->addNode(n);
    // Repeats are recorded too, because a subgraph operand needs every node named within its own
    // range; nodesOf() removes duplicates.
    mentions_.push_back(n);
    return n;
  }

  // Caches the lookup by attribute name, since the same few names recur on many nodes and edges.
  // Callers skip the value when the result is null.
  StringProperty* property(const std::string& name) {
    StringProperty*& p = properties_[name];
    if (p == nullptr) p = root_->getProperty<StringProperty>(name);
    return p;
  }

  void setNodeAttribute(node n, const std::string& key, const std::string& value) {
    if (StringProperty* p = property(key)) p->setNodeValue(n, value);
    // The flag records that a label was given, through a default or an empty string as well, which
    // the property's value alone would not show.
    if (key == "label") names_.nodeLabelled[root_->nodePos(n)] = 1;
  }

  void setEdgeAttributes(edge e, const Attributes& attributes) {
    for (const auto& [key, value] : attributes) {
      if (StringProperty* p = property(key)) p->setEdgeValue(e, value);
      if (key == "label") names_.edgeLabelled[root_->edgePos(e)] = 1;
    }
  }

  // After an operand: more edge operators and operands, or the statement's
  // end with its attributes. A subgraph operand suspends the chain until its
  // '}' brings it back here.
  bool continueChain(Operand operand) {
    // Valid while no scope is pushed or popped; the loop leaves at once when it opens a subgraph,
    // because that may move scopes_.
    std::vector<Operand>& operands = scopes_.back().operands;
    operands.push_back(operand);
    DotToken t;
    for (;;) {
      if (!peek(t)) return false;
      if (t.kind != DotTokenKind::Arrow && t.kind != DotTokenKind::Line) break;
      // The operator has to match the header: '->' belongs to a digraph and '--' to a graph.
      if ((t.kind == DotTokenKind::Arrow) != directed_)
        return failAt(t.offset, directed_ ? "'--' in a digraph (use '->')"
                                          : "'->' in an undirected graph (use '--', or declare a digraph)");
      DotToken head;
      if (!next(t) || !next(head)) return false;
      // The operands stay behind in this scope, and closeScope() calls continueChain() again once
      // the subgraph's '}' is reached.
      if (startsSubgraph(head)) return openSubgraph(head);
      if (!isPlainId(head)) return expected(head, "a node or a subgraph after " + t.describe());
      if (!nodeOperand(head, operand)) return false;
      scopes_.back().operands.push_back(operand);
    }
    return finishStatement();
  }

  bool finishStatement() {
    Scope& scope = scopes_.back();
    // The list is taken out and cleared so that the next statement in this scope starts with no
    // operands.
    std::vector<Operand> operands = std::move(scope.operands);
    scope.operands.clear();
    Attributes attributes;
    if (!attributeLists(attributes, false)) return false;
    // A lone operand makes no edge. Its attributes go to the node, and after a lone subgraph they
    // are read but have no effect.
    if (operands.size() == 1) {
      if (operands[0].isNode)
        for (const auto& [key, value] : attributes) setNodeAttribute(operands[0].n, key, value);
      return true;
    }
    // The statement's own attributes override the scope's edge defaults, and the merged set goes
    // to every edge: `a -> b -> c [color=red]` colours both links.
    Attributes edgeAttributes = scope.edgeDefaults;
    for (const auto& [key, value] : attributes) assign(edgeAttributes, key, value);
    for (size_t k = 0; k + 1 < operands.size(); ++k) addEdges(operands[k], operands[k + 1], edgeAttributes);
    return true;
  }

  // Lists an operand's nodes without duplicates, in order of first mention. A node counts as seen
  // when its entry equals the current stamp, so raising stamp_ clears the marks without touching
  // the array; entries start at 0 and the first stamp is 1.
  std::vector<node> nodesOf(const Operand& operand) {
    if (operand.isNode) return {operand.n};
    std::vector<node> nodes;
    ++stamp_;
    // Nodes may have been added since the last call, so the array is extended to cover every
    // current id.
    if (seen_.size() < root_->nodeIdBound()) seen_.resize(root_->nodeIdBound(), 0);
    for (size_t i = operand.begin; i < operand.end; ++i)
      if (seen_[mentions_[i].id] != stamp_) {
        seen_[mentions_[i].id] = stamp_;
        nodes.push_back(mentions_[i]);
      }
    return nodes;
  }

  // Joins every tail to every head: {a b} -> {c d} gives four edges. The edges also enter the
  // cluster that holds the statement.
  void addEdges(const Operand& tails, const Operand& heads, const Attributes& attributes) {
    const std::vector<node> from = nodesOf(tails), to = nodesOf(heads);
    Graph* graph = scopes_.back().graph;
    for (node a : from)
      for (node b : to) {
        std::pair<unsigned, unsigned> key(a.id, b.id);
        // Undirected edges get one key for both directions, with the smaller id first: ids 5 and 2
        // give (2, 5), so in a strict graph a--b and b--a are the same edge.
        if (!directed_ && key.first > key.second) std::swap(key.first, key.second);
        edge e;
        auto found = strict_ ? strictEdges_.find(key) : strictEdges_.end();
        if (found != strictEdges_.end()) {
          e = found->second;
        } else {
          e = root_->addEdge(a, b);
          // Added together with the edge so that setEdgeAttributes() can index the flags by edge
          // position.
          names_.edgeLabelled.push_back(0);
          if (strict_) strictEdges_.emplace(key, e);
        }
        if (graph != root_.get()) graph->addEdge(e);
        // Also reached for an edge found in strictEdges_, whose values are then overwritten by the
        // new ones for the same keys.
        setEdgeAttributes(e, attributes);
      }
  }

  // Held by reference, like the error below, so the caller's objects must outlive the parser.
  const std::string& text_;
  DotLexer lexer_;
  ImportError& error_;
  std::unique_ptr<Graph> root_;
  bool strict_ = false, directed_ = true;
  std::vector<Scope> scopes_;
  // Grows but is not trimmed during the parse, so index ranges held by suspended operands stay
  // correct.
  std::vector<node> mentions_;
  std::unordered_map<std::string, node> nodeById_;
  std::map<std::pair<Graph*, std::string>, Graph*> clusters_;
  std::map<std::pair<unsigned, unsigned>, edge> strictEdges_;
  std::unordered_map<std::string, StringProperty*> properties_;
  std::vector<uint32_t> seen_;
  uint32_t stamp_ = 0;
  DotNames names_;
};

}  // namespace

// Clears whatever an earlier import left in `error` before parsing. The caller owns the returned
// graph.
Graph* importDotFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error) {
  error = ImportError();
  error.file = fileName;
  return DotParser(bytes, error).parse(fileName);
}

// `bytes` lives until the parse returns, which the parser's reference to the text requires.
Graph* importDot(const std::string& path, ImportError& error) {
  std::string bytes;
  if (!readInputFile(path, bytes, error)) return nullptr;
  return importDotFromBytes(bytes, path, error);
}

}  // namespace mrv
