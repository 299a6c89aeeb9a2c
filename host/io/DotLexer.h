// The tokens of the DOT language: identifiers (plain words, numerals,
// double-quoted strings joined by '+', HTML strings <...>), braces,
// brackets, ';', ',', '=', ':' and the edge operators. Comments (//, /* */
// and lines starting with '#') are skipped.
#pragma once

#include <cstddef>
#include <string>

namespace mrv {

enum class DotTokenKind {
  End,
  Id,
  LBrace,
  RBrace,
  LBracket,
  RBracket,
  Semicolon,
  Comma,
  Equals,
  Colon,
  Arrow,
  Line
};

struct DotToken {
  DotTokenKind kind = DotTokenKind::End;
  std::string text;  // an identifier's text: quotes removed, \" and line continuations undone
  bool quoted = false, html = false;
  size_t offset = 0;  // of the token's first byte

  // An unquoted identifier equal to `keyword`, case ignored as DOT does.
  bool isKeyword(const char* keyword) const;
  // How a message shows the token: "'{'", "the end of the file", "'name'".
  std::string describe() const;
};

class DotLexer {
 public:
  explicit DotLexer(const std::string& text);

  // The next token; false with `error` and `errorOffset` on an unterminated
  // string or comment or a character DOT has no use for.
  bool next(DotToken& token);
  // The token next() would give, without taking it.
  bool peek(DotToken& token);

  const std::string& error() const { return error_; }
  size_t errorOffset() const { return errorOffset_; }

 private:
  bool scan(DotToken& token);
  bool skipBlanksAndComments();
  bool quotedString(DotToken& token);
  bool htmlString(DotToken& token);
  void word(DotToken& token);
  void numeral(DotToken& token);
  bool fail(size_t offset, const std::string& message);

  const std::string& text_;
  size_t at_ = 0;
  bool atLineStart_ = true;
  bool peeked_ = false;
  DotToken ahead_;
  std::string error_;
  size_t errorOffset_ = 0;
};

}  // namespace mrv
