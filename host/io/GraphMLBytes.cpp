#include "io/GraphMLBytes.h"

#include "io/TextPosition.h"
#include "io/XmlEntityCheck.h"
#include "io/XmlInput.h"

namespace mrv {

bool GraphMLBytes::check() { return checkXmlUtf8(bytes_, error_) && checkEntities(); }

bool GraphMLBytes::fail(const GraphMLPlace& place, const std::string& message) {
  GraphMLPlace at = place.tagEnd ? tagStart(place) : place;
  error_.set(at.line, at.column, message);
  return false;
}

bool GraphMLBytes::checkEntities() {
  TextPosition at;
  std::string message;
  return checkEntityReferences(bytes_, at, message) || fail({at.line, at.column}, message);
}

// The '<' that opens the tag ending at `end` (a '<' cannot stand inside
// a tag). The reader counts columns in UTF-16 units.
GraphMLPlace GraphMLBytes::tagStart(const GraphMLPlace& end) const {
  size_t offset = 0;
  for (int line = 1; line < end.line && offset < bytes_.size(); ++line) {
    size_t newline = bytes_.find('\n', offset);
    offset = newline == std::string::npos ? bytes_.size() : newline + 1;
  }
  for (int units = 1; units < end.column && offset < bytes_.size(); ++offset) {
    const unsigned char c = static_cast<unsigned char>(bytes_[offset]);
    if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
  }
  size_t open = offset == 0 ? std::string::npos : bytes_.rfind('<', offset - 1);
  if (open == std::string::npos) return end;
  TextPosition pos = positionOfOffset(bytes_, open);
  return {pos.line, pos.column, false};
}

}  // namespace mrv
