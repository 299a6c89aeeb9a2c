// Characters XML 1.0 cannot carry become U+FFFD in what we write, with one
// warning; everything else, tab, line feed and carriage return included,
// stays as it was.
#include "io/XmlCharacters.h"

#include <QXmlStreamReader>

#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "core/Morvane.h"
#include "core/Properties.h"
#include "io/GraphMLExport.h"
#include "io/GraphMLImport.h"

namespace mrv {
namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

struct ReplaceCase {
  const char* name;
  std::string text, expected;
  size_t count;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

const ReplaceCase ReplaceCases[] = {
    {"Empty", "", "", 0},
    {"TextOfManyScripts", "plain \xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", "plain \xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", 0},
    {"TabLineFeedCarriageReturn", "a\tb\nc\rd", "a\tb\nc\rd", 0},
    {"ControlCharacters", std::string("a\x01" "b\x1f" "c\x7f", 6), "a" + R + "b" + R + "c\x7f", 2},
    {"Nul", std::string("a\0b", 3), "a" + R + "b", 1},
    {"NonCharactersFffeAndFfff", "x\xEF\xBF\xBEy\xEF\xBF\xBFz", "x" + R + "y" + R + "z", 2},
    {"SurrogateWrittenAsUtf8", "a\xED\xA0\x80" "b", "a" + R + "b", 1},
    {"ReplacementCharacterItself", "a" + R, "a" + R, 0},
    {"CutSequenceAtTheEnd", "a\xEF\xBF", "a\xEF\xBF", 0},
    {"OnlyForbidden", std::string("\x02\x03", 2), R + R, 2},
};

class ReplaceCharacters : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceCharacters, ReplacesWhatXmlForbidsAndCountsIt) {
  std::string text = GetParam().text;
  EXPECT_EQ(replaceCharactersXmlForbids(text), GetParam().count);
  EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReplaceCharacters, ::testing::ValuesIn(ReplaceCases),
                         [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

std::string xmlError(const std::string& document) {
  QXmlStreamReader xml(QByteArray::fromStdString(document));
  while (!xml.atEnd()) xml.readNext();
  return xml.hasError() ? xml.errorString().toStdString() + " at line " + std::to_string(xml.lineNumber()) : "";
}

// Labels, a property's name and a graph attribute, each with characters XML
// cannot carry: the file reads as XML and back as the graph with U+FFFD in
// their place, and one warning gives the count.
TEST(XmlCharacters, AGraphMLExportIsWellFormedAndSaysWhatItReplaced) {
  std::unique_ptr<Graph> graph(newGraph());
  const node a = graph->addNode(), b = graph->addNode();
  graph->addEdge(a, b);
  auto* label = graph->getProperty<StringProperty>("viewLabel");
  label->setNodeValue(a, "bell\x07");
  label->setNodeValue(b, "escape \x1b[1m and \xEF\xBF\xBE");
  graph->getProperty<StringProperty>(std::string("odd\x0bname"))->setNodeValue(a, "v");
  graph->setAttribute("note", std::string("form\x0c" "feed"));
  std::ostringstream warnings;
  setWarningOutput(warnings);
  const std::string exported = exportGraphMLToString(graph.get());
  setWarningOutput(std::cerr);
  EXPECT_EQ(xmlError(exported), "");
  // The property's name is written twice, in its node key and its edge key.
  EXPECT_EQ(warnings.str(), "Warning: GraphML export: 6 characters that XML cannot hold were written as U+FFFD.\n");

  ImportError error;
  std::unique_ptr<Graph> back(importGraphMLFromBytes(exported, "exported.graphml", error));
  ASSERT_TRUE(back) << error.toString();
  auto* backLabel = back->getProperty<StringProperty>("viewLabel");
  EXPECT_EQ(backLabel->getNodeValue(back->nodes()[0]), "bell" + R);
  EXPECT_EQ(backLabel->getNodeValue(back->nodes()[1]), "escape " + R + "[1m and " + R);
  EXPECT_TRUE(back->existProperty("odd" + R + "name"));
  std::string note;
  EXPECT_TRUE(back->getAttribute("note", note));
  EXPECT_EQ(note, "form" + R + "feed");
}

TEST(XmlCharacters, NothingToReplaceGivesNoWarning) {
  std::unique_ptr<Graph> graph(newGraph());
  graph->getProperty<StringProperty>("viewLabel")->setNodeValue(graph->addNode(), "tab\tline\nreturn\r");
  std::ostringstream warnings;
  setWarningOutput(warnings);
  exportGraphMLToString(graph.get());
  setWarningOutput(std::cerr);
  EXPECT_EQ(warnings.str(), "");
}

}  // namespace
}  // namespace mrv
