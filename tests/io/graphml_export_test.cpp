// Export then import gives the same graph: elements, property types and
// values, subgraph tree, names, memberships, local properties, attributes.
#include "io/GraphMLExport.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "core/Properties.h"
#include "io/GraphMLImport.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

// Every property type with non-default values on some elements and changed
// defaults, subgraphs three deep with overlapping siblings, local
// properties and attributes of several types.
std::unique_ptr<Graph> richGraph() {
  // The smart pointer holds the root alone; the subgraphs made below are used through plain
  // pointers and are not deleted here.
  std::unique_ptr<Graph> g(newGraph());
  g->setName("root graph");
  std::vector<node> n;
  g->addNodes(6, &n);
  // The last edge runs from n[4] to itself, so a loop has to survive too, and n[5] has no edge at
  // all.
  std::vector<edge> e{g->addEdge(n[0], n[1]), g->addEdge(n[1], n[2]), g->addEdge(n[2], n[0]),
                      g->addEdge(n[3], n[4]), g->addEdge(n[4], n[4])};
  auto* d = g->getProperty<DoubleProperty>("weight");
  // 1.5 is the value of nodes that have none of their own, such as n[2] in the root. 0.1 has no
  // exact binary form and -1e30 is far out of the usual range, so both try how numbers are
  // written.
  d->setAllNodeValue(1.5);
  d->setNodeValue(n[0], 0.1);
  d->setEdgeValue(e[1], -1e30);
  g->getProperty<IntegerProperty>("rank")->setNodeValue(n[2], -3);
  g->getProperty<BooleanProperty>("flag")->setEdgeValue(e[0], true);
  g->getProperty<ColorProperty>("viewColor")->setNodeValue(n[1], Color(10, 20, 30, 40));
  auto* s = g->getProperty<StringProperty>("label");
  // An XML reader turns a bare carriage return, alone or before a line feed, into a line feed.
  // These survive just when they are written as character references. The leading spaces, the
  // markup characters and the quotes are other things that careless writing or reading would
  // change.
  s->setNodeValue(n[3], "  spaced, <tagged> & \"quoted\"\nsecond line\r\nthird\r");
  s->setEdgeValue(e[2], "é ü 中");
  auto* layout = g->getProperty<LayoutProperty>("viewLayout");
  layout->setNodeValue(n[4], Coord(1.25f, -2.5f, 3));
  layout->setEdgeValue(e[3], {Coord(0, 1, 0), Coord(2, 3, 0)});
  g->getProperty<SizeProperty>("viewSize")->setAllNodeValue(Size(2, 2, 0));
  g->getProperty<CoordVectorProperty>("viewPolygonCoords")->setNodeValue(n[5], {Coord(0, 0, 0), Coord(1, 1, 1)});
  g->getProperty<DoubleVectorProperty>("viewLabelPathsSize")->setEdgeValue(e[4], {0.5, 2});
  g->getProperty<IntegerVectorProperty>("ints")->setNodeValue(n[0], {1, -2, 3});
  g->getProperty<StringVectorProperty>("words")->setNodeValue(n[1], {"a b", "c,d"});
  // The same number as int and as unsigned, and the float beside the doubles above, check that an
  // attribute keeps its type and not just its value.
  g->setAttribute("count", 7);
  g->setAttribute("unsigned", 7u);
  g->setAttribute("long", -5000000000L);
  g->setAttribute("float", 0.1f);
  g->setAttribute("tint", Color(1, 2, 3, 4));
  g->setAttribute("words", std::vector<std::string>{"x", "y z"});
  DataSet nested;
  nested.set("inner", true);
  g->setAttribute("nested", nested);

  Graph* a = g->addSubGraph("A");
  // The nodes go in before the edge, so both ends of e[0] are already in the subgraph when it is
  // added.
  for (int i : {0, 1, 2}) a->addNode(n[i]);
  a->addEdge(e[0]);
  Graph* a1 = a->addSubGraph("A1");
  a1->addNode(n[1]);
  a1->addNode(n[2]);
  // A itself was given just e[0], while A1 inside it gets e[1], whose ends n[1] and n[2] were
  // added first.
  a1->addEdge(e[1]);
  Graph* a1x = a1->addSubGraph("A1x");
  a1x->addNode(n[2]);
  a1x->getLocalProperty<DoubleProperty>("weight")->setNodeValue(n[2], 99);  // shadows the root's
  a1x->setAttribute("depth", 3);
  // n[1] is in A, A1 and B at once, so membership cannot be written as one place for each node.
  Graph* b = g->addSubGraph("B");  // overlaps A
  b->addNode(n[1]);
  b->addNode(n[3]);
  b->getLocalProperty<StringProperty>("note")->setNodeValue(n[3], "in B");
  return g;
}

