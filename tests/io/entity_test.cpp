// GraphML text never changes without a word: references the reader would
// resolve to nothing are errors at their place, whatever the DOCTYPE says;
// references that resolve are read as before.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "core/Properties.h"
#include "io/GraphMLImport.h"

namespace mrv {
namespace {

// A one-node graph whose label is `label` and whose id is `id`, after
// `doctype` (line 2).
std::string document(const std::string& doctype, const std::string& label, const std::string& id = "a") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype +
         "\n<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
         "<key id=\"l\" for=\"node\" attr.name=\"viewLabel\" attr.type=\"string\"/>\n"
         "<graph id=\"g\" edgedefault=\"directed\">\n"
         "<node id=\"" + id + "\"><data key=\"l\">" + label + "</data></node>\n"
         "</graph>\n</graphml>\n";
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

const std::string ExternalDtd = "<!DOCTYPE graphml SYSTEM \"http://graphml.graphdrawing.org/dtds/graphml.dtd\">";
// The entities form chains: `via` leads to the external `ext` in one step, `deep` reaches it
// through `via`, and `lost` leads to `foo`, which is not declared. `pic` is an unparsed entity, so
// it needs the notation `gif`. Declaring them is harmless in itself; the cases turn on which one
// the node refers to.
const std::string Entities =
    "<!DOCTYPE graphml [\n"
    "<!ENTITY co \"Company\">\n"
    "<!ENTITY ext SYSTEM \"file:///etc/hostname\">\n"
    "<!ENTITY via \"a &ext; b\">\n"
    "<!ENTITY lost \"a &foo; b\">\n"
    "<!ENTITY deep \"&via;\">\n"
    "<!NOTATION gif SYSTEM \"image/gif\">\n"
    "<!ENTITY pic SYSTEM \"p.gif\" NDATA gif>\n"
    "]>";  // lines 2 to 10: the node is on line 14

// `line` and `column` count from 1 and point at the ampersand of the reference in the document,
// even when the trouble lies deeper in an entity's text. `message` is what follows the place in
// the error.
struct RefusedCase {
  const char* name;
  std::string text;
  int line, column;
  const char* message;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the type it
// prints.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// The budget is 16 * 1024 * 1024 = 16,777,216 bytes. With 5,000 characters for each reference,
// 3,355 of them give 16,775,000 and the next gives 16,780,000, so the error stands at the
// reference after 3,355 three-character ones: column 28 + 3 * 3355. The nested case would reach
// 100 * 1000 * 1000 characters from one reference, so its place is that reference, column 28. The
// table uses the two DOCTYPE strings above, which must stay defined before it to be initialised
// first.
const RefusedCase Refused[] = {
    {"UndeclaredBesideAnExternalDtd", document(ExternalDtd, "x&foo;y"), 6, 29, "undeclared entity 'foo'"},
    {"UndeclaredInAnAttribute", document(ExternalDtd, "x", "a&foo;"), 6, 12, "undeclared entity 'foo'"},
    {"UndeclaredBesideAPublicDtd", document("<!DOCTYPE graphml PUBLIC \"-//g//x\" \"g.dtd\">", "&foo;"), 6, 28,
     "undeclared entity 'foo'"},
    {"UndeclaredWithAnExternalParameterEntity",
     document("<!DOCTYPE graphml [<!ENTITY % p SYSTEM \"p.dtd\"> %p;]>", "x&foo;"), 6, 29, "undeclared entity 'foo'"},
    {"External", document(Entities, "x&ext;y"), 14, 29, "reference to the external entity 'ext', which is not read"},
    {"ExternalInAnAttribute", document(Entities, "x", "&ext;"), 14, 11,
     "reference to the external entity 'ext', which is not read"},
    {"Unparsed", document(Entities, "&pic;"), 14, 28, "reference to the external entity 'pic', which is not read"},
    {"InternalLeadingToAnExternal", document(Entities, "&via;"), 14, 28,
     "entity 'via' refers to the external entity 'ext', which is not read"},
    {"InternalLeadingToAnExternalTwoSteps", document(Entities, "&deep;"), 14, 28,
     "entity 'deep' refers to the external entity 'ext', which is not read"},
    {"InternalLeadingToAnUndeclared", document(Entities, "&lost;"), 14, 28,
     "entity 'lost' refers to the undeclared entity 'foo'"},
    {"UndeclaredWithoutDoctype", document("", "x&foo;y"), 6, 29, "undeclared entity 'foo'"},
    // 4,000 references to one 5,000-character entity: 20 MB from 12 kB.
    {"ReferencesThatGrowTheTextPastTheBudget",
     document("<!DOCTYPE graphml [<!ENTITY e \"" + std::string(5000, 'A') + "\">]>", repeated("&e;", 4000)), 6,
     28 + 3 * 3355, "the entity references up to here expand to more than 16 MB of text"},
    {"NestedEntitiesThatGrowTheTextPastTheBudget",
     document("<!DOCTYPE graphml [<!ENTITY a \"" + std::string(1000, 'A') + "\"><!ENTITY b \"" +
                  repeated("&a;", 1000) + "\"><!ENTITY c \"" + repeated("&b;", 100) + "\">]>",
              "&c;"),
     6, 28, "the entity references up to here expand to more than 16 MB of text"},
};

class RefusedReference : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReference, IsAnErrorAtItsPlace) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphMLFromBytes(GetParam().text, "e.graphml", error));
  EXPECT_FALSE(graph);
  // The whole text is compared, so the file name given to the importer, the place and the wording
  // all count.
  EXPECT_EQ(error.toString(), "e.graphml:" + std::to_string(GetParam().line) + ":" +
                                  std::to_string(GetParam().column) + ": " + GetParam().message);
}

