/*
 * Turns character references inside a text into UTF-8 bytes. decodeEntities copies the text and
 * hands each '&' to decodeEntityAt, which appends what it found and returns the index where
 * copying goes on. Named and numeric references both end in appendUtf8, while an unrecognized one
 * stays as written because its '&' alone is consumed.
 */
#include "io/CharacterEntities.h"

#include <cstdlib>

namespace mrv {

void appendUtf8(std::string& out, unsigned long code) {
  // A number too large for strtoul comes back as its maximum, so it is replaced here as well.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // For example 0x20AC gives the bytes E2 82 AC.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

size_t decodeEntityAt(const std::string& text, size_t at, std::string& out) {
  const size_t semicolon = text.find(';', at);
  // Allows nine characters between '&' and ';', enough for "#x10FFFF", which has eight.
  if (semicolon == std::string::npos || semicolon - at > 10) {
    out += '&';
    return at + 1;
  }
  const std::string name = text.substr(at + 1, semicolon - at - 1);
  static const struct {
    const char* name;
    unsigned long code;
  } named[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  for (const auto& n : named)
    if (name == n.name) {
      appendUtf8(out, n.code);
      return semicolon + 1;
    }
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits = name.substr(hex ? 2 : 1);
    char* end = nullptr;
    const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    // strtoul takes a sign and stops silently at a foreign character, hence both tests: "&#12a;"
    // stays as written.
    if (!digits.empty() && digits[0] != '-' && digits[0] != '+' && end == digits.c_str() + digits.size()) {
      appendUtf8(out, code);
      return semicolon + 1;
    }
  }
  out += '&';
  return at + 1;
}

std::string decodeEntities(const std::string& text) {
  if (text.find('&') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      i = decodeEntityAt(text, i, out);
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace mrv
