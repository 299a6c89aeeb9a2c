/*
 * Cuts DOT text into tokens one at a time, on demand, with one token of lookahead. scan() skips
 * blanks and comments, notes the offset, then chooses by the first byte which helper reads the
 * rest. next() and peek() sit on top of it and share ahead_, so a peeked token is scanned once.
 * The helpers move one cursor, at_, and an error travels up as false from fail(), which keeps the
 * message and byte offset for the caller.
 */
#include "io/DotLexer.h"

#include <cctype>

namespace mrv {

namespace {

// Bytes from 0x80 up count as letters, so UTF-8 names pass as words without being decoded. The
// parameter is unsigned because isalpha() is undefined for negative values other than EOF.
bool isWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool isWordChar(unsigned char c) { return isWordStart(c) || std::isdigit(c); }

}  // namespace

// `keyword` must be in lower case, as just the token's text is lowered. The final length test
// refuses longer words: against "node", the text "node1" passes the loop but has 5 characters, not
// 4.
bool DotToken::isKeyword(const char* keyword) const {
  if (kind != DotTokenKind::Id || quoted || html) return false;
  size_t i = 0;
  for (; keyword[i] != '\0'; ++i)
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != keyword[i]) return false;
  return i == text.size();
}

std::string DotToken::describe() const {
  switch (kind) {
    case DotTokenKind::End:
      return "the end of the file";
    case DotTokenKind::Id:
      return "'" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "'";
    case DotTokenKind::Arrow:
      return "'->'";
    case DotTokenKind::Line:
      return "'--'";
    default:
      return "'" + text + "'";
  }
}

// Keeps a reference to `text`, not a copy, so the string must outlive the lexer. A UTF-8 byte
// order mark is stepped over, yet offsets still count from the start of the text.
DotLexer::DotLexer(const std::string& text) : text_(text) {
  if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ = 3;
}

bool DotLexer::fail(size_t offset, const std::string& message) {
  error_ = message;
  errorOffset_ = offset;
  return false;
}

bool DotLexer::peek(DotToken& token) {
  if (!peeked_) {
    if (!scan(ahead_)) return false;
    peeked_ = true;
  }
  token = ahead_;
  return true;
}

bool DotLexer::next(DotToken& token) {
  if (peeked_) {
    peeked_ = false;
    // The moved-from ahead_ is not read again: the next peek() has scan() reset it first.
    token = std::move(ahead_);
    return true;
  }
  return scan(token);
}

// Stops at the first byte of a token or at the end of the text. Blanks leave atLineStart_ set, so
// an indented '#' still opens a comment line.
bool DotLexer::skipBlanksAndComments() {
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (c == '\n') {
      atLineStart_ = true;
      ++at_;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++at_;
    } else if ((c == '#' && atLineStart_) || text_.compare(at_, 2, "//") == 0) {
      // Stops on the line end, not past it, so that the next round sees it and sets atLineStart_.
      const size_t end = text_.find('\n', at_);
      at_ = end == std::string::npos ? text_.size() : end;
    } else if (text_.compare(at_, 2, "/*") == 0) {
      // The search starts past the opening pair, so its star cannot also serve as the closing one.
      const size_t end = text_.find("*/", at_ + 2);
      if (end == std::string::npos) return fail(at_, "comment '/*' not closed");
      at_ = end + 2;
    } else {
      return true;
    }
  }
  return true;
}

