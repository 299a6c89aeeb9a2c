/*
 * Checks the bytes of an XML file before they are read as UTF-8, and finds where a tag starts from
 * the place where it ends. Both work on the raw bytes and report lines and columns through
 * positionOfOffset(), so columns count characters.
 */
#include "io/XmlInput.h"

#include <cctype>

#include "io/TextPosition.h"

namespace mrv {

namespace {

std::string lowerCase(std::string text) {
  // The cast matters: std::tolower() is undefined for a negative char other than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The encoding named by the XML declaration, lower-case, or "".
std::string declaredEncoding(const std::string& bytes, size_t start) {
  if (bytes.compare(start, 5, "<?xml") != 0) return "";
  const size_t end = bytes.find("?>", start);
  const size_t at = bytes.find("encoding", start);
  // A match past "?>" belongs to the document's content, not to the declaration.
  if (end == std::string::npos || at == std::string::npos || at > end) return "";
  const size_t quote = bytes.find_first_of("\"'", at);
  if (quote == std::string::npos || quote > end) return "";
  // The value ends at the same kind of quote that opened it.
  const size_t close = bytes.find(bytes[quote], quote + 1);
  if (close == std::string::npos || close > end) return "";
  return lowerCase(bytes.substr(quote + 1, close - quote - 1));
}

}  // namespace

bool checkXmlUtf8(const std::string& b, ImportError& error) {
  // A UTF-16 byte order mark: the bytes are not UTF-8, so the check does not apply.
  if (b.size() >= 2 && ((b[0] == '\xFE' && b[1] == '\xFF') || (b[0] == '\xFF' && b[1] == '\xFE')))
    return true;
  const size_t start = b.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  const std::string encoding = declaredEncoding(b, start);
  // A file declared in another encoding, such as "iso-8859-1", passes unchecked. ASCII is a subset
  // of UTF-8 and is checked with it.
  if (!encoding.empty() && encoding != "utf-8" && encoding != "utf8" && encoding != "us-ascii") return true;
  const size_t bad = findInvalidUtf8(b, start);
  if (bad == std::string::npos) return true;
  const TextPosition pos = positionOfOffset(b, bad);
  error.set(pos.line, pos.column, "invalid UTF-8 byte in a file read as UTF-8");
  return false;
}

void xmlTagStart(const std::string& bytes, const XmlPlace& end, int& line, int& column) {
  size_t offset = 0;
  for (int l = 1; l < end.line && offset < bytes.size(); ++l) {
    const size_t newline = bytes.find('\n', offset);
    offset = newline == std::string::npos ? bytes.size() : newline + 1;
  }
  // end.column counts UTF-16 units, in which a four-byte UTF-8 character takes two: "a" and one
  // such character make 3.
  for (int units = 0; units < end.column && offset < bytes.size(); ++offset) {
    const unsigned char c = static_cast<unsigned char>(bytes[offset]);
    if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
  }
  // A '<' cannot stand inside a tag: the last one before its end opens it.
  const size_t open = offset == 0 ? std::string::npos : bytes.rfind('<', offset - 1);
  // With no '<' before it, the end itself is the place reported.
  const TextPosition pos = positionOfOffset(bytes, open == std::string::npos ? offset : open);
  line = pos.line;
  column = pos.column;
}

}  // namespace mrv
