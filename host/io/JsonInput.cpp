/*
 * Checks a JSON text for invalid UTF-8 and excessive nesting, then parses it with nlohmann's
 * parser. The depth check is a plain scan that needs no recursion. The parser reads through an
 * iterator that records its progress in a variable of parseJsonDocument(), which serves both the
 * observer's offsets and the place of errors that carry no position.
 */
#include "io/JsonInput.h"

#include <cstring>
#include <iterator>

#include "io/TextPosition.h"

namespace mrv {

// Brackets are counted without matching their kinds, which is left to the parser. With maxDepth 2,
// "[[[" returns 2, the offset of the third bracket.
size_t findJsonTooDeep(const std::string& text, size_t maxDepth) {
  size_t depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // A stray closing bracket at depth 0 is ignored, since the unsigned depth would wrap.
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string::npos;
}

namespace {

// An input iterator that publishes how far the parser has read, so that a
// parse callback can tell where it is in the text.
class TrackingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // Copies share the `readUpTo` pointer, so progress made by the parser's own copy still reaches
  // the caller's variable.
  TrackingIterator(const char* at, const char** readUpTo) : at_(at), readUpTo_(readUpTo) {}
  reference operator*() const { return *at_; }
  TrackingIterator& operator++() {
    *readUpTo_ = ++at_;
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackingIterator& other) const { return at_ == other.at_; }
  bool operator!=(const TrackingIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  const char** readUpTo_;
};

// nlohmann's messages start with "[json.exception.parse_error.101] parse
// error at line 1, column 2: "; the place is reported on its own.
std::string parseErrorReason(const std::string& what) {
  const std::string marker = ", column ";
  size_t at = what.find(marker);
  if (at != std::string::npos) {
    size_t colon = what.find(": ", at);
    if (colon != std::string::npos) return what.substr(colon + 2);
  }
  // Messages without a place lose only their bracketed prefix: "[json.exception.out_of_range.406]
  // number overflow" becomes "number overflow".
  size_t bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

void setErrorAt(ImportError& error, const std::string& text, size_t offset, const std::string& message) {
  TextPosition pos = positionOfOffset(text, offset);
  error.set(pos.line, pos.column, message);
}

}  // namespace

bool parseJsonDocument(const std::string& text, nlohmann::ordered_json& document, ImportError& error,
                       const JsonParseObserver& observer) {
  using json = nlohmann::ordered_json;
  size_t bad = findInvalidUtf8(text);
  if (bad != std::string::npos) {
    setErrorAt(error, text, bad, "invalid UTF-8 byte");
    return false;
  }
  size_t deep = findJsonTooDeep(text);
  if (deep != std::string::npos) {
    setErrorAt(error, text, deep,
               "arrays and objects nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
    return false;
  }
  const char* begin = text.data();
  const char* readUpTo = begin;
  json::parser_callback_t callback = nullptr;
  if (observer) {
    // Returning true keeps every parsed value in the document; the observer can watch but not
    // filter.
    callback = [&](int depth, json::parse_event_t event, json& parsed) {
      observer(depth, event, parsed, static_cast<size_t>(readUpTo - begin));
      return true;
    };
  }
  try {
    document = json::parse(TrackingIterator(begin, &readUpTo), TrackingIterator(begin + text.size(), &readUpTo),
                           callback);
  } catch (const json::parse_error& e) {
    // The parser counts bytes from 1, so byte 1 is offset 0. This handler must precede the one for
    // json::exception, the base class.
    size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    setErrorAt(error, text, offset, parseErrorReason(e.what()));
    return false;
  } catch (const json::exception& e) {
    // A number too large for a double; the parser has read one character past it.
    size_t start = static_cast<size_t>(readUpTo - begin);
    // Steps off the character after the number, then back to its first one: for "[1e999]" the
    // reader stands at 7, start becomes 6, and the walk ends at 1.
    if (start > 0) --start;
    while (start > 0 && std::strchr("0123456789+-.eE", text[start - 1]) != nullptr) --start;
    setErrorAt(error, text, start, parseErrorReason(e.what()));
    return false;
  }
  return true;
}

}  // namespace mrv