bool DotLexer::scan(DotToken& token) {
  // Clears a token the caller reuses: quotedString() appends to the text, and old flags would
  // linger.
  token = DotToken();
  if (!skipBlanksAndComments()) return false;
  token.offset = at_;
  // The default kind is End and at_ stays put, so further calls give End again.
  if (at_ >= text_.size()) return true;
  atLineStart_ = false;
  const unsigned char c = static_cast<unsigned char>(text_[at_]);
  const char* punctuation = "{}[];,=:";
  // Same order as `punctuation`, since k indexes both.
  static const DotTokenKind kinds[] = {
      DotTokenKind::LBrace,    DotTokenKind::RBrace, DotTokenKind::LBracket, DotTokenKind::RBracket,
      DotTokenKind::Semicolon, DotTokenKind::Comma,  DotTokenKind::Equals,   DotTokenKind::Colon};
  for (int k = 0; punctuation[k] != '\0'; ++k)
    if (c == static_cast<unsigned char>(punctuation[k])) {
      token.kind = kinds[k];
      token.text = std::string(1, static_cast<char>(c));
      ++at_;
      return true;
    }
  // Must come before the numeral test, which also takes a leading '-': "--5" is an edge operator
  // and then the number 5.
  if (text_.compare(at_, 2, "->") == 0 || text_.compare(at_, 2, "--") == 0) {
    token.kind = text_[at_ + 1] == '>' ? DotTokenKind::Arrow : DotTokenKind::Line;
    token.text = text_.substr(at_, 2);
    at_ += 2;
    return true;
  }
  if (c == '"') return quotedString(token);
  if (c == '<') return htmlString(token);
  if (isWordStart(c)) {
    word(token);
    return true;
  }
  if (std::isdigit(c) || c == '.' || c == '-') {
    numeral(token);
    // A lone '-' or '.' is no number. numeral() has moved at_ by then, so the failure below
    // reports token.offset.
    if (!token.text.empty() && token.text != "-" && token.text != ".") return true;
  }
  return fail(token.offset, std::string("unexpected character '") + static_cast<char>(c) + "'");
}

void DotLexer::word(DotToken& token) {
  const size_t start = at_;
  while (at_ < text_.size() && isWordChar(static_cast<unsigned char>(text_[at_]))) ++at_;
  token.kind = DotTokenKind::Id;
  token.text = text_.substr(start, at_ - start);
}

// [-]?(.[0-9]+ | [0-9]+(.[0-9]*)?)
void DotLexer::numeral(DotToken& token) {
  // At most one point is taken: "1.2.3" gives "1.2" and then ".3".
  const size_t start = at_;
  if (text_[at_] == '-') ++at_;
  while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
  if (at_ < text_.size() && text_[at_] == '.') {
    ++at_;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  token.kind = DotTokenKind::Id;
  token.text = text_.substr(start, at_ - start);
}

// "..." with \" for a quote and a backslash before a line end joining two
// lines; other backslashes stay for the attribute to read (\n in a label).
// Strings joined by '+' form one identifier.
bool DotLexer::quotedString(DotToken& token) {
  token.kind = DotTokenKind::Id;
  token.quoted = true;
  for (;;) {
    // The opening quote of the current piece, so that an unclosed string is reported where that
    // piece began.
    const size_t open = at_++;
    for (;;) {
      if (at_ >= text_.size()) return fail(open, "string not closed: '\"' missing");
      const char c = text_[at_++];
      if (c == '"') break;
      if (c == '\\' && at_ < text_.size() && text_[at_] == '"') {
        token.text += '"';
        ++at_;
      } else if (c == '\\' && at_ < text_.size() && (text_[at_] == '\n' || text_[at_] == '\r')) {
        at_ += text_.compare(at_, 2, "\r\n") == 0 ? 2 : 1;
      } else {
        token.text += c;
      }
    }
    // Looks ahead for '+'. Without one, the cursor and line flag go back to just behind the
    // closing quote, and the blanks are scanned again for the next token.
    const size_t after = at_;
    const bool lineStartAfter = atLineStart_;
    if (!skipBlanksAndComments()) return false;
    if (at_ < text_.size() && text_[at_] == '+') {
      ++at_;
      if (!skipBlanksAndComments()) return false;
      // Going round again appends the next piece to the same text: "ab" + "cd" gives abcd.
      if (at_ < text_.size() && text_[at_] == '"') continue;
      return fail(at_, "'+' must join two quoted strings");
    }
    at_ = after;
    atLineStart_ = lineStartAfter;
    return true;
  }
}

// <...> with balanced inner brackets; the text between the outer ones.
bool DotLexer::htmlString(DotToken& token) {
  // Just the angle brackets are counted; quotes mean nothing here. With one inner pair, depth runs
  // 1, 2, 1, 0, and the bracket that brings it to 0 is left out of the text.
  const size_t open = at_++;
  int depth = 1;
  const size_t start = at_;
  while (at_ < text_.size()) {
    const char c = text_[at_++];
    if (c == '<')
      ++depth;
    else if (c == '>' && --depth == 0) {
      token.kind = DotTokenKind::Id;
      token.html = true;
      token.text = text_.substr(start, at_ - 1 - start);
      return true;
    }
  }
  return fail(open, "HTML string not closed: '>' missing");
}

}  // namespace mrv
