// Characters that XML 1.0 cannot carry at all, not even as a reference: the
// control characters other than tab, line feed and carriage return, U+FFFE,
// U+FFFF and unpaired surrogates. A writer replaces them so that its file
// stays well-formed, and says so.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mrv {

// Replaces each such character of the UTF-8 text by U+FFFD; the count of
// characters replaced. Bytes that are no UTF-8 at all are left to the
// reader's own replacement.
size_t replaceCharactersXmlForbids(std::string& utf8);

// Whether the UTF-8 text holds any, without copying it.
bool holdsCharactersXmlForbids(std::string_view utf8);

// The one warning a writer prints when it replaced any: "FILE: N characters
// that XML cannot hold were written as U+FFFD". Nothing when `count` is 0.
void warnOfReplacedCharacters(const std::string& file, size_t count);

}  // namespace mrv
