// Colouring by a property and choosing the labels, on an input graph built
// in memory: the colours and labels the view will copy, the legend's key,
// and what going back gives.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ColourBy.h"
#include "LabelChoice.h"
#include "Palette.h"
#include "core/Graph.h"
#include "core/Properties.h"

namespace mrv {
namespace {

// Checks how colours and labels are derived from a graph's properties, without a window or a run
// of the program. Each test fills an InputGraph, hands its graph to a ColourBy or LabelChoice,
// applies a property and reads the result back from the same graph's viewColor and viewLabel.
// setGraph comes before the first apply. Two measures judge the colours: luminance for the order
// of numeric scales, distance for telling text values apart.
double luminance(const Color& c) {
  // Undoes the sRGB encoding, so that the weighted sum is proportional to light: 128 becomes about
  // 0.22, not 0.5. The weights add up to 1, so black gives 0 and white 1.
  auto linear = [](uint8_t v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Sum of the channel differences, from 0 to 765 for channels of 0 to 255. Alpha is left out.
double distance(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Nodes with a text "kind" (value i % kinds), a number "size" (i * i) and
// the labels and colours a file gave them.
struct InputGraph {
  // Has to stay the first member: the property pointers below are initialised from it in
  // declaration order.
  std::unique_ptr<Graph> graph{newGraph()};
  StringProperty* kind = graph->getProperty<StringProperty>("kind");
  DoubleProperty* size = graph->getProperty<DoubleProperty>("size");
  StringProperty* label = graph->getProperty<StringProperty>("viewLabel");
  ColorProperty* color = graph->getProperty<ColorProperty>("viewColor");
  std::vector<node> nodes;
  // kinds must not be 0, as it divides. In InputGraph(6, 2) node 3 gets "kind1", 9, "file3" and
  // red 3. The red channel differs from node to node up to 256 nodes, so a colour given back to
  // the wrong node shows.
  InputGraph(int count, int kinds) {
    for (int i = 0; i < count; ++i) {
      const node n = graph->addNode();
      nodes.push_back(n);
      kind->setNodeValue(n, "kind" + std::to_string(i % kinds));
      size->setNodeValue(n, double(i) * i);
      label->setNodeValue(n, "file" + std::to_string(i));
      color->setNodeValue(n, Color(uint8_t(i), 10, 20));
    }
  }
};

TEST(ColourBy, NodesOfOneTextValueShareAColourAndValuesGetColoursFarApart) {
  // Below the ten hues, exactly at them and past them. With 70 nodes each value occurs at least
  // five times, so sharing a colour is really tested.
  for (int kinds : {3, 10, 14}) {
    InputGraph g(70, kinds);
    ColourBy colours;
    colours.setGraph(g.graph.get());
    colours.apply("kind");
    std::map<std::string, Color> byValue;
    for (node n : g.nodes) {
      // emplace keeps the colour of the first node with a value; later nodes of that value are
      // compared with it.
      const auto [it, fresh] = byValue.emplace(g.kind->getNodeValue(n), g.color->getNodeValue(n));
      EXPECT_EQ(it->second, g.color->getNodeValue(n)) << it->first;
    }
    ASSERT_EQ(byValue.size(), size_t(kinds));
    // Ten hues far apart; past ten, lighter and darker ones, still distinct.
    const double apart = kinds <= 10 ? 70 : 45;
    for (auto a = byValue.begin(); a != byValue.end(); ++a)
      for (auto b = std::next(a); b != byValue.end(); ++b)
        EXPECT_GT(distance(a->second, b->second), apart) << a->first << " " << b->first << " of " << kinds;
    const ColourKey& key = colours.key();
    EXPECT_EQ(key.title, "kind");
    EXPECT_FALSE(key.numeric);
    EXPECT_EQ(key.swatches.size(), std::min<size_t>(kinds, ColourKey::MaxSwatches));
    // For 14 kinds, the 4 values beyond the ten are counted instead of listed.
    EXPECT_EQ(key.otherValues, kinds > 10 ? size_t(kinds - 10) : 0);
  }
}

TEST(ColourBy, TheLegendListsTheMostFrequentValuesFirst) {
  InputGraph g(12, 12);
  // Leaves "common" on five nodes, "second" on two and five values on one node each, so the first
  // two places are settled without a tie.
  for (int i = 0; i < 5; ++i) g.kind->setNodeValue(g.nodes[size_t(i)], "common");
  g.kind->setNodeValue(g.nodes[5], "second"), g.kind->setNodeValue(g.nodes[6], "second");
  ColourBy colours;
  colours.setGraph(g.graph.get());
  colours.apply("kind");
  ASSERT_GE(colours.key().swatches.size(), 2u);
  EXPECT_EQ(colours.key().swatches[0].first, "common");
  EXPECT_EQ(colours.key().swatches[1].first, "second");
  EXPECT_EQ(colours.key().swatches[0].second, g.color->getNodeValue(g.nodes[0]));
}

TEST(ColourBy, NumbersGetColoursRisingInLuminanceFromTheMinimumToTheMaximum) {
  InputGraph g(50, 3);
  ColourBy colours;
  colours.setGraph(g.graph.get());
  colours.apply("size");
  double previous = -1;
  for (node n : g.nodes) {  // sizes rise with the node
    const double l = luminance(g.color->getNodeValue(n));
    // Equal luminance is allowed: the first sizes, 0 and 1 out of 2401, may be too close to get
    // different colours. The check after the loop rules out a scale that stays flat.
    EXPECT_GE(l, previous);
    previous = l;
  }
  EXPECT_GT(luminance(g.color->getNodeValue(g.nodes.back())) - luminance(g.color->getNodeValue(g.nodes.front())),
            0.5);
  EXPECT_TRUE(colours.key().numeric);
  EXPECT_EQ(colours.key().minimum, 0);
  EXPECT_EQ(colours.key().maximum, 49 * 49);
}

// Samples 1001 points, ends included. The last two checks fix that values outside 0 to 1 take the
// colour of the nearer end.
TEST(Palette, ViridisRisesInLuminanceEverywhere) {
  double previous = -1;
  for (int i = 0; i <= 1000; ++i) {
    const double l = luminance(viridis(i / 1000.0));
    EXPECT_GE(l, previous) << i;
    previous = l;
  }
  EXPECT_EQ(viridis(-1), viridis(0));
  EXPECT_EQ(viridis(2), viridis(1));
}

TEST(ColourBy, DepthGivesBackTheColoursTheGraphHad) {
  InputGraph g(20, 4);
  std::vector<Color> before;
  for (node n : g.nodes) before.push_back(g.color->getNodeValue(n));
  ColourBy colours;
  colours.setGraph(g.graph.get());
  colours.apply("kind");
  colours.apply("size");  // a second choice keeps the first colours to go back to
  // Shows that the colours did change, as the comparison below would also pass if apply did
  // nothing.
  EXPECT_NE(g.color->getNodeValue(g.nodes[3]), before[3]);
  colours.apply(ColourBy::Depth);
  for (size_t i = 0; i < g.nodes.size(); ++i) EXPECT_EQ(g.color->getNodeValue(g.nodes[i]), before[i]) << i;
  EXPECT_TRUE(colours.key().empty());
}

// check needs no setGraph and leaves its verdict in the return value. "depth" passes for colours
// although InputGraph makes no such property, and labels accept a number such as "size".
TEST(LookChoices, UnknownPropertiesAreRefusedNamingTheFile) {
  InputGraph g(3, 1);
  std::string error;
  EXPECT_TRUE(ColourBy::check(*g.graph, "kind", "g.csv", error));
  EXPECT_TRUE(ColourBy::check(*g.graph, "depth", "g.csv", error));
  EXPECT_FALSE(ColourBy::check(*g.graph, "Nope", "g.csv", error));
  EXPECT_EQ(error, "g.csv: --color-by: no property 'Nope' in the graph (or \"depth\")");
  EXPECT_TRUE(LabelChoice::check(*g.graph, "size", "g.csv", error));
  EXPECT_FALSE(LabelChoice::check(*g.graph, "Nope", "g.csv", error));
  EXPECT_EQ(error, "g.csv: --label: no property 'Nope' in the graph");
}

TEST(LabelChoice, ShowsAPropertysValueTextsAndGivesTheFileLabelsBack) {
  InputGraph g(6, 2);
  LabelChoice labels;
  labels.setGraph(g.graph.get());
  labels.apply("size");
  // Node 3 has size 3 * 3, shown as "9" without decimals. The second choice replaces this text,
  // yet what comes back at the end is "file3".
  EXPECT_EQ(g.label->getNodeValue(g.nodes[3]), "9");
  labels.apply("kind");
  EXPECT_EQ(g.label->getNodeValue(g.nodes[3]), "kind1");
  labels.apply("");
  for (size_t i = 0; i < g.nodes.size(); ++i) EXPECT_EQ(g.label->getNodeValue(g.nodes[i]), "file" + std::to_string(i));
}

}  // namespace
}  // namespace mrv
