/*
 * Reads GML in one pass over the text, without recursion. scan() cuts the next token and leaves
 * its text in word_ or its value in value_; read() joins a key with what follows it, and hands
 * lists to open() and plain values to pair(). The stack of frames records which list the reader is
 * in, and the innermost frame decides where a value is stored or whether it is dropped. Errors are
 * kept as byte offsets until failAt() turns one into line and column.
 */
#include "io/GmlDocument.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/Morvane.h"
#include "io/CharacterEntities.h"
#include "io/TextPosition.h"

namespace mrv {

// Null when the key is absent. Keys of nested lists are found by their dotted form, such as
// "data.weight". The pointer is good until `pairs` changes.
const GmlPair* GmlElement::find(const char* key) const {
  for (const GmlPair& pair : pairs)
    if (pair.key == key) return &pair;
  return nullptr;
}

namespace {

enum class Token { End, Key, Value, Open, Close };

// Skipped marks a list whose content is not kept. It is still scanned token by token, so its
// brackets are matched and its syntax checked.
enum class Place { Top, Graph, Node, Edge, Graphics, LabelGraphics, Nested, Skipped };

struct Frame {
  Place place;
  std::string prefix;  // for Nested: the dotted key so far ("data.")
};

class GmlReader {
 public:
  GmlReader(const std::string& text, GmlDocument& document, ImportError& error)
      : text_(text), document_(document), error_(error) {
    // A byte order mark is stepped over rather than cut off, so offsets still count from the start
    // of the text.
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ = 3;
  }

  bool read() {
    const size_t bad = findInvalidUtf8(text_, at_);
    if (bad != std::string::npos) return failAt(bad, "invalid UTF-8 byte");
    // The bottom frame stands for the file itself and is never popped, so stack_.back() is valid
    // throughout, and a ']' met at size 1 has no list to close.
    stack_.push_back({Place::Top, ""});
    for (;;) {
      Token token;
      if (!scan(token)) return false;
      if (token == Token::End) break;
      if (token == Token::Close) {
        if (stack_.size() == 1) return failAt(tokenStart_, "']' without its '['");
        stack_.pop_back();
        continue;
      }
      if (token != Token::Key) return failAt(tokenStart_, "expected a key");
      // Both are copied because the next scan() overwrites them: in "a b 1" the message must name
      // "a", while word_ already holds "b".
      const std::string key = word_;
      const size_t keyOffset = tokenStart_;
      if (!scan(token)) return false;
      if (token == Token::Open) {
        if (!open(key, keyOffset)) return false;
      } else if (token == Token::Value) {
        pair(key, keyOffset);
      } else {
        return failAt(tokenStart_, "the key '" + key + "' has no value");
      }
    }
    // Reached at the end of the text, where just the bottom frame may be left. An empty file
    // passes this test and fails the next one.
    if (stack_.size() > 1) return failAt(text_.size(), "a list is not closed: ']' missing");
    if (!sawGraph_) return failAt(text_.size(), "no graph [ ... ] in the file");
    return true;
  }

 private:
  bool failAt(size_t offset, const std::string& message) {
    const TextPosition pos = positionOfOffset(text_, offset);
    error_.set(pos.line, pos.column, message);
    return false;
  }

  // --- tokens --------------------------------------------------------------
  bool scan(Token& token) {
    skipBlanksAndComments();
    tokenStart_ = at_;
    if (at_ >= text_.size()) return token = Token::End, true;
    // The cast is needed because the <cctype> functions are undefined for negative values, which
    // bytes above 127 have where char is signed.
    const unsigned char c = static_cast<unsigned char>(text_[at_]);
    if (c == '[' || c == ']') {
      ++at_;
      token = c == '[' ? Token::Open : Token::Close;
      return true;
    }
    // The comma sets the token first; quoted() or number() then decides whether the scan
    // succeeded.
    if (c == '"') return token = Token::Value, quoted();
    if (std::isdigit(c) || c == '-' || c == '+' || c == '.') return token = Token::Value, number();
    if (std::isalpha(c) || c == '_') {
      while (at_ < text_.size() &&
             (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
        ++at_;
      word_ = text_.substr(tokenStart_, at_ - tokenStart_);
      token = Token::Key;
      return true;
    }
    return failAt(at_, std::string("unexpected character '") + static_cast<char>(c) + "'");
  }

  void skipBlanksAndComments() {
    while (at_ < text_.size()) {
      if (std::isspace(static_cast<unsigned char>(text_[at_]))) {
        ++at_;
      } else if (text_[at_] == '#') {
        const size_t end = text_.find('\n', at_);
        // Stops on the newline, which the next turn skips as a blank. A '#' inside a string does
        // not get here, since quoted() goes straight to the closing quote.
        at_ = end == std::string::npos ? text_.size() : end;
      } else {
        return;
      }
    }
  }

  bool quoted() {
    // The string ends at the next '"', whatever stands before it, and may span lines. A quote
    // within the text has to be written as an entity, which is why entities are decoded after the
    // cut.
    const size_t close = text_.find('"', at_ + 1);
    if (close == std::string::npos) return failAt(at_, "string not closed: '\"' missing");
    value_ = GmlValue();
    value_.kind = GmlValue::String;
    value_.text = decodeEntities(text_.substr(at_ + 1, close - at_ - 1));
    at_ = close + 1;
    return true;
  }

  bool number() {
    const size_t start = at_;
    // Takes the whole run of characters first, so that "12abc" is refused as one bad number
    // instead of being read as 12 and a key.
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.' ||
                                  text_[at_] == '-' || text_[at_] == '+'))
      ++at_;
    value_ = GmlValue();
    value_.text = text_.substr(start, at_ - start);
    const char* begin = value_.text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it. A whole number too large for 64 bits,
    // such as 99999999999999999999, leaves ERANGE here and is read as a Real below; so is "1e5",
    // where strtoll stops at the 'e'.
    errno = 0;
    const long long integer = std::strtoll(begin, &end, 10);
    if (*end == '\0' && errno == 0) {
      value_.kind = GmlValue::Int;
      value_.integer = integer;
      value_.real = static_cast<double>(integer);
      return true;
    }
    value_.real = std::strtod(begin, &end);
    if (*end != '\0' || end == begin) return failAt(start, "'" + value_.text + "' is not a number");
    value_.kind = GmlValue::Real;
    return true;
  }

