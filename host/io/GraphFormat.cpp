/*
 * Decides which graph format a text or a file name stands for. For content, a short-lived Opening
 * moves one cursor, at_, forward over the start of the text: format() looks at the first character
 * after white space and comments and branches to the XML, JSON or keyword test. The helpers share
 * that cursor and leave it where the next test begins, so their order matters. The name test is
 * independent and works on the extension alone, and it is the only one that yields Csv.
 */
#include "io/GraphFormat.h"

#include <algorithm>
#include <cctype>

#include "io/FileBytes.h"

namespace mrv {

namespace {

// Reads the opening of a text without ever looking past what decides.
class Opening {
 public:
  // Only a reference to the text is kept, so the text must outlive the object. A text shorter than
  // three bytes simply compares unequal here.
  explicit Opening(const std::string& text) : text_(text) {
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ = 3;
  }

  GraphFormat format() {
    skipSpaceAndComments();
    if (at_ >= text_.size()) return GraphFormat::Unknown;
    if (text_[at_] == '<') return xmlFormat();
    // An opening brace settles it without a look at the keys, so broken JSON is reported by the
    // JSON reader rather than as an unknown format.
    if (text_[at_] == '{') return GraphFormat::NodeLinkJson;
    return keywordFormat();
  }

 private:
  bool startsWith(const char* prefix) const {
    // The bound is needed because compare throws when its start lies beyond the end; a start
    // exactly at the end is allowed and just does not match.
    return at_ <= text_.size() && text_.compare(at_, std::char_traits<char>::length(prefix), prefix) == 0;
  }
  // The null character stands for the end of the text, so callers can compare without a bounds
  // check of their own.
  char current() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void skipPast(const char* end) {
    // With the closing mark missing, the cursor goes to the end of the text, which makes the loops
    // that call this stop.
    const size_t found = text_.find(end, at_);
    at_ = found == std::string::npos ? text_.size() : found + std::char_traits<char>::length(end);
  }
  void skipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // DOT's and GML's comments: // and /* */ lines, and lines starting with '#'.
  void skipSpaceAndComments() {
    // Loops because white space and comments may alternate in any number.
    for (;;) {
      skipSpace();
      if (startsWith("//") || current() == '#')
        skipPast("\n");
      else if (startsWith("/*"))
        skipPast("*/");
      else
        return;
    }
  }

  // The test for "<!--" has to come before the one for "<!", which would also match a comment and
  // end it at its first '>'.
  GraphFormat xmlFormat() {
    for (;;) {
      skipSpace();
      if (startsWith("<?"))
        skipPast("?>");
      else if (startsWith("<!--"))
        skipPast("-->");
      else if (startsWith("<!"))
        skipDoctype();
      else
        break;
    }
    if (current() != '<') return GraphFormat::Unknown;
    ++at_;
    // The colon is let into the word so that a namespace prefix can be cut off: "g:graphml"
    // becomes "graphml". Case is kept, as XML names are case-sensitive.
    std::string name = word(":_-.");
    const size_t colon = name.find(':');
    if (colon != std::string::npos) name = name.substr(colon + 1);
    if (name == "graphml") return GraphFormat::GraphML;
    if (name == "gexf") return GraphFormat::Gexf;
    return GraphFormat::Unknown;
  }

  // <!DOCTYPE ...> with an internal subset in brackets.
  void skipDoctype() {
    // The depth keeps a '>' inside the internal subset, as in [<!ELEMENT a ANY>], from ending the
    // doctype early.
    int brackets = 0;
    for (++at_; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '[')
        ++brackets;
      else if (c == ']')
        --brackets;
      else if (c == '>' && brackets <= 0) {
        ++at_;
        return;
      }
    }
  }

  // Takes letters, digits, the characters in extra and bytes from 0x80 up, so UTF-8 letters stay
  // inside a word. When nothing fits, the result is empty and the cursor has not moved.
  std::string word(const char* extra = "_") {
    const size_t start = at_;
    while (at_ < text_.size()) {
      const unsigned char c = static_cast<unsigned char>(text_[at_]);
      if (!std::isalnum(c) && c < 0x80 &&
          std::char_traits<char>::find(extra, std::char_traits<char>::length(extra), c) == nullptr)
        break;
      ++at_;
    }
    return text_.substr(start, at_ - start);
  }

