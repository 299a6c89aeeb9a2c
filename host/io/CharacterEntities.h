// Character references as XML and HTML write them, which GML strings and
// DOT's HTML labels use for the characters they cannot hold.
#pragma once

#include <string>

namespace mrv {

// Appends code point `code` as UTF-8 (U+FFFD for a value that is none).
void appendUtf8(std::string& out, unsigned long code);

// Decodes the reference starting at text[at] ('&'): &amp; &lt; &gt; &quot;
// &apos; &nbsp; &#NNN; &#xHH;. Appends it and returns the index after it;
// appends '&' and returns at + 1 when there is none.
size_t decodeEntityAt(const std::string& text, size_t at, std::string& out);

// `text` with every reference decoded.
std::string decodeEntities(const std::string& text);

}  // namespace mrv
