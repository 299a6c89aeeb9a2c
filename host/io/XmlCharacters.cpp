/*
 * Finds the characters XML cannot hold by testing each position with forbiddenSequence(), which
 * both the check and the replacement share, so that they agree on what is forbidden. The
 * replacement copies the stretches between hits into a new string and swaps it in at the end.
 */
#include "io/XmlCharacters.h"

#include "core/Morvane.h"

namespace mrv {

namespace {

const char Replacement[] = "\xEF\xBF\xBD";

bool forbiddenControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// The length of the forbidden character starting at `at`, or 0: U+FFFE and
// U+FFFF (EF BF BE/BF) and surrogates written as UTF-8 (ED A0-BF xx).
size_t forbiddenSequence(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Tested before the length check below, so that a control character in the last two bytes is
  // still found.
  if (forbiddenControl(byte(at))) return 1;
  if (at + 2 >= text.size()) return 0;
  if (byte(at) == 0xEF && byte(at + 1) == 0xBF && (byte(at + 2) == 0xBE || byte(at + 2) == 0xBF)) return 3;
  // ED followed by 80 to 9F is an ordinary character (up to U+D7FF); only a second byte from A0 on
  // makes a surrogate.
  if (byte(at) == 0xED && byte(at + 1) >= 0xA0 && byte(at + 1) <= 0xBF && (byte(at + 2) & 0xC0) == 0x80) return 3;
  return 0;
}

}  // namespace

bool holdsCharactersXmlForbids(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size(); ++i)
    if (forbiddenSequence(utf8, i) != 0) return true;
  return false;
}

size_t replaceCharactersXmlForbids(std::string& utf8) {
  size_t count = 0;
  std::string out;
  // End of the part of `utf8` already dealt with. For "a", 01, "b", the hit at 1 appends "a" and
  // U+FFFD and sets this to 2; "b" follows after the loop.
  size_t copied = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = forbiddenSequence(utf8, i);
    if (length == 0) {
      ++i;
      continue;
    }
    if (count == 0) out.reserve(utf8.size() + 16);
    out.append(utf8, copied, i - copied).append(Replacement);
    ++count;
    i += length;
    copied = i;
  }
  // Without a hit the text is left as it was and nothing was copied.
  if (count == 0) return 0;
  out.append(utf8, copied, std::string::npos);
  utf8.swap(out);
  return count;
}

void warnOfReplacedCharacters(const std::string& file, size_t count) {
  if (count == 0) return;
  warning() << "Warning: " << file << ": " << count << (count == 1 ? " character" : " characters")
            << " that XML cannot hold " << (count == 1 ? "was" : "were") << " written as U+FFFD." << std::endl;
}

}  // namespace mrv
