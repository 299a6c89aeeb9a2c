// GEXF, DOT and GML that must not import: each gives one line naming the
// place and the reason, and no graph (LeakSanitizer runs check that nothing
// half-built is left). Deep nesting is refused, never followed by recursion.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "io/DotImport.h"
#include "io/GexfImport.h"
#include "io/GmlImport.h"

namespace mrv {
namespace {

// Feeds broken GEXF, DOT and GML texts to their importers and checks the error that comes back.
// Each BadText holds a text, the line and column the error must name and a part of its message;
// importAs sends the text to the importer of its format. One parameterised test serves three
// tables, one per format. Lines and columns count from 1, so a change to a text usually moves the
// expected place too.
enum class Format { Gexf, Dot, Gml };

struct BadText {
  const char* name;
  Format format;
  std::string text;
  int line, column;
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// object's raw bytes.
void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

// Gml takes the default branch, so each path returns a graph or null. The caller owns the result.
// The file names start with "bad.", which the test looks for in the error.
Graph* importAs(Format format, const std::string& text, ImportError& error) {
  switch (format) {
    case Format::Gexf:
      return importGexfFromBytes(text, "bad.gexf", error);
    case Format::Dot:
      return importDotFromBytes(text, "bad.dot", error);
    default:
      return importGmlFromBytes(text, "bad.gml", error);
  }
}

class BadFormatText : public ::testing::TestWithParam<BadText> {};

TEST_P(BadFormatText, FailsWithPlaceAndReason) {
  const BadText& c = GetParam();
  ImportError error;
  std::unique_ptr<Graph> graph(importAs(c.format, c.text, error));
  EXPECT_FALSE(graph);
  EXPECT_NE(error.file.find("bad."), std::string::npos);
  EXPECT_EQ(error.line, c.line) << error.toString();
  EXPECT_EQ(error.column, c.column) << error.toString();
  EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.toString();
  // Many of the texts hold line breaks; none may get into the message, which has to stay on one
  // line.
  EXPECT_EQ(error.toString().find('\n'), std::string::npos) << error.toString();
}

// Repeats `open`, then puts `inner`, then repeats `close`: nested("{", "}", 3) gives "{{{}}}". The
// loops keep the helper itself free of recursion at depth 100000.
std::string nested(const std::string& open, const std::string& close, int depth,
                   const std::string& inner = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// GoogleTest wants names of letters, digits and underscores that are unique within one
// instantiation. The prefixes Gexf, Dot and Gml let a name such as UnknownEnd come back in another
// table.
std::string name(const ::testing::TestParamInfo<BadText>& info) { return info.param.name; }

// An error about an element stands at its '<'; a truncated text is reported just past its last
// character. ParentCycle names the first node, at 1:21 after the 20 characters of
// "<gexf><graph><nodes>". In DeepNodes a round opens two elements in 20 characters: with <gexf>
// and <graph>, 499 rounds make 1000 open elements, and the next <nodes> starts at 13 + 499 * 20 +
// 1 = 9994.
INSTANTIATE_TEST_SUITE_P(
    Gexf, BadFormatText,
    ::testing::Values(
        BadText{"NotGexf", Format::Gexf, "<?xml version=\"1.0\"?>\n<graphml/>", 2, 1, "not a GEXF file"},
        BadText{"NoGraph", Format::Gexf, "<gexf></gexf>", 1, 14, "no <graph>"},
        BadText{"Truncated", Format::Gexf, "<gexf><graph><nodes>\n<node id=\"a\">", 2, 14, "Premature end"},
        BadText{"NodeWithoutId", Format::Gexf, "<gexf><graph><nodes>\n  <node label=\"x\"/>", 2, 3,
                "<node> without id"},
        BadText{"DuplicateNode", Format::Gexf,
                "<gexf><graph><nodes><node id=\"a\"/>\n<node id=\"a\"/></nodes>"
                "</graph></gexf>",
                2, 1, "duplicate node id 'a'"},
        BadText{"UnknownEnd", Format::Gexf,
                "<gexf><graph><nodes><node id=\"a\"/></nodes><edges>\n"
                "<edge source=\"a\" target=\"b\"/></edges></graph></gexf>",
                2, 1, "unknown node 'b'"},
        BadText{"UnknownAttribute", Format::Gexf,
                "<gexf><graph><nodes><node id=\"a\"><attvalues>\n"
                "<attvalue for=\"9\" value=\"1\"/>",
                2, 1, "unknown node attribute '9'"},
        BadText{"WrongType", Format::Gexf,
                "<gexf><graph><attributes class=\"node\"><attribute id=\"0\" "
                "title=\"n\" type=\"integer\"/></attributes><nodes><node id=\"a\">\n"
                "<attvalues><attvalue for=\"0\" value=\"many\"/></attvalues></node>"
                "</nodes></graph></gexf>",
                2, 12, "'many' is not a int value"},
        BadText{"BadColour", Format::Gexf,
                "<gexf><graph><nodes><node id=\"a\">\n<color r=\"x\" g=\"0\" b=\"0\"/>", 2, 1,
                "is not a number"},
        BadText{"UnknownParent", Format::Gexf,
                "<gexf><graph><nodes>\n<node id=\"a\" pid=\"zz\"/></nodes></graph>"
                "</gexf>",
                2, 1, "unknown parent 'zz'"},
        BadText{"ParentCycle", Format::Gexf,
                "<gexf><graph><nodes><node id=\"a\" pid=\"b\"/>\n<node id=\"b\" "
                "pid=\"a\"/></nodes></graph></gexf>",
                1, 21, "held by itself"},
        BadText{
            "DeepNodes", Format::Gexf,
            "<gexf><graph>" + nested("<nodes><node id=\"n\">", "</node></nodes>", 100000) + "</graph></gexf>",
            1, 9994, "nested deeper than 1000"},
        BadText{"NotUtf8", Format::Gexf, "<gexf><graph><nodes><node id=\"a\" label=\"\xff\"/>", 1, 41,
                "invalid UTF-8"}),
    name);

// Unclosed strings, comments and HTML strings are reported where they open, while a missing '}' is
// reported at the end of the text. In DeepSubgraphs the graph's own brace counts as a level: with
// 999 nested ones 1000 are open, and the 1000th nested '{' stands at column 7 + 1000 = 1007.
INSTANTIATE_TEST_SUITE_P(
    Dot, BadFormatText,
    ::testing::Values(
        BadText{"NoKeyword", Format::Dot, "network { a }", 1, 1, "expected 'graph' or 'digraph'"},
        BadText{"NoBrace", Format::Dot, "digraph G\n  a -> b", 2, 3, "expected '{', found 'a'"},
        BadText{"Unclosed", Format::Dot, "digraph {\n a -> b\n", 3, 1, "'}' missing"},
        BadText{"WrongEdgeOperator", Format::Dot, "graph {\n a -> b }", 2, 4, "'->' in an undirected graph"},
        BadText{"UnclosedString", Format::Dot, "graph { a [label=\"open] }", 1, 18, "string not closed"},
        BadText{"UnclosedComment", Format::Dot, "graph { /* a }", 1, 9, "comment '/*' not closed"},
        BadText{"UnclosedHtml", Format::Dot, "graph { a [label=<<b>x] }", 1, 18, "HTML string not closed"},
        BadText{"StrayCharacter", Format::Dot, "graph { a ! b }", 1, 11, "unexpected character '!'"},
        BadText{"EdgeToNothing", Format::Dot, "digraph { a -> ; }", 1, 16, "after '->'"},
        BadText{"AttributeWithoutValue", Format::Dot, "graph { a [color=] }", 1, 18, "a value after '='"},
        BadText{"DeepSubgraphs", Format::Dot, "graph {" + nested("{", "}", 100000) + "}", 1, 1007,
                "nested deeper than 1000"}),
    name);

// An unknown edge end is reported at its key, "target" at 2:18, but a bad number at the value. In
// DeepLists the graph and node lists are two levels and 998 rounds of four characters fill the
// 1000; the key of the next list stands at 20 + 998 * 4 + 1 = 4013. In NotUtf8 the byte C3 opens a
// two-byte sequence that 28 cannot continue.
INSTANTIATE_TEST_SUITE_P(
    Gml, BadFormatText,
    ::testing::Values(
        BadText{"NoGraph", Format::Gml, "Creator \"x\"\n", 2, 1, "no graph"},
        BadText{"Unclosed", Format::Gml, "graph [\n node [ id 1 ]\n", 3, 1, "']' missing"},
        BadText{"StrayClose", Format::Gml, "graph [ ]\n]", 2, 1, "']' without its '['"},
        BadText{"KeyWithoutValue", Format::Gml, "graph [ node [ id ] ]", 1, 19, "has no value"},
        BadText{"UnclosedString", Format::Gml, "graph [\n label \"open ]", 2, 8, "string not closed"},
        BadText{"BadNumber", Format::Gml, "graph [ node [ id 1x2 ] ]", 1, 19, "is not a number"},
        BadText{"NodeWithoutId", Format::Gml, "graph [\n node [ label \"a\" ] ]", 2, 2, "node without id"},
        BadText{"DuplicateId", Format::Gml, "graph [ node [ id 1 ]\n node [ id 1 ] ]", 2, 9,
                "duplicate node id 1"},
        BadText{"UnknownEnd", Format::Gml, "graph [ node [ id 1 ]\n edge [ source 1 target 2 ] ]", 2, 18,
                "unknown node 2"},
        BadText{"UnknownGroup", Format::Gml, "graph [ node [ id 1\n gid 5 ] ]", 2, 2, "unknown group 5"},
        BadText{"StrayCharacter", Format::Gml, "graph [ @ ]", 1, 9, "unexpected character '@'"},
        BadText{"DeepLists", Format::Gml, "graph [ node [ id 1 " + nested("a [ ", "] ", 100000) + "] ]", 1,
                4013, "nested deeper than 1000"},
        BadText{"NotUtf8", Format::Gml, "graph [ label \"\xc3\x28\" ]", 1, 16, "invalid UTF-8"}),
    name);

}  // namespace
}  // namespace mrv
