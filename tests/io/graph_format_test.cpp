// The format of a graph file, from its content where it says, else from its
// name.
#include "io/GraphFormat.h"

#include <gtest/gtest.h>

namespace mrv {
namespace {

// `format` is Unknown where the opening does not settle the matter, which is a valid answer and
// lets the caller go by the name of the file.
struct ContentCase {
  const char* name;
  const char* text;
  GraphFormat format;
};

void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

class FormatOfContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(FormatOfContent, IsTold) { EXPECT_EQ(graphFormatOfContent(GetParam().text), GetParam().format); }

INSTANTIATE_TEST_SUITE_P(
    Openings, FormatOfContent,
    ::testing::Values(ContentCase{"GraphML",
                                  "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<graphml xmlns=\"x\">",
                                  GraphFormat::GraphML},
                      ContentCase{"GraphMLWithDoctype", "<!DOCTYPE graphml [<!ENTITY a \"b\">]><graphml>",
                                  GraphFormat::GraphML},
                      ContentCase{"PrefixedGexf", "\xEF\xBB\xBF<?xml version='1.0'?><g:gexf version=\"1.3\">",
                                  GraphFormat::Gexf},
                      ContentCase{"OtherXml", "<svg></svg>", GraphFormat::Unknown},
                      ContentCase{"Digraph", "/* c */ digraph G {", GraphFormat::Dot},
                      ContentCase{"StrictGraph", "strict graph \"a b\" { a }", GraphFormat::Dot},
                      ContentCase{"AnonymousGraph", "// x\ngraph {}", GraphFormat::Dot},
                      ContentCase{"DotAnyCase", "DiGraph{}", GraphFormat::Dot},
                      ContentCase{"Gml", "graph [ node [ id 1 ] ]", GraphFormat::Gml},
                      ContentCase{"GmlAfterPairs", "# igraph\nCreator \"igraph 0.10\"\nVersion 1\ngraph\n[",
                                  GraphFormat::Gml},
                      ContentCase{"Json", "  {\"nodes\": []}", GraphFormat::NodeLinkJson},
                      ContentCase{"CsvHeader", "id,name\n1,a\n", GraphFormat::Unknown},
                      ContentCase{"CsvNamedLikeAKeyword", "graph,strict\n1,2\n", GraphFormat::Unknown},
                      ContentCase{"CsvStrictColumn", "strict,x\n", GraphFormat::Unknown},
                      // Found by fuzzing: a quoted name that ends the text with a backslash.
        ContentCase{"UnclosedQuotedName", "graph \"ab\\", GraphFormat::Unknown},
        ContentCase{"Empty", "", GraphFormat::Unknown}),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

TEST(FormatOfName, ReadsTheExtensionBeforeGz) {
  // The extension is compared without regard to case, and the directory before it plays no part.
  EXPECT_EQ(graphFormatOfName("a/b.GraphML"), GraphFormat::GraphML);
  // The ".gz" is taken off first, so "b.xml.gz" is judged as "b.xml", and ".xml" counts as
  // GraphML.
  EXPECT_EQ(graphFormatOfName("b.xml.gz"), GraphFormat::GraphML);
  EXPECT_EQ(graphFormatOfName("b.gexf"), GraphFormat::Gexf);
  EXPECT_EQ(graphFormatOfName("b.gv"), GraphFormat::Dot);
  EXPECT_EQ(graphFormatOfName("b.dot.gz"), GraphFormat::Dot);
  EXPECT_EQ(graphFormatOfName("b.gml"), GraphFormat::Gml);
  EXPECT_EQ(graphFormatOfName("b.json"), GraphFormat::NodeLinkJson);
  EXPECT_EQ(graphFormatOfName("nodes.csv.gz"), GraphFormat::Csv);
  // Without its ".gz" this is "b", which has no extension left to judge by.
  EXPECT_EQ(graphFormatOfName("b.gz"), GraphFormat::Unknown);
  // The dot belongs to the directory. Looking for the last dot in the whole path would find
  // "csv/b", so the search has to stay within the last part.
  EXPECT_EQ(graphFormatOfName("dir.csv/b"), GraphFormat::Unknown);
}

}  // namespace
}  // namespace mrv
