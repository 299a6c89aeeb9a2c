// The look of the drawn tree: depth colours of the inner nodes, the user's
// visual properties on the copies of the input nodes, the tree map's own
// look, and the view's registrations on the input graph's properties. The
// host's layouts and glyphs are loaded, as the application loads them.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "core/Morvane.h"
#include "core/SubGraphHolder.h"

namespace mrv::test {
namespace {

// Configures a view on small graphs and reads back the look it has written into its working graph.
// Inner nodes are compared with fixed colours, while copies of input nodes are found through their
// labels and compared with the input's own values. Further tests count the observers the view puts
// on the input's properties and check that the input itself is left as it was. The view has to be
// closed before its input graph is deleted, which the order of declarations, inner blocks and
// TearDown ensure.
const Color white(255, 255, 255, 255);
// Parents alternate by depth, counting the root as 0: even depths are white and odd depths grey.
const Color grey(200, 200, 200, 255);
// The fill of nodes to which the view gives no other colour, such as groups outside the tree map.
const Color defaultFill(255, 0, 0, 125);
// The input properties the view observes. viewFontSize is not among them: the view sets it on the
// working graph and leaves the input without it.
const char* const visualProperties[] = {"viewColor",   "viewLabelColor", "viewBorderColor", "viewShape",
                                        "viewTexture", "viewLabel",      "viewBorderWidth"};

class Style : public PluginFolderTest {
 protected:
  void SetUp() override {
    PluginFolderTest::SetUp();
    // n0..n3 with their own look; k groups {n0,n2} and {n1,n3}, m splits
    // each group again.
    graph = labelledGraph(4);
    setStrings(graph, "k", {"a", "b", "a", "b"});
    // Group a splits into x (n0) and y (n2), but in group b both n1 and n3 have x. That makes
    // three groups on the second level and, with a and b, five inner nodes.
    setStrings(graph, "m", {"x", "x", "y", "x"});
    ColorProperty* color = graph->getProperty<ColorProperty>("viewColor");
    ColorProperty* labelColor = graph->getProperty<ColorProperty>("viewLabelColor");
    ColorProperty* border = graph->getProperty<ColorProperty>("viewBorderColor");
    StringProperty* texture = graph->getProperty<StringProperty>("viewTexture");
    DoubleProperty* width = graph->getProperty<DoubleProperty>("viewBorderWidth");
    for (unsigned int i = 0; i < 4; ++i) {
      const node n = graph->nodes()[i];
      // The value is 0, 10, 20 or 30 and stands in a different channel for each property, so a
      // mix-up of nodes or of colour properties shows in the comparison.
      const uint8_t c = static_cast<uint8_t>(10 * i);
      color->setNodeValue(n, Color(c, 1, 1, 255));
      labelColor->setNodeValue(n, Color(1, c, 1, 255));
      border->setNodeValue(n, Color(1, 1, c, 255));
      texture->setNodeValue(n, "texture" + std::to_string(i) + ".png");
      // 0.5, 1.5, 2.5 and 3.5 are exact in binary, so they can be compared with EXPECT_EQ.
      width->setNodeValue(n, 0.5 + i);
    }
  }
  // Runs after the test body, when an OpenView local to it is already gone.
  void TearDown() override { delete graph; }

  // The copy of input node i, found by its label.
  static node copyOf(const OpenView& v, unsigned int i) {
    // Works because the view copies viewLabel to the working graph. The result may be invalid, so
    // tests check it where that matters.
    return workingNodeLabelled(v, "n" + std::to_string(i));
  }

