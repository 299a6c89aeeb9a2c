// Colours as files write them: hex, X11 names, DOT's HSV triples and lists.
#include "io/ColorText.h"

#include <gtest/gtest.h>

#include "core/ValueText.h"

namespace mrv {
namespace {

// Parses colour texts with parseColorText and compares the result as value text. Each case pairs a
// text with the expected "(r,g,b,a)" or, for a text that must be refused, with an empty string.
// The one parameterised test branches on that.
struct ColorCase {
  const char* name;
  const char* text;
  const char* expected;  // value text, or "" when the text is no colour
};

// Shows the case's name in failure reports instead of its pointers.
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

class ColorTextCase : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorTextCase, ReadsAsExpected) {
  const ColorCase& c = GetParam();
  // No case expects (1,2,3,4), so a parser that returns true without setting the colour is
  // noticed.
  Color color(1, 2, 3, 4);
  const bool ok = parseColorText(c.text, color);
  if (*c.expected == '\0') {
    EXPECT_FALSE(ok) << ValueText<Color>::toString(color);
  } else {
    ASSERT_TRUE(ok);
    EXPECT_EQ(ValueText<Color>::toString(color), c.expected);
  }
}

// "#0f8" doubles its digits to 00, ff and 88, which gives 0, 255 and 136. A grey level is a
// percentage: 40 gives 0.40 * 255 = 102, and 101 is out of range. HSV parts run from 0 to 1, and
// halves round up: 0.5 * 255 = 127.5 becomes 128. From a list the first colour counts, with its
// weight dropped.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorTextCase,
    ::testing::Values(
        ColorCase{"Hex6", "#FFCC00", "(255,204,0,255)"}, ColorCase{"Hex8", "#ff000080", "(255,0,0,128)"},
        ColorCase{"Hex3", "#0f8", "(0,255,136,255)"}, ColorCase{"HexBadDigit", "#12345g", ""},
        ColorCase{"HexBadLength", "#12345", ""},
        // X11, where it differs from the web's names
        ColorCase{"X11Green", "green", "(0,255,0,255)"}, ColorCase{"X11Gray", "Gray", "(190,190,190,255)"},
        ColorCase{"X11Maroon", "maroon", "(176,48,96,255)"},
        ColorCase{"BlanksAndCase", " Light Grey ", "(211,211,211,255)"},
        ColorCase{"WebOnly", "teal", "(0,128,128,255)"},
        ColorCase{"GreyLevel", "gray40", "(102,102,102,255)"},
        ColorCase{"GreyLevelBounds", "grey100", "(255,255,255,255)"},
        ColorCase{"GreyLevelTooHigh", "grey101", ""}, ColorCase{"Shade", "red3", "(205,0,0,255)"},
        ColorCase{"Scheme", "/x11/navy", "(0,0,128,255)"},
        ColorCase{"Transparent", "transparent", "(255,255,255,0)"},
        ColorCase{"HsvCommas", "0.0,1.0,1.0", "(255,0,0,255)"},
        ColorCase{"HsvBlanks", ".333 1 .5", "(0,128,0,255)"},
        ColorCase{"HsvAlpha", "0.5 1 1 0.5", "(0,255,255,128)"}, ColorCase{"HsvOutOfRange", "1.5 1 1", ""},
        ColorCase{"List", "red:blue", "(255,0,0,255)"},
        ColorCase{"WeightedList", "blue;0.3:red", "(0,0,255,255)"}, ColorCase{"Unknown", "reddish", ""},
        ColorCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mrv
