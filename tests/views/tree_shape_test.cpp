// The tree the view hands to the layout, for each way of deriving it. The
// layout is a recorder registered under the host's name, so the tree is seen
// as it stands at layout time (the view removes its created root and edges
// once the layout has run).
#include <gtest/gtest.h>

#include "RecordingAlgorithms.h"
#include "core/SubGraphHolder.h"
#include "ViewTestSupport.h"

namespace mrv::test {
namespace {

class TreeShape : public RecordedViewTest {
 protected:
  // The tree of the last layout run of the view.
  static std::string laidOutTree() {
    return layoutCalls().empty() ? std::string("<no layout run>") : layoutCalls().back().tree.text();
  }
};

struct AttributeCase {
  const char* what;
  std::vector<std::vector<std::string>> values;  // per property, per node
  std::vector<std::string> selected;
  const char* expected;
};

std::vector<std::string> propertyNames() { return {"k", "m", "x"}; }

TEST_F(TreeShape, AttributesGroupLevelByLevelInByteOrder) {
  const AttributeCase cases[] = {
      {"no property selected: an unlabelled root over every node in input order",
       {{"b", "a", "b"}},
       {},
       "[n0,n1,n2]"},
      {"one property", {{"b", "a", "b"}}, {"k"}, "k[k: a[n1],k: b[n0,n2]]"},
      {"all nodes share one value", {{"v", "v", "v"}}, {"k"}, "k[k: v[n0,n1,n2]]"},
      {"text order, not numeric order; a prefix first; the empty text first",
       {{"9", "10", "A", "", "abc", "ab"}},
       {"k"},
       "k[k: [n3],k: 10[n1],k: 9[n0],k: A[n2],k: ab[n5],k: abc[n4]]"},
      {"bytes compare unsigned: a UTF-8 letter after every ASCII one",
       {{"\xc3\xa9t\xc3\xa9", "z", "Z"}},
       {"k"},
       "k[k: Z[n2],k: z[n1],k: \xc3\xa9t\xc3\xa9[n0]]"},
      {"two levels, each group split again",
       {{"b", "a", "b", "a"}, {"y", "x", "x", "x"}},
       {"k", "m"},
       "k[k: a[m: x[n1,n3]],k: b[m: x[n2],m: y[n0]]]"},
      {"the selection order decides the level order",
       {{"b", "a", "b", "a"}, {"y", "x", "x", "x"}},
       {"m", "k"},
       "m[m: x[k: a[n1,n3],k: b[n2]],m: y[k: b[n0]]]"},
      {"a selected name that names no property is skipped, the others still build",
       {{"b", "a", "b"}, {"y", "x", "y"}},
       {"gone", "m"},
       "m[m: x[n1],m: y[n0,n2]]"},
  };
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.what);
    resetRecorders();
    Graph* g = labelledGraph(static_cast<unsigned int>(c.values[0].size()));
    for (size_t p = 0; p < c.values.size(); ++p) setStrings(g, propertyNames()[p], c.values[p]);
    {
      OpenView v(g);
      ASSERT_TRUE(v.ok());
      v.configure({0, "Improved Walker", c.selected, false});
      EXPECT_EQ(laidOutTree(), c.expected);
    }
    delete g;
  }
}

TEST_F(TreeShape, AttributesOnAGraphWithoutNodesGiveALabelledRootAlone) {
  Graph* g = newGraph();
  g->getProperty<StringProperty>("k");
  {
    OpenView v(g);
    v.configure({0, "Improved Walker", {"k"}, false});
    EXPECT_EQ(laidOutTree(), "k");
    // The created root goes once the layout has run.
    EXPECT_EQ(v.tree()->numberOfNodes(), 0u);
    EXPECT_EQ(v.working()->numberOfNodes(), 0u);
  }
  delete g;
}

TEST_F(TreeShape, AttributeGroupsOfNumbersAreGroupedOnTheirText) {
  Graph* g = labelledGraph(4);
  DoubleProperty* d = g->getProperty<DoubleProperty>("d");
  const double values[] = {1.0, 0.5, 1, 10};
  for (int i = 0; i < 4; ++i) d->setNodeValue(g->nodes()[i], values[i]);
  {
    OpenView v(g);
    v.configure({0, "Improved Walker", {"d"}, false});
    EXPECT_EQ(laidOutTree(), "d[d: 0.5[n1],d: 1[n0,n2],d: 10[n3]]");
  }
  delete g;
}

struct SubgraphCase {
  const char* what;
  // Builds the subgraphs of a graph named "G" with nodes n0..n3.
  void (*build)(Graph* g);
  const char* expected;
};

Graph* sub(Graph* parent, const std::string& name, std::vector<unsigned int> nodeIndexes) {
  Graph* s = parent->addSubGraph(name);
  for (unsigned int i : nodeIndexes) s->addNode(parent->getRoot()->nodes()[i]);
  return s;
}

