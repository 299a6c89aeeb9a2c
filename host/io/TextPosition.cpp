/*
 * Turns byte offsets into line and column, and finds malformed UTF-8 by stepping through a text
 * one whole sequence at a time.
 */
#include "io/TextPosition.h"

namespace mrv {

TextPosition positionOfOffset(std::string_view text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  TextPosition pos;
  for (size_t i = 0; i < offset; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++pos.line;
      pos.column = 1;
    } else if ((c & 0xC0) != 0x80) {  // continuation bytes belong to the previous character
      // Only a character's first byte counts: in "é=", offset 2 passes two bytes but gives column
      // 2.
      ++pos.column;
    }
  }
  return pos;
}

size_t utf8SequenceLength(std::string_view text, size_t i) {
  // Read without a bounds check: the caller keeps `i` below text.size(), as the loop in
  // findInvalidUtf8() does.
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;   // overlong
    if (c == 0xED) high = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;   // overlong
    if (c == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // Has to come before the reads below; a sequence cut off by the end of the text counts as
  // malformed.
  if (i + length > text.size()) return 0;
  const unsigned char second = static_cast<unsigned char>(text[i + 1]);
  if (second < low || second > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  return length;
}

size_t findInvalidUtf8(std::string_view text, size_t from) {
  size_t i = from;
  while (i < text.size()) {
    size_t length = utf8SequenceLength(text, i);
    if (length == 0) return i;
    // The length is at least 1 here, so the loop always ends.
    i += length;
  }
  return std::string::npos;
}

}  // namespace mrv
