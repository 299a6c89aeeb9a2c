// Line and column of a byte offset in a text, for error messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mrv {

struct TextPosition {
  int line = 1;    // 1-based
  int column = 1;  // 1-based, counting UTF-8 characters, not bytes
};

// Position of the character that starts at byte `offset` (clamped to the
// text's end). Linear in `offset`: meant for errors, not for every token.
TextPosition positionOfOffset(std::string_view text, size_t offset);

// Offset of the first byte that does not belong to a well-formed UTF-8
// sequence (overlong forms, surrogates and values past U+10FFFF included),
// or std::string::npos when the whole text is valid.
size_t findInvalidUtf8(std::string_view text, size_t from = 0);
// Length of the well-formed UTF-8 sequence starting at byte `i`, or 0.
size_t utf8SequenceLength(std::string_view text, size_t i);

}  // namespace mrv