// The case name becomes part of the test name, so it must be unique in the table and hold letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(References, RefusedReference, ::testing::ValuesIn(Refused),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

struct ReadCase {
  const char* name;
  std::string text;
  std::string label;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// In a CDATA section "&foo;" is plain text and in a comment it is no content at all, so neither is
// a reference to refuse. The 3,000 references to `co` give 21,000 characters, which shows that the
// limit is on the expanded size and not on a modest number of references.
const ReadCase Read[] = {
    {"InternalEntity", document(Entities, "x&co;y"), "xCompanyy"},
    {"PredefinedAndCharacterReferences", document(ExternalDtd, "&amp;&lt;&#65;&#x42;"), "&<AB"},
    {"InsideCdataAndComments", document(ExternalDtd, "<![CDATA[&foo;]]><!-- &ext; -->"), "&foo;"},
    {"AnExternalEntityDeclaredButNotUsed", document(Entities, "plain"), "plain"},
    {"ManyReferencesWithinTheBudget", document(Entities, repeated("&co;", 3000)), repeated("Company", 3000)},
};

class ReadReference : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadReference, IsReadAsBefore) {
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphMLFromBytes(GetParam().text, "e.graphml", error));
  // This must be fatal, as the next line reads the graph through the pointer.
  ASSERT_TRUE(graph) << error.toString();
  EXPECT_EQ(graph->getProperty<StringProperty>("viewLabel")->getNodeValue(graph->nodes().at(0)), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(References, ReadReference, ::testing::ValuesIn(Read),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The same refusal in a file the reader decodes from UTF-16.
TEST(EntityReferences, AreCheckedInUtf16FilesToo) {
  std::string text = document(ExternalDtd, "x&foo;y");
  // The first "UTF-8" in the text is the one in the XML declaration, which has to agree with the
  // encoding of the bytes made below.
  text.replace(text.find("UTF-8"), 5, "UTF-16");
  // FF FE is the byte order mark of little-endian UTF-16. A zero byte after each character is a
  // full conversion here because the document is pure ASCII; other characters would need a real
  // one.
  std::string utf16 = "\xFF\xFE";
  for (char c : text) utf16 += std::string{c, '\0'};
  ImportError error;
  std::unique_ptr<Graph> graph(importGraphMLFromBytes(utf16, "e16.graphml", error));
  EXPECT_FALSE(graph);
  // Column 29 is the same as in the UTF-8 case, so places count characters and not the two bytes
  // each takes here.
  EXPECT_EQ(error.toString(), "e16.graphml:6:29: undeclared entity 'foo'");
}

}  // namespace
}  // namespace mrv
