// Where nodes' labels come from when a file has no "viewLabel".
#include "io/LabelSources.h"

#include <memory>

#include <gtest/gtest.h>

#include "FormatTestSupport.h"

namespace mrv {
namespace {

std::unique_ptr<Graph> twoNodes() {
  std::unique_ptr<Graph> g(newGraph());
  g->addNodes(2);
  return g;
}

std::string fileId(node n) { return "id" + std::to_string(n.id); }

TEST(LabelSources, TheFirstSourceNodesCarryWins) {
  auto g = twoNodes();
  g->getProperty<StringProperty>("title")->setNodeValue(g->nodes()[0], "T");
  g->getProperty<StringProperty>("name")->setNodeValue(g->nodes()[0], "N");
  g->getProperty<StringProperty>("label");  // present, but no node carries a label
  applyLabelSources(*g, fileId);
  // "name" comes before "title"; the second node falls back to its file id.
  EXPECT_EQ(test::labelsOf(*g), (std::vector<std::string>{"N", "id1"}));
}

TEST(LabelSources, ANumericSourceCounts) {
  auto g = twoNodes();
  auto* name = g->getProperty<IntegerProperty>("Name");
  name->setNodeValue(g->nodes()[1], 7);
  applyLabelSources(*g, fileId);
  EXPECT_EQ(test::labelsOf(*g), (std::vector<std::string>{"0", "7"}));
}

TEST(LabelSources, WithoutSourcesTheFileIdsAreTheLabels) {
  auto g = twoNodes();
  applyLabelSources(*g, fileId);
  EXPECT_EQ(test::labelsOf(*g), (std::vector<std::string>{"id0", "id1"}));
}

TEST(LabelSources, WithoutSourcesOrIdsNothingIsMade) {
  auto g = twoNodes();
  applyLabelSources(*g);
  EXPECT_FALSE(g->existProperty("viewLabel"));
}

TEST(LabelSources, LabelsTheFileGaveAreKept) {
  auto g = twoNodes();
  g->getProperty<StringProperty>("viewLabel")->setNodeValue(g->nodes()[0], "own");
  g->getProperty<StringProperty>("label")->setAllNodeValue("other");
  applyLabelSources(*g, fileId);
  EXPECT_EQ(test::labelsOf(*g), (std::vector<std::string>{"own", ""}));
  EXPECT_EQ(labelSource(*g), g->getProperty("viewLabel"));
}

}  // namespace
}  // namespace mrv