// With `localOnly` just the properties made in the graph itself are compared, so those inherited
// from the root are not compared again at each level. Values are compared as strings, which lets
// one loop handle all types.
void expectSameProperties(const Graph* expected, const Graph* actual, bool localOnly) {
  auto names = [&](const Graph* g) {
    std::vector<std::string> result;
    for (const std::string& name : iterate(localOnly ? g->getLocalProperties() : g->getProperties()))
      result.push_back(name);
    return result;
  };
  // The lists are compared in order, so the order of the properties has to survive as well. A
  // fatal failure here leaves this function but not its caller.
  ASSERT_EQ(names(expected), names(actual)) << expected->getName();
  for (const std::string& name : names(expected)) {
    PropertyInterface* p = expected->getProperty(name);
    PropertyInterface* q = actual->getProperty(name);
    ASSERT_EQ(p->getTypename(), q->getTypename()) << name;
    EXPECT_EQ(p->getNodeDefaultStringValue(), q->getNodeDefaultStringValue()) << name;
    EXPECT_EQ(p->getEdgeDefaultStringValue(), q->getEdgeDefaultStringValue()) << name;
    // Elements are paired by position. This relies on the caller having checked that both graphs
    // have the same nodes and edges, since `actual` is indexed up to the size of `expected`.
    for (size_t i = 0; i < expected->nodes().size(); ++i)
      EXPECT_EQ(p->getNodeStringValue(expected->nodes()[i]), q->getNodeStringValue(actual->nodes()[i]))
          << name << " node " << i;
    for (size_t i = 0; i < expected->edges().size(); ++i)
      EXPECT_EQ(p->getEdgeStringValue(expected->edges()[i]), q->getEdgeStringValue(actual->edges()[i]))
          << name << " edge " << i;
  }
}

void expectSameGraph(const Graph* expected, const Graph* actual) {
  EXPECT_EQ(expected->getName(), actual->getName());
  EXPECT_TRUE(expected->getAttributes() == actual->getAttributes()) << expected->getName();
  // The node and edge handles themselves must be equal, not just their number. That is what allows
  // the loop below to use an edge of `expected` to ask `actual` for its ends.
  ASSERT_EQ(expected->nodes(), actual->nodes()) << expected->getName();
  ASSERT_EQ(expected->edges(), actual->edges()) << expected->getName();
  for (edge e : expected->edges()) EXPECT_EQ(expected->ends(e), actual->ends(e));
  // The root is compared with all its properties, and a subgraph with its local ones.
  expectSameProperties(expected, actual, expected != expected->getRoot());
  // Equal counts are needed before the loop pairs the subgraphs by index. The recursion then goes
  // down to A1x, so siblings have to keep their order too.
  ASSERT_EQ(expected->numberOfSubGraphs(), actual->numberOfSubGraphs());
  for (size_t i = 0; i < expected->subGraphs().size(); ++i)
    expectSameGraph(expected->subGraphs()[i], actual->subGraphs()[i]);
}

// The round trip stays in memory, so a failure here is not about files. The result can be null,
// and the callers check it before use.
std::unique_ptr<Graph> exportAndImport(const Graph* graph) {
  ImportError error;
  std::unique_ptr<Graph> back(importGraphMLFromBytes(exportGraphMLToString(graph), "exported.graphml", error));
  EXPECT_TRUE(back) << error.toString();
  return back;
}

TEST(GraphMLExport, RoundTripKeepsEverything) {
  auto graph = richGraph();
  auto back = exportAndImport(graph.get());
  ASSERT_TRUE(back);
  expectSameGraph(graph.get(), back.get());
}

TEST(GraphMLExport, RoundTripOfTheRoundTripIsTheSameText) {
  auto graph = richGraph();
  auto back = exportAndImport(graph.get());
  ASSERT_TRUE(back);
  // Comparing the texts also catches differences that the comparison of the graphs does not look
  // at, and shows that writing does not depend on how the graph was built.
  EXPECT_EQ(exportGraphMLToString(graph.get()), exportGraphMLToString(back.get()));
}

TEST(GraphMLExport, ASubgraphExportsAsAGraphWithItsInheritedProperties) {
  auto graph = richGraph();
  Graph* a1 = graph->subGraphs()[0]->subGraphs()[0];
  // A1 becomes the root of the new graph, so the properties it saw from above have to be written
  // as its own; otherwise `weight` would be lost.
  auto back = exportAndImport(a1);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getName(), "A1");
  EXPECT_EQ(back->numberOfNodes(), 2u);
  EXPECT_EQ(back->numberOfEdges(), 1u);
  ASSERT_EQ(back->numberOfSubGraphs(), 1u);
  EXPECT_EQ(back->subGraphs()[0]->getName(), "A1x");
  auto* weight = back->getProperty<DoubleProperty>("weight");
  ASSERT_NE(weight, nullptr);
  // The second node of A1 is n[2], which has no weight of its own in the root and so has the
  // default 1.5.
  EXPECT_EQ(weight->getNodeValue(back->nodes()[1]), 1.5);  // the root's value, inherited
  auto* shadow = back->subGraphs()[0]->getLocalProperty<DoubleProperty>("weight");
  // The same node has 99 in A1x, whose local property must come back beside the inherited one and
  // not replace it.
  EXPECT_EQ(shadow->getNodeValue(back->nodes()[1]), 99.0);
}

TEST(GraphMLExport, AnEmptyGraphRoundTrips) {
  // With no nodes, properties or subgraphs, the text must still be a valid document that the
  // importer accepts.
  std::unique_ptr<Graph> graph(newGraph());
  auto back = exportAndImport(graph.get());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->numberOfNodes(), 0u);
  EXPECT_EQ(back->numberOfSubGraphs(), 0u);
}

TEST(GraphMLExport, WritesAFileThatImports) {
  test::ScratchDir dir;
  auto graph = richGraph();
  std::string error;
  ASSERT_TRUE(exportGraphML(graph.get(), dir.file("out.graphml"), error)) << error;
  ImportError importError;
  std::unique_ptr<Graph> back(importGraphML(dir.file("out.graphml"), importError));
  ASSERT_TRUE(back) << importError.toString();
  expectSameGraph(graph.get(), back.get());
  // One entry means that the export left nothing in the directory besides the file asked for.
  EXPECT_EQ(dir.entryCount(), 1u);
}

}  // namespace
}  // namespace mrv
