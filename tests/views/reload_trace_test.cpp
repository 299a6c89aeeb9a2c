// The progress lines of one whole reload, for each way of deriving the tree:
// every line, in order, exactly (the layout time by its pattern).
#include <gtest/gtest.h>

#include "RecordingAlgorithms.h"
#include "ViewTestSupport.h"

namespace mrv::test {
namespace {

// Compares what one configure call prints with the lines expected of it. The first test runs a
// table of settings and puts each case's builder lines between fixed lines for loading and
// drawing; the second looks at the end of the output when the layout leaves a message. Capture
// starts after the view is opened, so lines printed on opening stay out. The view is closed before
// its graph is deleted.
const std::string B =
    "void mrv::Hierarchical::buildGraphHierarchy(const vector<mrv::node> &, "
    "std::vector<std::string>::const_iterator, std::vector<std::string>::const_iterator, mrv::node)";
// Printed by a call that still has a property to split on, even if there are no nodes. A call that
// builds leaves prints only B.
const std::string BEnd = B + "[END]";
const std::string C = "void mrv::Hierarchical::createTree(mrv::Graph *, mrv::Graph *, mrv::node)";
const std::string CEnd = C + "[END]";

class ReloadTrace : public RecordedViewTest {};

// n0..n3; k = a b a b; subgraphs A{n0} and B{n1,n2} with B1{n1} in B; the
// edges n0->n1, n0->n2, n2->n3 make a tree.
Graph* fixture() {
  Graph* g = labelledGraph(4);
  g->setName("G");
  setStrings(g, "k", {"a", "b", "a", "b"});
  const std::vector<node> n = g->nodes();
  g->addSubGraph("A")->addNode(n[0]);
  Graph* b = g->addSubGraph("B");
  b->addNode(n[1]);
  b->addNode(n[2]);
  b->addSubGraph("B1")->addNode(n[1]);
  g->addEdge(n[0], n[1]);
  g->addEdge(n[0], n[2]);
  g->addEdge(n[2], n[3]);
  return g;
}

struct TraceCase {
  const char* what;
  Settings settings;
  std::vector<std::string> builderLines;
  bool emptyGraph = false;
};

TEST_F(ReloadTrace, OneReloadWritesEachStepInOrder) {
  // In the two-level case the top call prints B, group a prints B, its two labels print B and B,
  // then BEnd closes a; group b repeats this and the last BEnd closes the top. In the graph
  // hierarchy case G, A, B and B1 each print C twice, and B1, B and G end one after another.
  const TraceCase cases[] = {
      {"attributes, one property of two values: the top call and one per group",
       {0, "Squarified Tree Map", {"k"}, false},
       {B, B, B, BEnd}},
      {"attributes, no property: one call building the leaves, no end line",
       {0, "Squarified Tree Map", {}, false},
       {B}},
      {"attributes, two levels",
       {0, "Squarified Tree Map", {"k", "viewLabel"}, false},
       {B, B, B, B, BEnd, B, B, B, BEnd, BEnd}},
      {"attributes on a graph without nodes", {0, "Squarified Tree Map", {"k"}, false}, {B, BEnd}, true},
      {"graph hierarchy: the signature twice on entry, the end after each subtree",
       {1, "Improved Walker", {}, false},
       {C, C, C, C, CEnd, C, C, C, C, CEnd, CEnd, CEnd}},
      {"graph relation: no builder lines", {2, "Tree Radial", {}, false}, {}},
  };
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.what);
    Graph* g = c.emptyGraph ? newGraph() : fixture();
    // The typed getProperty creates "k", so the selected name exists although no node has a value
    // for it.
    if (c.emptyGraph) g->getProperty<StringProperty>("k");
    {
      OpenView v(g);
      CoutCapture out;
      v.configure(c.settings);
      // Exact lines, but for the composite's address and the layout's time.
      std::vector<std::string> expected{"display : ", "void mrv::Hierarchical::loadProperties()",
                                        "void mrv::Hierarchical::loadProperties()[END]",
                                        "void mrv::Hierarchical::initTree(bool)[END]"};
      expected.insert(expected.end(), c.builderLines.begin(), c.builderLines.end());
      // The Squari lines are expected in each case, also for Improved Walker and Tree Radial.
      // Properties are loaded a second time once the drawing is done.
      for (const char* line :
           {"void mrv::Hierarchical::drawTree()", "Squari",
            "Squari [END] :: ", "void mrv::Hierarchical::drawTree()[END]",
            "void mrv::Hierarchical::loadProperties()", "void mrv::Hierarchical::loadProperties()[END]"})
        expected.push_back(line);
      const std::vector<std::string> lines = out.lines();
      // Equal sizes make the indexing below valid for both lists, and a failure prints the lines
      // that did come out.
      ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
      for (size_t i = 0; i < lines.size(); ++i) {
        // Two expected entries are only prefixes and serve as markers for a pattern match; the
        // others must be equal to the character.
        if (expected[i] == "display : ")
          EXPECT_TRUE(matches(lines[i], "display : 0x[0-9a-f]+")) << lines[i];
        else if (expected[i] == "Squari [END] :: ")
          EXPECT_TRUE(matches(lines[i], "Squari \\[END\\] :: [0-9.e+-]+s")) << lines[i];
        else
          EXPECT_EQ(lines[i], expected[i]) << "line " << i;
      }
    }
    delete g;
  }
}

TEST_F(ReloadTrace, WithBundlingTheLayoutsMessageStandsBeforeTheEndLine) {
  resetRecorders();
  // The recorder's output is shared state, so it is set before configure runs the layout and reset
  // at the end, or later tests would see the message too.
  recorderOutput().errorMessage = "a note from the layout";
  Graph* g = fixture();
  {
    OpenView v(g);
    CoutCapture out;
    v.configure({2, "Tree Radial", {}, true});
    std::vector<std::string> lines = out.lines();
    // Without four lines, the iterator below would point before the start of the vector.
    ASSERT_GE(lines.size(), 4u);
    // Four lines reach back to the message: the message itself, the end of drawTree, and the two
    // lines of the second loadProperties.
    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail[0], "a note from the layout");
    EXPECT_EQ(tail[1], "void mrv::Hierarchical::drawTree()[END]");
    EXPECT_EQ(tail[2], "void mrv::Hierarchical::loadProperties()");
  }
  delete g;
  resetRecorders();
}

}  // namespace
}  // namespace mrv::test
