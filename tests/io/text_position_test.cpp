// Places in texts: line and column of an offset, the first byte that is not
// UTF-8, and how errors print them.
#include "io/TextPosition.h"

#include <gtest/gtest.h>

#include "io/ImportError.h"
#include "io/JsonInput.h"

namespace mrv {
namespace {

// Byte offsets are turned into places, broken UTF-8 and JSON nested too deep are located, and
// ImportError's printed form is checked. Most checks are tables: a row holds the input and the
// expected answer, and one TEST_P body compares them. Offsets count bytes from 0, while lines and
// columns count from 1 and columns count characters; npos means nothing was found. Row names
// become test names, so within a suite they must be unique and made of letters, digits or
// underscores.
struct OffsetCase {
  const char* name;
  const char* text;
  size_t offset;
  int line, column;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class OffsetPosition : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetPosition, CountsLinesAndCharacters) {
  TextPosition pos = positionOfOffset(GetParam().text, GetParam().offset);
  EXPECT_EQ(pos.line, GetParam().line);
  EXPECT_EQ(pos.column, GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(Offsets, OffsetPosition,
                         ::testing::Values(OffsetCase{"Start", "abc", 0, 1, 1},
                                           OffsetCase{"LastCharacter", "abc", 2, 1, 3},
                                           OffsetCase{"SecondLineStart", "ab\ncd", 3, 2, 1},
                                           OffsetCase{"SecondLineSecond", "ab\ncd", 4, 2, 2},
                                           OffsetCase{"TwoByteCharacter", "\xC3\xA9x", 2, 1, 2},  // é is one character
                                           OffsetCase{"ThreeByteCharacters", "\xE4\xB8\xAD\xE4\xB8\xAD!", 6, 1, 3},
                                           OffsetCase{"CrLf", "a\r\nb", 3, 2, 1},
                                           OffsetCase{"PastTheEnd", "ab", 99, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text is a C string, so a row cannot hold a zero byte: the text would end there.
struct Utf8Case {
  const char* name;
  const char* text;
  size_t expectedBad;  // npos when valid
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Check : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Check, FindsTheFirstBadByte) { EXPECT_EQ(findInvalidUtf8(GetParam().text), GetParam().expectedBad); }

// The answer is where the bad sequence starts, not where the fault shows. In "ok\xE4\xB8" the
// third byte of a character is lacking at the end, but the result is 2, the offset of E4. The
// overlong rows spell '/' in two or three bytes though one is enough, ED A0 80 would be the
// surrogate U+D800, and F4 90 80 80 would be U+110000.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Check,
    ::testing::Values(Utf8Case{"Ascii", "plain", std::string::npos},
                      Utf8Case{"TwoByteSequence", "caf\xC3\xA9", std::string::npos},
                      Utf8Case{"FourByteSequence", "\xF0\x9F\x98\x80", std::string::npos},  // U+1F600
                      Utf8Case{"Latin1Byte", "caf\xE9", 3},                                 // Latin-1 é
                      Utf8Case{"LoneContinuation", "a\x80", 1},
                      Utf8Case{"OverlongTwoBytes", "\xC0\xAF", 0},  // overlong '/'
                      Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", 0},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", 0},
                      Utf8Case{"PastLastCodePoint", "\xF4\x90\x80\x80", 0},  // past U+10FFFF
                      Utf8Case{"CutShort", "ok\xE4\xB8", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// One error gains its parts step by step, so each check builds on the fields set before it. With a
// file the position is printed as numbers after colons; once the file is cleared it is spelt out
// in words.
TEST(ImportError, PrintsOnlyThePartsThatAreKnown) {
  ImportError e;
  e.message = "bad";
  EXPECT_EQ(e.toString(), "bad");
  e.file = "f.csv";
  EXPECT_EQ(e.toString(), "f.csv: bad");
  e.line = 3;
  EXPECT_EQ(e.toString(), "f.csv:3: bad");
  e.column = 7;
  EXPECT_EQ(e.toString(), "f.csv:3:7: bad");
  e.file.clear();
  EXPECT_EQ(e.toString(), "line 3, column 7: bad");
}

// maxDepth is the deepest nesting still allowed, and expected is the byte offset of the first
// opening bracket beyond it, or npos.
struct DepthCase {
  const char* name;
  const char* text;
  size_t maxDepth;
  size_t expected;
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class JsonDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepth, FindsTheBracketPastTheLimit) {
  EXPECT_EQ(findJsonTooDeep(GetParam().text, GetParam().maxDepth), GetParam().expected);
}

// In {"a":{"b":[]}} the braces at 0 and 5 use up the limit of 2, so the '[' at offset 10 is
// reported. Brackets inside strings do not count, and an escaped quote does not end a string.
// Closers without an opener must not take the depth below zero: after "]]]]" the first '[' is
// level 1 and the second, at offset 5, is past the limit of 1.
INSTANTIATE_TEST_SUITE_P(Brackets, JsonDepth,
                         ::testing::Values(DepthCase{"AtTheLimit", "[[1]]", 2, std::string::npos},
                                           DepthCase{"OneTooDeep", "[[[1]]]", 2, 2},
                                           DepthCase{"SideBySide", "[1][2][3]", 1, std::string::npos},
                                           DepthCase{"ObjectsAndArrays", "{\"a\":{\"b\":[]}}", 2, 10},
                                           DepthCase{"InsideAString", "[\"[[[[\"]", 1, std::string::npos},
                                           DepthCase{"AfterAnEscapedQuote", "[\"\\\"[[\"]", 1, std::string::npos},
                                           DepthCase{"ClosersFirst", "]]]][[", 1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mrv