  Graph* graph = nullptr;
};

TEST_F(Style, InnerNodesTakeDepthColoursCopiesTakeTheUsersLook) {
  OpenView v(graph);
  v.configure({0, "Improved Walker", {"k", "m"}, false});
  Graph* w = v.working();
  ColorProperty* border = w->getProperty<ColorProperty>("viewBorderColor");
  ColorProperty* color = w->getProperty<ColorProperty>("viewColor");
  IntegerProperty* shape = w->getProperty<IntegerProperty>("viewShape");
  StringProperty* label = w->getProperty<StringProperty>("viewLabel");
  const std::vector<node> inner = innerNodes(v);
  ASSERT_EQ(inner.size(), 5u);  // a, b; a/x, a/y, b/x
  for (node n : inner) {
    // Groups are labelled "property: value", as in "k: a". The rfind from position 0 below can
    // match only at the start, so it tests for the prefix and tells the two levels apart.
    const std::string text = label->getNodeValue(n);
    SCOPED_TRACE(text);
    // Depth 1 holds the groups of k, depth 2 those of m.
    EXPECT_EQ(border->getNodeValue(n), text.rfind("k: ", 0) == 0 ? grey : white);
    EXPECT_EQ(color->getNodeValue(n), defaultFill);
    // The glyph's id is asked of the registry, so the test does not depend on the number it was
    // given.
    EXPECT_EQ(shape->getNodeValue(n), PluginLister::pluginInformation("2D - Circle").id());
  }
  for (unsigned int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const node copy = copyOf(v, i);
    const node input = graph->nodes()[i];
    ASSERT_TRUE(copy.isValid());
    EXPECT_EQ(border->getNodeValue(copy),
              graph->getProperty<ColorProperty>("viewBorderColor")->getNodeValue(input));
    EXPECT_EQ(color->getNodeValue(copy), graph->getProperty<ColorProperty>("viewColor")->getNodeValue(input));
    EXPECT_EQ(w->getProperty<ColorProperty>("viewLabelColor")->getNodeValue(copy),
              graph->getProperty<ColorProperty>("viewLabelColor")->getNodeValue(input));
    EXPECT_EQ(w->getProperty<StringProperty>("viewTexture")->getNodeValue(copy),
              "texture" + std::to_string(i) + ".png");
    EXPECT_EQ(w->getProperty<DoubleProperty>("viewBorderWidth")->getNodeValue(copy), 0.5 + i);
  }
  IntegerProperty* font = w->getProperty<IntegerProperty>("viewFontSize");
  // Groups and copies get the same font size, unlike the properties above, which differ between
  // them.
  for (node n : w->nodes()) EXPECT_EQ(font->getNodeValue(n), 18);
  for (edge e : w->edges()) EXPECT_EQ(shape->getEdgeValue(e), 4);
}

TEST_F(Style, UnderGraphRelationParentsKeepDepthColoursLeavesTheirOwn) {
  ColorProperty* border = graph->getProperty<ColorProperty>("viewBorderColor");
  // Replaces the separate border colours from SetUp with one that is neither white nor grey, so a
  // depth colour cannot be taken for the user's.
  border->setAllNodeValue(Color(255, 0, 0, 255));
  const std::vector<node> n = graph->nodes();
  graph->addEdge(n[0], n[1]);
  graph->addEdge(n[0], n[2]);
  graph->addEdge(n[1], n[3]);
  OpenView v(graph);
  v.configure({2, "Tree Radial", {}, false});
  ColorProperty* drawn = v.working()->getProperty<ColorProperty>("viewBorderColor");
  // n0 is the root at depth 0 and has children, so it is white; n1 at depth 1 has the child n3, so
  // it is grey. n2 and n3 have no children and keep the user's red. There are no group nodes here:
  // the copies themselves are the parents.
  const Color expected[] = {white, grey, Color(255, 0, 0, 255), Color(255, 0, 0, 255)};
  for (unsigned int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn->getNodeValue(copyOf(v, i)), expected[i]);
  }
  for (edge e : v.working()->edges())
    EXPECT_EQ(v.working()->getProperty<IntegerProperty>("viewShape")->getEdgeValue(e), 4);
}

// A node that holds a subgraph is that subgraph's inner node in the tree: it
// takes the depth colour, as the inner nodes the view makes do, whether the
// input's border colours are all one (copied at once) or each node's own.
TEST_F(Style, UnderGraphHierarchyAHoldersCopyKeepsItsDepthColour) {
  const Color red(255, 0, 0, 255);
  for (bool allOne : {true, false}) {
    SCOPED_TRACE(allOne ? "one colour" : "each its own");
    ColorProperty* border = graph->getProperty<ColorProperty>("viewBorderColor");
    if (allOne) border->setAllNodeValue(red);
    Graph* a = graph->addSubGraph("A");
    a->addNode(graph->nodes()[0]);
    a->addNode(graph->nodes()[1]);
    setSubGraphHolder(a, graph->nodes()[2]);
    {
      OpenView v(graph);
      v.configure({1, "Squarified Tree Map", {}, false});
      ColorProperty* drawn = v.working()->getProperty<ColorProperty>("viewBorderColor");
      EXPECT_EQ(drawn->getNodeValue(copyOf(v, 2)), grey);
      for (unsigned int i : {0u, 1u, 3u})
        EXPECT_EQ(drawn->getNodeValue(copyOf(v, i)), border->getNodeValue(graph->nodes()[i])) << "n" << i;
    }
    graph->delSubGraph(a);
  }
}

TEST_F(Style, TheTreeMapIsTranslucentTexturedAndWindowed) {
  OpenView v(graph);
  v.configure({0, "Squarified Tree Map", {"k"}, false});
  Graph* w = v.working();
  ASSERT_TRUE(PluginLister::pluginExists("2D - Window"));
  const int window = PluginLister::pluginInformation("2D - Window").id();
  ColorProperty* color = w->getProperty<ColorProperty>("viewColor");
  StringProperty* texture = w->getProperty<StringProperty>("viewTexture");
  IntegerProperty* shape = w->getProperty<IntegerProperty>("viewShape");
  // Without the count, an empty list would let the loop below pass without checking anything.
  ASSERT_EQ(innerNodes(v).size(), 2u);
  for (node n : innerNodes(v)) {
    // The tree map replaces the default fill and texture of groups only; the copies checked next
    // keep the user's.
    EXPECT_EQ(color->getNodeValue(n), Color(255, 255, 255, 150));
    EXPECT_EQ(texture->getNodeValue(n), MorvaneBitmapDir + "cylinderTexture.png");
  }
  for (unsigned int i = 0; i < 4; ++i) {
    EXPECT_EQ(color->getNodeValue(copyOf(v, i)),
              graph->getProperty<ColorProperty>("viewColor")->getNodeValue(graph->nodes()[i]));
    EXPECT_EQ(texture->getNodeValue(copyOf(v, i)), "texture" + std::to_string(i) + ".png");
  }
  // The shape, in contrast, is changed for groups and copies alike.
  for (node n : w->nodes()) EXPECT_EQ(shape->getNodeValue(n), window);
}

TEST_F(Style, ACopyOutsideTheTreeTakesTheUsersColourAndKeepsTheDefaultShape) {
  // A hierarchy type that names no builder leaves the tree empty: the copies
  // are in the working graph only.
  graph->getProperty<ColorProperty>("viewColor")->setAllNodeValue(Color(9, 9, 9, 9));
  OpenView v(graph);
  // With 7 no tree is built, yet the copies still get their labels, which is how copyOf can find
  // one.
  v.configure({7, "Bubble Tree", {}, false});
  Graph* w = v.working();
  const node outside = copyOf(v, 3);
  ASSERT_TRUE(outside.isValid());
  EXPECT_FALSE(v.tree()->isElement(outside));
  // Its user colour is copied all the same; its shape stays the default.
  EXPECT_EQ(w->getProperty<ColorProperty>("viewColor")->getNodeValue(outside), Color(9, 9, 9, 9));
  EXPECT_EQ(w->getProperty<IntegerProperty>("viewShape")->getNodeValue(outside),
            PluginLister::pluginInformation("2D - Circle").id());
}

TEST_F(Style, CopiesOfNodesWithoutValuesTakeTheInputsDefaultsGroupsKeepTheirs) {
  // No input node has a value of its own here: the texture and the border
  // width keep the defaults both graphs share, the label colour has a
  // default of its own on the input.
  std::unique_ptr<Graph> bare(labelledGraph(4));
  setStrings(bare.get(), "k", {"a", "b", "a", "b"});
  const Color blue(0, 0, 255, 255);
  bare->getProperty<ColorProperty>("viewLabelColor")->setAllNodeValue(blue);
  OpenView v(bare.get());
  v.configure({0, "Squarified Tree Map", {"k"}, false});
  Graph* w = v.working();
  StringProperty* texture = w->getProperty<StringProperty>("viewTexture");
  ColorProperty* labelColor = w->getProperty<ColorProperty>("viewLabelColor");
  const std::string inputTexture = bare->getProperty<StringProperty>("viewTexture")->getNodeDefaultValue();
  // A fresh graph supplies the default that groups should keep. It lives to the end of this
  // statement, long enough for the colour to be copied out.
  const Color groupLabelColor =
      std::unique_ptr<Graph>(newGraph())->getProperty<ColorProperty>("viewLabelColor")->getNodeDefaultValue();
  // If the two colours were equal, the check on the groups could not tell whether they had wrongly
  // taken the input's default.
  ASSERT_NE(groupLabelColor, blue);
  ASSERT_EQ(innerNodes(v).size(), 2u);
  for (node n : innerNodes(v)) {
    EXPECT_EQ(texture->getNodeValue(n), MorvaneBitmapDir + "cylinderTexture.png");
    EXPECT_EQ(labelColor->getNodeValue(n), groupLabelColor);
    EXPECT_EQ(w->getProperty<ColorProperty>("viewColor")->getNodeValue(n), Color(255, 255, 255, 150));
  }
  for (unsigned int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const node copy = workingNodeLabelled(v, "n" + std::to_string(i));
    ASSERT_TRUE(copy.isValid());
    EXPECT_EQ(texture->getNodeValue(copy), inputTexture);
    EXPECT_EQ(labelColor->getNodeValue(copy), blue);
    // The input's default fill reaches the copies even in the tree map, where the groups turn
    // translucent white.
    EXPECT_EQ(w->getProperty<ColorProperty>("viewColor")->getNodeValue(copy),
              bare->getProperty<ColorProperty>("viewColor")->getNodeDefaultValue());
  }
}

TEST_F(Style, TheViewObservesEachVisualPropertyOfTheInputOnce) {
  Graph* bare = labelledGraph(3);
  setStrings(bare, "k", {"a", "b", "a"});
  {
    OpenView v(bare);
    // The types run 0, 1, 0, so the tree is rebuilt in different ways. With the combo change and
    // applySettings after it, an observer added on each reload without removing the old one would
    // push the count above 1.
    for (int i = 0; i < 3; ++i) v.configure({i % 2, "Improved Walker", {"k"}, false});
    v.combo("hierarchyType")->setCurrentIndex(1);
    v.view()->applySettings();
    for (const char* name : visualProperties) {
      SCOPED_TRACE(name);
      // Created on the user's graph when it lacked them (viewTexture among them).
      ASSERT_TRUE(bare->existLocalProperty(name));
      EXPECT_EQ(bare->getProperty(name)->countObservers(), 1u);
    }
    // The view reads k to form the groups but does not observe it.
    EXPECT_EQ(bare->getProperty("k")->countObservers(), 0u);
    // The untyped lookup creates nothing and gives null for a property the graph lacks.
    EXPECT_EQ(bare->getProperty("viewFontSize"), nullptr);
  }
  // The view is closed by now but the graph is still alive, so its properties can show that the
  // observers were taken off.
  for (const char* name : visualProperties) EXPECT_EQ(bare->getProperty(name)->countObservers(), 0u);
  delete bare;
}

TEST_F(Style, AVisualPropertyOfAnotherTypeIsObservedButNotCopied) {
  Graph* odd = labelledGraph(3);
  setStrings(odd, "viewColor", {"red", "green", "blue"});
  // The result is dropped because the call is made for its effect: it creates an integer property
  // under a name the view uses for a colour.
  odd->getProperty<IntegerProperty>("viewBorderColor");
  {
    OpenView v(odd);
    v.configure({0, "Improved Walker", {}, false});
    Graph* w = v.working();
    // These are the copies of the input nodes. With no colour to take from a string property, they
    // keep the default fill.
    for (node n : v.clone()->nodes())
      EXPECT_EQ(w->getProperty<ColorProperty>("viewColor")->getNodeValue(n), defaultFill);
    EXPECT_TRUE(workingNodeLabelled(v, "n2").isValid());  // labels still copied
    EXPECT_EQ(odd->getProperty("viewColor")->countObservers(), 1u);
    EXPECT_EQ(odd->getProperty("viewBorderColor")->countObservers(), 1u);
    // Editing the odd property still reloads the view.
    CoutCapture out;
    Observable::holdObservers();  // one batch
    // The capture begins after configure, so that reload is not counted. Notices are held back
    // until unholdObservers, which is why the count is read only after it.
    odd->getProperty<StringProperty>("viewColor")->setNodeValue(odd->nodes()[0], "black");
    Observable::unholdObservers();
    EXPECT_EQ(out.reloads(), 1u);
  }
  delete odd;
}

TEST_F(Style, TheUsersGraphKeepsItsNodesEdgesAndValues) {
  // Gives the edge comparison something to compare, since SetUp adds no edges.
  graph->addEdge(graph->nodes()[2], graph->nodes()[3]);
  const std::vector<node> nodesBefore = graph->nodes();
  const std::vector<edge> edgesBefore = graph->edges();
  // A flat list of five values for each node, 20 for the four nodes. The list made afterwards must
  // walk nodes and names in the same order to be comparable.
  std::vector<std::string> valuesBefore;
  for (node n : nodesBefore)
    for (const char* p : {"k", "viewColor", "viewBorderColor", "viewLabel", "viewTexture"})
      valuesBefore.push_back(graph->getProperty(p)->getNodeStringValue(n));
  {
    OpenView v(graph);
    // Builds the tree from attributes and then from subgraphs, with bundling on. The block then
    // closes the view, so the comparisons also cover what closing does to the graph.
    for (int type : {0, 1}) v.configure({type, "Squarified Tree Map", {"k", "m"}, true});
  }
  EXPECT_EQ(graph->nodes(), nodesBefore);
  EXPECT_EQ(graph->edges(), edgesBefore);
  std::vector<std::string> valuesAfter;
  for (node n : graph->nodes())
    for (const char* p : {"k", "viewColor", "viewBorderColor", "viewLabel", "viewTexture"})
      valuesAfter.push_back(graph->getProperty(p)->getNodeStringValue(n));
  EXPECT_EQ(valuesAfter, valuesBefore);
}

}  // namespace
}  // namespace mrv::test