  static std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  GraphFormat keywordFormat() {
    // GML files may open with other key-value pairs (Creator "...",
    // Version 1) before the graph; a few are enough to tell.
    for (int pairs = 0; pairs < 16; ++pairs) {
      // For Creator "x" Version 1 graph [ the first two rounds each skip a key and its value, and
      // the third finds graph and then the bracket. The graph keyword must be among the first 16
      // words read, so at most 15 pairs may precede it.
      const std::string keyword = lower(word());
      if (keyword.empty()) return GraphFormat::Unknown;
      skipSpaceAndComments();
      if (keyword == "strict") {
        const std::string kind = lower(word());
        skipSpaceAndComments();
        return (kind == "graph" || kind == "digraph") && dotBodyFollows() ? GraphFormat::Dot
                                                                          : GraphFormat::Unknown;
      }
      // The keyword alone is not enough: a table starting "digraph,size" has no brace after the
      // word and stays Unknown.
      if (keyword == "digraph") return dotBodyFollows() ? GraphFormat::Dot : GraphFormat::Unknown;
      if (keyword == "graph") {
        if (current() == '[') return GraphFormat::Gml;
        return dotBodyFollows() ? GraphFormat::Dot : GraphFormat::Unknown;
      }
      // This also turns most tables away: in "id,label" the word id is followed by a comma, which
      // starts no GML value.
      if (!skipGmlValue()) return GraphFormat::Unknown;
      skipSpaceAndComments();
    }
    return GraphFormat::Unknown;
  }

  // An optional graph name (a word, a number or a quoted string), then '{'.
  bool dotBodyFollows() {
    if (current() == '"') {
      for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_)
        if (text_[at_] == '\\') ++at_;
      // An unclosed name (or one ending in a backslash) ends with the text.
      at_ = std::min(at_ + 1, text_.size());
    } else {
      word(".-");
    }
    skipSpaceAndComments();
    return current() == '{';
  }

  // A GML value before the graph: a number or a quoted string (a list
  // before the graph is rare enough to leave to the extension).
  bool skipGmlValue() {
    const char c = current();
    if (c == '"') {
      // The next quote ends the string, with no backslash escapes, because GML writes an inner
      // quote as a character reference.
      const size_t close = text_.find('"', at_ + 1);
      if (close == std::string::npos) return false;
      at_ = close + 1;
      return true;
    }
    if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
      // Steps over the sign or first digit, then word takes the rest: in 1.5e-3 that is ".5e-3".
      ++at_;
      word(".+-");
      return true;
    }
    return false;
  }

  const std::string& text_;
  size_t at_ = 0;
};

}  // namespace

GraphFormat graphFormatOfContent(const std::string& text) { return Opening(text).format(); }

GraphFormat graphFormatOfName(const std::string& path) {
  std::string extension = fileExtension(path);
  // Cuts the three characters of ".gz" and looks again, so "a.csv.gz" is judged as "a.csv".
  if (extension == "gz") extension = fileExtension(path.substr(0, path.size() - 3));
  if (extension == "graphml" || extension == "xml") return GraphFormat::GraphML;
  if (extension == "gexf") return GraphFormat::Gexf;
  if (extension == "gv" || extension == "dot") return GraphFormat::Dot;
  if (extension == "gml") return GraphFormat::Gml;
  if (extension == "json") return GraphFormat::NodeLinkJson;
  if (extension == "csv") return GraphFormat::Csv;
  return GraphFormat::Unknown;
}

const char* graphFormatName(GraphFormat format) {
  switch (format) {
    case GraphFormat::GraphML:
      return "GraphML";
    case GraphFormat::Gexf:
      return "GEXF";
    case GraphFormat::Dot:
      return "DOT";
    case GraphFormat::Gml:
      return "GML";
    case GraphFormat::NodeLinkJson:
      return "node-link JSON";
    case GraphFormat::Csv:
      return "CSV";
    default:
      return "unknown";
  }
}

}  // namespace mrv
