// Value texts: the text of every value type, reading it back, and refusing
// what is not a value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Graph.h"
#include "core/Properties.h"
#include "core/ValueText.h"

namespace mrv {
namespace {

// Checks the text form of values through ValueText<T>: toString must give the expected text,
// fromString must read it back, and a text that does not fit the type must be refused with the
// target left alone. readBack serves the accepting tests and refuses the rejecting ones, both
// taking the value type as a template argument. Finite doubles are also tested for being as short
// as they can be. The last test goes through graph properties, whose string setters and getters
// have to agree with the same texts.
template <typename T>
T readBack(const std::string& text) {
  // Starts from a defined value, because EXPECT_TRUE does not stop the test and a failed read
  // still returns it.
  T value{};
  EXPECT_TRUE(ValueText<T>::fromString(text, value)) << text;
  return value;
}

// Compares bytes because == calls -0.0 and 0.0 equal, which would let a lost sign pass.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Skips the sign, the point and leading zeros and stops at the exponent, so 0.1 and 1e-300 count
// 1, 19.99 counts 4 and -0 counts 0.
int significantDigits(const std::string& text) {
  int digits = 0;
  bool leading = true;
  for (char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (c == '0' && leading) continue;
    leading = false;
    ++digits;
  }
  return digits;
}

struct DoubleCase {
  const char* name;
  double value;
  const char* text;  // the shortest form, or null where only the round trip is checked
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.name; }

class DoubleText : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleText, IsTheShortestTextThatReadsBackTheSame) {
  const DoubleCase& c = GetParam();
  std::string text = ValueText<double>::toString(c.value);
  if (c.text != nullptr) {
    EXPECT_EQ(text, c.text);
  }
  EXPECT_TRUE(sameBits(readBack<double>(text), c.value)) << text;
  // One significant digit fewer no longer reads back the same.
  int digits = significantDigits(text);
  // A single digit cannot be cut: %g takes precision 0 as 1, so 0.1 would come out as 0.1 again
  // and fail the check below.
  if (digits > 1) {
    char shorter[512];
    // For 19.99 the precision is 3 and the result is 20, which is a different double.
    std::snprintf(shorter, sizeof shorter, "%.*g", digits - 1, c.value);
    EXPECT_NE(std::strtod(shorter, nullptr), c.value) << text << " is not the shortest form";
  }
}

// BigInteger is 2 to the power 53 plus 1, which a double cannot hold; the literal becomes
// 9007199254740992, and that is the value that has to survive.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleText,
    ::testing::Values(DoubleCase{"OneTenth", 0.1, "0.1"}, DoubleCase{"Integral", 3.0, "3"},
                      DoubleCase{"Tiny", 1e-300, "1e-300"}, DoubleCase{"Huge", 1e30, "1e+30"},
                      DoubleCase{"Third", 1.0 / 3.0, nullptr}, DoubleCase{"TwoThirds", -2.0 / 3.0, nullptr},
                      DoubleCase{"NegativeZero", -0.0, "-0"}, DoubleCase{"Max", std::numeric_limits<double>::max(), nullptr},
                      DoubleCase{"Denormal", std::numeric_limits<double>::denorm_min(), nullptr},
                      DoubleCase{"BigInteger", 9007199254740993.0, nullptr}, DoubleCase{"Price", 19.99, "19.99"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DoubleText, NotANumberAndInfinityReadBack) {
  // NaN is unequal to itself, so EXPECT_EQ would fail here even on a correct read.
  EXPECT_TRUE(std::isnan(readBack<double>(ValueText<double>::toString(std::nan("")))));
  EXPECT_EQ(readBack<double>(ValueText<double>::toString(HUGE_VAL)), HUGE_VAL);
  EXPECT_EQ(readBack<double>(ValueText<double>::toString(-HUGE_VAL)), -HUGE_VAL);
}

TEST(IntegerText, IsPlainAndCoversTheWholeRange) {
  for (int v : {0, 7, -42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    std::string text = ValueText<int>::toString(v);
    EXPECT_EQ(text, std::to_string(v));
    EXPECT_EQ(readBack<int>(text), v);
  }
}

// Texts each type must refuse, leaving the value as it was.
struct RefusalCase {
  const char* name;
  const char* type;
  const char* text;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusedText : public ::testing::TestWithParam<RefusalCase> {};

// Starts the target at the sentinel and asks for both a false result and an unchanged target, so a
// reader that overwrites the target and then fails is caught too.
template <typename T>
bool refuses(const std::string& text, const T& sentinel) {
  T value = sentinel;
  bool read = ValueText<T>::fromString(text, value);
  return !read && value == sentinel;
}

TEST_P(RefusedText, LeavesTheValueUntouched) {
  const RefusalCase& c = GetParam();
  // As a std::string, so the comparisons below look at the characters and not at pointers; a new
  // type name in the cases needs its own branch here.
  const std::string type = c.type;
  if (type == "double") {
    EXPECT_TRUE(refuses<double>(c.text, 5.5));
  }
  if (type == "int") {
    EXPECT_TRUE(refuses<int>(c.text, 5));
  }
  if (type == "bool") {
    EXPECT_TRUE(refuses<bool>(c.text, true));
  }
  if (type == "color") {
    EXPECT_TRUE(refuses<Color>(c.text, Color(1, 2, 3, 4)));
  }
  if (type == "coord") {
    EXPECT_TRUE(refuses<Vec3f>(c.text, Vec3f(1, 2, 3)));
  }
  if (type == "vector<double>") {
    EXPECT_TRUE(refuses<std::vector<double>>(c.text, {1.0}));
  }
  if (type == "vector<coord>") {
    EXPECT_TRUE(refuses<std::vector<Vec3f>>(c.text, {Vec3f(1, 1, 1)}));
  }
  if (type == "vector<string>") {
    EXPECT_TRUE(refuses<std::vector<std::string>>(c.text, {"x"}));
  }
}

// 2147483648 is one above the largest int and 1e400 is beyond the largest double, about 1.8e308.
// In ((1,2,3),(4,5) the missing piece is the outer parenthesis, since (4,5) is a complete coord by
// itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedText,
    ::testing::Values(RefusalCase{"DoubleEmpty", "double", ""}, RefusalCase{"DoubleWord", "double", "abc"},
                      RefusalCase{"DoubleTrailingLetter", "double", "1.5x"},
                      RefusalCase{"DoubleOverflow", "double", "1e400"}, RefusalCase{"DoubleTwoSigns", "double", "+-1"},
                      RefusalCase{"IntOverflow", "int", "2147483648"}, RefusalCase{"IntFraction", "int", "3.5"},
                      RefusalCase{"IntTrailingLetters", "int", "12abc"}, RefusalCase{"IntEmpty", "int", ""},
                      RefusalCase{"BoolWord", "bool", "yes"}, RefusalCase{"BoolEmpty", "bool", ""},
                      RefusalCase{"ColorChannelOver255", "color", "(256,0,0,0)"},
                      RefusalCase{"ColorTwoChannels", "color", "(1,2)"},
                      RefusalCase{"ColorWithoutParentheses", "color", "1,2,3"},
                      RefusalCase{"ColorFiveChannels", "color", "(1,2,3,4,5)"},
                      RefusalCase{"CoordOneComponent", "coord", "(1)"}, RefusalCase{"CoordUnclosed", "coord", "(1,2,3"},
                      RefusalCase{"CoordLetters", "coord", "(a,b,c)"},
                      RefusalCase{"DoubleVectorLetter", "vector<double>", "(1,x)"},
                      RefusalCase{"DoubleVectorWithoutParentheses", "vector<double>", "1,2"},
                      RefusalCase{"CoordVectorShortCoord", "vector<coord>", "((1,2,3),(4,5)"},
                      RefusalCase{"CoordVectorNumberForCoord", "vector<coord>", "((1,2,3),7)"},
                      RefusalCase{"StringVectorOpenQuote", "vector<string>", "(\"open)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BooleanText, IsTrueOrFalse) {
  EXPECT_EQ(ValueText<bool>::toString(true), "true");
  EXPECT_EQ(ValueText<bool>::toString(false), "false");
  EXPECT_TRUE(readBack<bool>("true"));
  EXPECT_FALSE(readBack<bool>("false"));
}

TEST(ColorText, IsFourChannelsInParentheses) {
  EXPECT_EQ(ValueText<Color>::toString(Color(255, 0, 10, 125)), "(255,0,10,125)");
  EXPECT_EQ(readBack<Color>("(255,0,10,125)"), Color(255, 0, 10, 125));
  EXPECT_EQ(readBack<Color>(" ( 1 , 2 , 3 ) "), Color(1, 2, 3, 255)) << "alpha defaults to opaque";
}

TEST(CoordText, IsThreeShortestFloats) {
  EXPECT_EQ(ValueText<Vec3f>::toString(Vec3f(1, 2.5f, -3)), "(1,2.5,-3)");
  // The shortest text is taken for a float: 0.1f widened to double would need 0.10000000149011612.
  EXPECT_EQ(ValueText<Vec3f>::toString(Vec3f(0.1f, 0, 0)), "(0.1,0,0)");
  EXPECT_EQ(readBack<Vec3f>("(1,2.5,-3)"), Vec3f(1, 2.5f, -3));
  EXPECT_EQ(readBack<Vec3f>("(4,5)"), Vec3f(4, 5, 0));
}

TEST(ListText, NestsTheElementTexts) {
  std::vector<Vec3f> bends{Vec3f(1, 2, 3), Vec3f(4, 5, 6)};
  EXPECT_EQ(ValueText<std::vector<Vec3f>>::toString(bends), "((1,2,3),(4,5,6))");
  EXPECT_EQ(readBack<std::vector<Vec3f>>("((1,2,3), (4,5,6))"), bends);
  EXPECT_EQ(ValueText<std::vector<double>>::toString({0.5, 1e30}), "(0.5,1e+30)");
  // The extra parentheses around the expected vector keep the preprocessor from splitting the
  // macro argument at the comma inside the braces.
  EXPECT_EQ(readBack<std::vector<double>>("(0.5,1e+30)"), (std::vector<double>{0.5, 1e30}));
  EXPECT_EQ(ValueText<std::vector<int>>::toString({}), "()");
  EXPECT_TRUE(readBack<std::vector<int>>("()").empty());
  EXPECT_EQ(readBack<std::vector<int>>("(1,-2,3)"), (std::vector<int>{1, -2, 3}));
}

TEST(StringText, IsTheTextItselfAndListsQuoteTheirElements) {
  // Looks like a list and holds quotes, to show that a lone string is neither parsed nor escaped.
  const std::string odd = "(not, a \"list\")";
  EXPECT_EQ(ValueText<std::string>::toString(odd), odd);
  EXPECT_EQ(readBack<std::string>(odd), odd);
  std::vector<std::string> words{"a", "b \"quoted\"", "c,d", "back\\slash", ""};
  std::string text = ValueText<std::vector<std::string>>::toString(words);
  // Inside a list, quotes and backslashes gain a backslash, the comma in c,d is protected by the
  // quotes, and the empty string still shows up as a pair of quotes.
  EXPECT_EQ(text, "(\"a\",\"b \\\"quoted\\\"\",\"c,d\",\"back\\\\slash\",\"\")");
  EXPECT_EQ(readBack<std::vector<std::string>>(text), words);
  EXPECT_EQ(readBack<std::vector<std::string>>("(\"x\", \"y\")"), (std::vector<std::string>{"x", "y"}));
}

TEST(PropertyText, PropertiesReadAndWriteTheirValueTexts) {
  std::unique_ptr<Graph> g(newGraph());
  node n = g->addNode();
  edge e = g->addEdge(n, n);
  auto* weight = g->getLocalProperty<DoubleProperty>("weight");
  EXPECT_TRUE(weight->setNodeStringValue(n, "0.1"));
  EXPECT_EQ(weight->getNodeValue(n), 0.1);
  EXPECT_EQ(weight->getNodeStringValue(n), "0.1");
  EXPECT_FALSE(weight->setNodeStringValue(n, "heavy"));
  EXPECT_EQ(weight->getNodeValue(n), 0.1);
  auto* layout = g->getLocalProperty<LayoutProperty>("viewLayout");
  // An edge's layout value is a list of coords while a node's is a single coord, hence the nested
  // parentheses here and the plain triple below.
  EXPECT_TRUE(layout->setEdgeStringValue(e, "((1,1,0),(2,2,0))"));
  EXPECT_EQ(layout->getEdgeStringValue(e), "((1,1,0),(2,2,0))");
  EXPECT_TRUE(layout->setAllNodeStringValue("(1,2,3)"));
  EXPECT_EQ(layout->getNodeDefaultStringValue(), "(1,2,3)");
  auto* color = g->getLocalProperty<ColorProperty>("viewColor");
  // Read first so that the refused text can be checked against whatever default the property has.
  const std::string before = color->getEdgeDefaultStringValue();
  EXPECT_FALSE(color->setAllEdgeStringValue("red"));
  EXPECT_EQ(color->getEdgeDefaultStringValue(), before);
}

}  // namespace
}  // namespace mrv
