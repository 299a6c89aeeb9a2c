// DataSet as JSON: every value type both ways, the view state document,
// documents that do not fit.
#include "io/DataSetJson.h"

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "core/Morvane.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

// The value sits behind a std::function, so cases of unrelated C++ types fit into one parameter
// table.
struct ValueCase {
  const char* name;
  std::function<void(DataSet&)> store;  // stores the value under "v"
  const char* json;                     // how "v" is written, on one line
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class DataSetJsonValue : public ::testing::TestWithParam<ValueCase> {};

// An indent of -1 selects the form on one line without spaces. The expected text is the case's
// json wrapped as the single member "v", so -42 becomes {"v":-42}.
TEST_P(DataSetJsonValue, IsWrittenAsDocumented) {
  DataSet data;
  GetParam().store(data);
  EXPECT_EQ(dataSetToJson(data, -1), std::string("{\"v\":") + GetParam().json + "}");
}

// Goes through the default layout instead of the compact one. The type name is checked apart from
// the value, so a float that came back as a double is reported as such.
TEST_P(DataSetJsonValue, ReadsBackAsTheSameTypeAndValue) {
  DataSet data;
  GetParam().store(data);
  DataSet back;
  std::string error;
  ASSERT_TRUE(dataSetFromJson(dataSetToJson(data), back, error)) << error;
  EXPECT_EQ(back.getTypeName("v"), data.getTypeName("v"));
  EXPECT_TRUE(back == data) << dataSetToJson(back);
}

// T comes from the argument and decides the type stored: 1u is an unsigned int, 3.0 a double. Text
// has to be passed as std::string, because a bare literal would make T a const char*. The lambda
// keeps its own copy, so the case does not depend on the argument's lifetime.
template <typename T>
std::function<void(DataSet&)> storing(T value) {
  return [value](DataSet& d) { d.set("v", value); };
}

// Types that a JSON literal can express are written bare; the others are wrapped in an object with
// "@type" and "value". 3.0 keeps its ".0" because a bare 3 would read back as an int. The float
// 0.1f is written as 0.1, without the extra digits it would show as a double. JSON has no number
// for infinity, so it becomes the text "inf" under the type double.
INSTANTIATE_TEST_SUITE_P(
    Types, DataSetJsonValue,
    ::testing::Values(
        ValueCase{"bool", storing(true), "true"}, ValueCase{"int", storing(-42), "-42"},
        ValueCase{"double", storing(0.1), "0.1"}, ValueCase{"integralDouble", storing(3.0), "3.0"},
        ValueCase{"hugeDouble", storing(1e30), "1e+30"},
        ValueCase{"string", storing(std::string("a \"quoted\" é")), "\"a \\\"quoted\\\" é\""},
        ValueCase{"unsignedInt", storing(1u), "{\"@type\":\"unsigned int\",\"value\":1}"},
        ValueCase{"long", storing(-5000000000L), "{\"@type\":\"long\",\"value\":-5000000000}"},
        ValueCase{"unsignedLong", storing(18446744073709551615UL),
                  "{\"@type\":\"unsigned long\",\"value\":18446744073709551615}"},
        ValueCase{"float", storing(0.1f), "{\"@type\":\"float\",\"value\":0.1}"},
        ValueCase{"color", storing(Color(255, 0, 0, 125)), "{\"@type\":\"color\",\"value\":[255,0,0,125]}"},
        ValueCase{"coord", storing(Vec3f(1.5f, -2, 0.1f)), "{\"@type\":\"coord\",\"value\":[1.5,-2.0,0.1]}"},
        ValueCase{"stringVector", storing(std::vector<std::string>{"a", "b c"}),
                  "{\"@type\":\"vector<string>\",\"value\":[\"a\",\"b c\"]}"},
        ValueCase{"doubleVector", storing(std::vector<double>{0.5, 2}),
                  "{\"@type\":\"vector<double>\",\"value\":[0.5,2.0]}"},
        ValueCase{"intVector", storing(std::vector<int>{1, -2}), "{\"@type\":\"vector<int>\",\"value\":[1,-2]}"},
        ValueCase{"dataSet",
                  [](DataSet& d) {
                    // A nested set without a "@type" key needs no wrapper, since a plain object
                    // already reads as a DataSet.
                    DataSet inner;
                    inner.set("x", 1);
                    d.set("v", inner);
                  },
                  "{\"x\":1}"},
        ValueCase{"dataSetWithTypeKey",
                  [](DataSet& d) {
                    // Written bare, this set would look like a typed value of type "mine". The
                    // outer "DataSet" wrapper marks the inner object as data, so its own "@type"
                    // survives as an ordinary key.
                    DataSet inner;
                    inner.set("@type", std::string("mine"));
                    d.set("v", inner);
                  },
                  "{\"@type\":\"DataSet\",\"value\":{\"@type\":\"mine\"}}"},
        ValueCase{"infinity", storing(std::numeric_limits<double>::infinity()),
                  "{\"@type\":\"double\",\"value\":\"inf\"}"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(DataSetJson, NotANumberRoundTrips) {
  DataSet data;
  data.set("v", std::nan(""));
  DataSet back;
  std::string error;
  ASSERT_TRUE(dataSetFromJson(dataSetToJson(data), back, error)) << error;
  // Starts as a number, so the last check can pass only if get really stored NaN. isnan is needed
  // because NaN is unequal even to itself.
  double v = 0;
  ASSERT_TRUE(back.get("v", v));
  EXPECT_TRUE(std::isnan(v));
}

struct ReadCase {
  const char* name;
  const char* json;
  const char* expectedType;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class DataSetJsonLiteral : public ::testing::TestWithParam<ReadCase> {};

// Covers reading alone, so it can use spellings the writer does not choose, such as 7e0.
TEST_P(DataSetJsonLiteral, ReadsAsTheDocumentedType) {
  DataSet data;
  std::string error;
  ASSERT_TRUE(dataSetFromJson(std::string("{\"v\": ") + GetParam().json + "}", data, error)) << error;
  EXPECT_EQ(data.getTypeName("v"), GetParam().expectedType);
}

// An integer takes the first type that holds it, in the order int, long, unsigned long. 2147483648
// is 2^31, one more than a 32-bit int holds, and 9223372036854775808 is 2^63, one more than a
// 64-bit long holds. A point or an exponent makes a double even when the value is whole.
INSTANTIATE_TEST_SUITE_P(Literals, DataSetJsonLiteral,
                         ::testing::Values(ReadCase{"SmallInteger", "7", "int"},
                                           ReadCase{"LowestInt", "-2147483648", "int"},
                                           ReadCase{"PastHighestInt", "2147483648", "long"},
                                           ReadCase{"LowestLong", "-9223372036854775808", "long"},
                                           ReadCase{"PastHighestLong", "9223372036854775808", "unsigned long"},
                                           ReadCase{"PointZero", "7.0", "double"},
                                           ReadCase{"Exponent", "7e0", "double"},
                                           ReadCase{"QuotedNumber", "\"7\"", "string"},
                                           ReadCase{"False", "false", "bool"},
                                           ReadCase{"EmptyObject", "{}", "DataSet"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The round trip compares text, so the key order and the spelling of values here must be what the
// writer produces. Only spaces and line feeds may be used for layout, as withoutLayout removes
// nothing else.
const char* const viewState =
    R"({"data": {"parameters": {"displayEdges": true, "labelScaled": true, "labelsDensity": 100},
          "configuration": {"HierarchicalConfig": {
              "selectedProperties": {"prop0": "continent", "prop1": "country"},
              "layoutAlgorithm": "Squarified Tree Map", "measure": "population",
              "hierarchyType": 0, "bundleEdges": false}}}})";

// The document without the spaces and line breaks between its tokens.
std::string withoutLayout(const std::string& json) {
  std::string out;
  bool inString = false;
  for (size_t i = 0; i < json.size(); ++i) {
    char c = json[i];
    // A quote after a backslash belongs to the string and does not end it. The test for i == 0
    // comes first so that json[i - 1] is not read before the start.
    if (c == '"' && (i == 0 || json[i - 1] != '\\')) inString = !inString;
    // Spaces inside strings stay, so "Squarified Tree Map" keeps its two spaces while the one
    // after a colon goes.
    if (inString || (c != ' ' && c != '\n')) out += c;
  }
  return out;
}

TEST(DataSetJson, ViewStateRoundTripsByteForByte) {
  DataSet state;
  std::string error;
  ASSERT_TRUE(dataSetFromJson(viewState, state, error)) << error;
  EXPECT_EQ(dataSetToJson(state, -1), withoutLayout(viewState));
  // The indented form may differ from the compact one in layout alone, so stripping it must give
  // the same text.
  EXPECT_EQ(withoutLayout(dataSetToJson(state, 2)), withoutLayout(viewState));
  DataSet data, configuration, hierarchical;
  ASSERT_TRUE(state.get("data", data));
  ASSERT_TRUE(data.get("configuration", configuration));
  ASSERT_TRUE(configuration.get("HierarchicalConfig", hierarchical));
  int hierarchyType = -1;
  EXPECT_TRUE(hierarchical.get("hierarchyType", hierarchyType));
  std::string layout;
  EXPECT_TRUE(hierarchical.get("layoutAlgorithm", layout));
  EXPECT_EQ(layout, "Squarified Tree Map");
}

// Each level adds two spaces, but a typed value stays on one line: the colour is written compactly
// although it is an object too. An empty set gets no line break between its braces.
TEST(DataSetJson, IndentedFormPutsEachMemberOnItsLine) {
  DataSet inner, outer;
  inner.set("c", Color(1, 2, 3, 4));
  outer.set("a", 1);
  outer.set("in", inner);
  EXPECT_EQ(dataSetToJson(outer, 2),
            "{\n  \"a\": 1,\n  \"in\": {\n    \"c\": {\"@type\":\"color\",\"value\":[1,2,3,4]}\n  }\n}");
  EXPECT_EQ(dataSetToJson(DataSet(), 2), "{}");
}

TEST(DataSetJson, KeepsTheStoredOrder) {
  DataSet data;
  // The keys are neither in rising nor in falling order, so a writer that sorted them would be
  // noticed.
  for (const char* key : {"z", "a", "m"}) data.set(key, 1);
  EXPECT_EQ(dataSetToJson(data, -1), "{\"z\":1,\"a\":1,\"m\":1}");
}

TEST(DataSetJson, LeavesOutWhatItCannotWriteAndSaysSo) {
  DataSet data;
  int target = 0;
  data.set("before", 1);
  // A pointer to int has no JSON form. It sits between two members that do, which shows that
  // skipping it neither ends the output nor leaves a stray comma.
  data.set("pointer", &target);
  data.set("after", 2);
  std::ostringstream warnings;
  setWarningOutput(warnings);
  const std::string json = dataSetToJson(data, -1);
  // Warnings have to go back to std::cerr before the local stream is destroyed, or later warnings
  // would be written to a dead object. It is done ahead of the checks, so a failing one cannot
  // skip it.
  setWarningOutput(std::cerr);
  EXPECT_EQ(json, "{\"before\":1,\"after\":2}");
  EXPECT_NE(warnings.str().find("'pointer'"), std::string::npos) << warnings.str();
}

struct BadCase {
  const char* name;
  const char* json;
  // A fragment looked for anywhere in the message, so the wording around it may change freely.
  const char* expectedInError;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class DataSetJsonBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(DataSetJsonBad, FailsNamingThePlaceAndLeavesTheSetAlone) {
  DataSet data;
  // One member is there beforehand: a size still at 1 afterwards shows that the failed read
  // neither emptied the set nor added to it.
  data.set("kept", 1);
  std::string error;
  EXPECT_FALSE(dataSetFromJson(GetParam().json, data, error));
  EXPECT_NE(error.find(GetParam().expectedInError), std::string::npos) << error;
  EXPECT_EQ(data.size(), 1u);
}

// Errors come in two forms. Well-formed JSON that does not fit is located by its dotted key path,
// such as a.b, and quotes the value in compact form, so [300, 0, 0] appears as [300,0,0]. Text
// that is not valid JSON is located by line and column, counted from 1: in InvalidUtf8 seven
// characters precede the bad byte, hence column 8.
INSTANTIATE_TEST_SUITE_P(
    Documents, DataSetJsonBad,
    ::testing::Values(BadCase{"UnknownType", R"({"a": {"b": {"@type": "matrix", "value": 1}}})",
                              "at a.b: unknown \"@type\" 'matrix'"},
                      BadCase{"UntypedArray", R"({"a": {"b": [1, 2]}})", "at a.b: an array"},
                      BadCase{"Null", R"({"n": null})", "at n: null"},
                      BadCase{"ColorChannelOver255", R"({"c": {"@type": "color", "value": [300, 0, 0]}})",
                              "at c: [300,0,0] is not"},
                      BadCase{"FractionForInt", R"({"i": {"@type": "int", "value": 2.5}})",
                              "at i: 2.5 is not a value of type 'int'"},
                      BadCase{"NegativeUnsigned", R"({"u": {"@type": "unsigned int", "value": -1}})", "at u:"},
                      BadCase{"NumberAsType", R"({"t": {"@type": 3, "value": 1}})", "at t: \"@type\" must be a string"},
                      BadCase{"ExtraMember", R"({"x": {"@type": "int", "value": 1, "more": 2}})",
                              "at x: a typed value"},
                      BadCase{"MissingValue", R"({"x": {"@type": "int"}})", "at x: a typed value"},
                      BadCase{"ArrayDocument", "[1]", "must be a JSON object"},
                      // The parser sees the bad literal at the line break after "tru".
                      BadCase{"BadLiteral", "{\n  \"a\": tru\n}", "line 2, column 11: syntax error"},
                      BadCase{"InvalidUtf8", "{\"a\": \"\xff\"}", "line 1, column 8: invalid UTF-8"},
                      BadCase{"NumberOverflow", "{\"a\": 1e999}", "line 1, column 7: number overflow"},
                      BadCase{"EmptyDocument", "", "line 1, column 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataSetJson, RefusesDeepNestingBeforeParsing) {
  std::string deep;
  // The braces are never closed, so the text is also a syntax error; the message must still be the
  // one about depth. Recursing through this many levels could exhaust the stack.
  for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
  DataSet data;
  std::string error;
  EXPECT_FALSE(dataSetFromJson(deep, data, error));
  // The 513th brace opens level 513; each level takes five characters.
  EXPECT_NE(error.find("line 1, column 2561: arrays and objects nested deeper than 512"), std::string::npos)
      << error;
}

TEST(DataSetJson, AcceptsNestingUpToTheLimit) {
  // This brace is level 1 and the loop adds 511 more, which makes exactly 512, the deepest level
  // accepted. The same number of closing braces follows, with an empty object innermost.
  std::string text = "{";
  for (int i = 1; i < 512; ++i) text += "\"a\":{";
  text += std::string(512, '}');
  DataSet data;
  std::string error;
  EXPECT_TRUE(dataSetFromJson(text, data, error)) << error;
}

TEST(DataSetJson, FilesRoundTripAndReportTheirName) {
  test::ScratchDir dir;
  DataSet data;
  data.set("n", 3);
  std::string error;
  ASSERT_TRUE(writeDataSetFile(data, dir.file("state.json"), error)) << error;
  // The file form is the two-space layout plus a final line break, which dataSetToJson itself does
  // not add.
  EXPECT_EQ(test::readText(dir.file("state.json")), "{\n  \"n\": 3\n}\n");
  DataSet back;
  ASSERT_TRUE(readDataSetFile(dir.file("state.json"), back, error)) << error;
  EXPECT_TRUE(back == data);
  test::writeText(dir.file("bad.json"), "{\"n\": }");
  EXPECT_FALSE(readDataSetFile(dir.file("bad.json"), back, error));
  // rfind with start 0 and result 0 means the message begins with this text. The place follows the
  // file name as line and column: the closing brace where a value is expected is the seventh
  // character.
  EXPECT_EQ(error.rfind(dir.file("bad.json") + ":1:7: ", 0), 0u) << error;
  EXPECT_FALSE(readDataSetFile(dir.file("missing.json"), back, error));
  EXPECT_NE(error.find("missing.json: cannot read the file"), std::string::npos) << error;
}

}  // namespace
}  // namespace mrv