  // --- structure -----------------------------------------------------------
  GmlElement* element() {
    // Searches from the innermost list outwards. The open node or edge is the last of its vector,
    // since a new one starts only directly in the graph. Graphics, LabelGraphics and Nested frames
    // occur only below a node or edge, so pair() does not get null from here.
    for (size_t k = stack_.size(); k-- > 0;) {
      if (stack_[k].place == Place::Node) return &document_.nodes.back();
      if (stack_[k].place == Place::Edge) return &document_.edges.back();
    }
    return nullptr;
  }

  bool open(const std::string& key, size_t offset) {
    // The stack also holds the bottom frame: with 1000 lists open its size is 1001, and the next
    // list is refused.
    if (stack_.size() > MaxGmlDepth)
      return failAt(offset, "lists nested deeper than " + std::to_string(MaxGmlDepth) + " levels");
    // This reference points into stack_, so it must not be used after the push_back at the end.
    const Frame& parent = stack_.back();
    // Lists that no case below picks out stay Skipped, and so do the lists within them.
    Frame frame{Place::Skipped, ""};
    switch (parent.place) {
      case Place::Top:
        if (key == "graph") {
          if (sawGraph_) {
            warning() << error_.file << ": only the first graph of the file is read" << std::endl;
          } else {
            sawGraph_ = true;
            frame.place = Place::Graph;
          }
        }
        break;
      case Place::Graph:
        if (key == "node" || key == "edge") {
          auto& list = key == "node" ? document_.nodes : document_.edges;
          list.emplace_back();
          list.back().offset = offset;
          frame.place = key == "node" ? Place::Node : Place::Edge;
        }
        break;
      case Place::Node:
      case Place::Edge:
        if (key == "graphics")
          frame.place = Place::Graphics;
        else if (key == "LabelGraphics")
          frame.place = Place::LabelGraphics;
        else
          frame = {Place::Nested, key + "."};
        break;
      case Place::Nested:
        // Prefixes grow with depth: "style" inside "data" gives "data.style.", and a key "w" in it
        // is stored as "data.style.w".
        frame = {Place::Nested, parent.prefix + key + "."};
        break;
      default:
        break;
    }
    stack_.push_back(std::move(frame));
    return true;
  }

  static void addFirst(std::vector<GmlPair>& pairs, GmlPair pair) {
    for (const GmlPair& existing : pairs)
      if (existing.key == pair.key) return;
    pairs.push_back(std::move(pair));
  }

  void pair(const std::string& key, size_t offset) {
    const Frame& frame = stack_.back();
    switch (frame.place) {
      case Place::Top:
      case Place::Graph:
        // Pairs of the file's top level and of the graph share one list, so of a key given in both
        // places the earlier one is kept.
        addFirst(document_.graphPairs, {key, value_, offset});
        break;
      case Place::Node:
      case Place::Edge:
      case Place::Nested:
        addFirst(element()->pairs, {frame.prefix + key, value_, offset});
        break;
      case Place::Graphics:
        graphics(element()->graphics, key);
        break;
      case Place::LabelGraphics:
        if (key == "text" && !element()->hasLabelText) {
          element()->hasLabelText = true;
          element()->labelText = value_.text;
        }
        break;
      default:
        break;
    }
  }

  void graphics(GmlGraphics& g, const std::string& key) {
    // A coordinate in quotes is ignored, as is one that is not finite: "-inf" is read as a number
    // by strtod. Unlike in addFirst, a key given twice takes its last value.
    const bool number = value_.kind != GmlValue::String && std::isfinite(value_.real);
    const float v = static_cast<float>(value_.real);
    if (key == "fill")
      g.fill = value_.text;
    else if (key == "outline")
      g.outline = value_.text;
    else if (!number)
      return;
    else if (key == "x")
      g.hasX = true, g.position.x = v;
    else if (key == "y")
      g.hasY = true, g.position.y = v;
    else if (key == "z")
      g.hasZ = true, g.position.z = v;
    else if (key == "w")
      g.hasW = true, g.size.x = v;
    else if (key == "h")
      g.hasH = true, g.size.y = v;
    else if (key == "d")
      g.hasD = true, g.size.z = v;
  }

  const std::string& text_;
  GmlDocument& document_;
  ImportError& error_;
  size_t at_ = 0, tokenStart_ = 0;
  std::string word_;
  GmlValue value_;
  std::vector<Frame> stack_;
  bool sawGraph_ = false;
};

}  // namespace

// `error.file` should be set beforehand, since the warning about a second graph prints it. On
// failure `document` keeps what was read so far.
bool readGmlDocument(const std::string& text, GmlDocument& document, ImportError& error) {
  return GmlReader(text, document, error).read();
}

}  // namespace mrv