TEST_F(TreeShape, GraphHierarchyFollowsTheSubgraphs) {
  const SubgraphCase cases[] = {
      {"no subgraph: the graph's nodes under its name", [](Graph*) {}, "G[n0,n1,n2,n3]"},
      {"a graph's own nodes outside its subgraphs hang after them, in the graph's order",
       [](Graph* g) {
         Graph* a = sub(g, "A", {0, 1});
         sub(a, "A1", {0});
         sub(a, "A2", {});
         sub(g, "B", {2});
       },
       "G[A[A1[n0],A2,n1],B[n2],n3]"},
      {"a node of two subgraphs has two parents",
       [](Graph* g) {
         sub(g, "A", {0, 1});
         sub(g, "B", {1, 2});
       },
       "G[A[n0,n1],B[n1,n2],n3]"},
      {"siblings in the host's order, not by name; equal names stay two nodes",
       [](Graph* g) {
         sub(g, "Z", {0});
         sub(g, "A", {1});
         sub(g, "A", {2});
       },
       "G[Z[n0],A[n1],A[n2],n3]"},
      {"a graph without a name gets an empty label, not its sibling's",
       [](Graph* g) {
         sub(g, "A", {0});
         sub(g, "B", {1})->removeAttribute("name");
         Graph* c = sub(g, "C", {2});
         c->addSubGraph("inner")->removeAttribute("name");
       },
       "G[A[n0],[n1],C[,n2],n3]"},
      {"the node that stands for a subgraph is its place, not a leaf beside it",
       [](Graph* g) {
         Graph* a = sub(g, "A", {0, 1});
         setSubGraphHolder(a, g->nodes()[3]);
       },
       "G[A[n0,n1],n2]"},
      {"a node standing for two subgraphs takes the first place only",
       [](Graph* g) {
         setSubGraphHolder(sub(g, "A", {0}), g->nodes()[3]);
         setSubGraphHolder(sub(g, "B", {1}), g->nodes()[3]);
       },
       "G[A[n0],B[n1],n2]"},
  };
  for (const SubgraphCase& c : cases) {
    SCOPED_TRACE(c.what);
    resetRecorders();
    Graph* g = labelledGraph(4);
    g->setName("G");
    c.build(g);
    {
      OpenView v(g);
      v.configure({1, "Improved Walker", {}, false});
      EXPECT_EQ(laidOutTree(), c.expected);
    }
    delete g;
  }
}

TEST_F(TreeShape, TheCopyOfAHolderNodeIsTheSubgraphsInnerNodeAndIsDrawn) {
  Graph* g = labelledGraph(4);
  g->setName("G");
  Graph* a = sub(g, "A", {0, 1});
  Graph* a1 = sub(a, "A1", {0});
  setSubGraphHolder(a, g->nodes()[2]);
  setSubGraphHolder(a1, g->nodes()[1]);  // a member of A: stands for A1 inside it
  {
    OpenView v(g);
    v.configure({1, "Squarified Tree Map", {}, false});
    EXPECT_EQ(laidOutTree(), "G[A[A1[n0]],n3]");
    // Every input node's copy is in the tree exactly once, with a parent:
    // none is left behind at a place no layout gave it.
    for (unsigned int i = 0; i < 4; ++i) {
      const node copy = workingNodeLabelled(v, "n" + std::to_string(i));
      ASSERT_TRUE(copy.isValid() && v.tree()->isElement(copy)) << "n" << i;
    }
    // The inner nodes are the holders' copies: the view made no node for them.
    EXPECT_TRUE(innerNodes(v).empty());
  }
  delete g;
}

TEST_F(TreeShape, GraphRelationLaysOutTheCopiesThemselves) {
  Graph* g = labelledGraph(5);
  const std::vector<node> n = g->nodes();
  g->addEdge(n[0], n[2]);
  g->addEdge(n[0], n[1]);
  g->addEdge(n[2], n[3]);
  g->addEdge(n[2], n[4]);
  {
    OpenView v(g);
    v.configure({2, "Improved Walker", {}, false});
    EXPECT_EQ(laidOutTree(), "n0[n2[n3,n4],n1]");
    // The root is a copy of an input node and stays, with every edge.
    EXPECT_EQ(v.tree()->numberOfNodes(), 5u);
    EXPECT_EQ(v.tree()->numberOfEdges(), 4u);
  }
  delete g;
}

TEST_F(TreeShape, CreatedRootAndEdgesGoAfterTheLayoutInnerNodesStay) {
  Graph* g = labelledGraph(4);
  setStrings(g, "k", {"a", "b", "a", "c"});
  g->addEdge(g->nodes()[0], g->nodes()[1]);
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    OpenView v(g);
    v.configure({type, "Improved Walker", {"k"}, false});
    Graph* w = v.working();
    // Copies of every input node and edge remain, nothing more of the edges.
    EXPECT_EQ(w->numberOfEdges(), 1u);
    EXPECT_EQ(v.clone()->numberOfNodes(), 4u);
    const size_t inner = type == 0 ? 3 : 0;  // a, b, c groups; the root is gone
    EXPECT_EQ(innerNodes(v).size(), inner);
    EXPECT_EQ(w->numberOfNodes(), 4u + inner);
    EXPECT_EQ(v.tree()->numberOfEdges(), 0u);
  }
  delete g;
}

}  // namespace
}  // namespace mrv::test
