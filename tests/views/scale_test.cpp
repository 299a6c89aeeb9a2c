// Inputs far from the usual: a path of a million nodes, subgraphs nested ten
// thousand deep, a root with two hundred thousand children, twenty levels of
// attributes. Nothing may overflow the stack, and the trees still come out
// right. The host's own layouts are loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ViewTestSupport.h"

namespace mrv::test {
namespace {

const Color white(255, 255, 255, 255);
const Color grey(200, 200, 200, 255);

Color depthColour(size_t depth) { return depth % 2 == 1 ? grey : white; }

class Scale : public PluginFolderTest {};

TEST_F(Scale, AMillionNodePathUnderGraphRelation) {
  const unsigned int count = 1000000;
  Graph* g = newGraph();
  g->addNodes(count);
  const std::vector<node> n = g->nodes();
  for (unsigned int i = 0; i + 1 < count; ++i) g->addEdge(n[i], n[i + 1]);
  g->getProperty<ColorProperty>("viewBorderColor")->setAllNodeValue(Color(7, 7, 7, 255));
  {
    OpenView v(g);
    for (const char* layout : {"Improved Walker", "Squarified Tree Map"}) {
      SCOPED_TRACE(layout);
      CoutCapture out;
      v.configure({2, layout, {}, false});
      ASSERT_EQ(out.reloads(), 1u);
      Graph* tree = v.tree();
      ASSERT_EQ(tree->numberOfNodes(), count);
      ASSERT_EQ(tree->numberOfEdges(), count - 1);
      // Down the path: depth colours on every node with a child, the
      // user's colour on the last one.
      ColorProperty* border = v.working()->getProperty<ColorProperty>("viewBorderColor");
      node at = tree->getSource();
      size_t depth = 0;
      size_t wrong = 0;
      for (;;) {
        Iterator<node>* next = tree->getOutNodes(at);
        const bool more = next->hasNext();
        const node child = more ? next->next() : node();
        delete next;
        if (!more) break;
        wrong += border->getNodeValue(at) != depthColour(depth);
        at = child;
        ++depth;
      }
      EXPECT_EQ(depth, count - 1);
      EXPECT_EQ(wrong, 0u);
      EXPECT_EQ(border->getNodeValue(at), Color(7, 7, 7, 255));
    }
  }
  delete g;
}

TEST_F(Scale, SubgraphsNestedTenThousandDeep) {
  const unsigned int depth = 10000;
  Graph* g = labelledGraph(2);
  g->setName("G");
  Graph* innermost = g;
  for (unsigned int i = 1; i <= depth; ++i) innermost = innermost->addSubGraph("S" + std::to_string(i));
  innermost->addNode(g->nodes()[0]);
  {
    OpenView v(g);
    CoutCapture out;
    v.configure({1, "Improved Walker", {}, false});
    // Three lines per visited graph: the signature twice, then the end.
    const std::string signature = "void mrv::Hierarchical::createTree(mrv::Graph *, mrv::Graph *, mrv::node)";
    EXPECT_EQ(out.count(signature), 2u * (depth + 1));
    EXPECT_EQ(out.count(signature + "[END]"), depth + 1u);
    // The created root (G) is gone; S1..S10000 remain, each at its depth.
    const std::vector<node> inner = innerNodes(v);
    ASSERT_EQ(inner.size(), depth);
    StringProperty* label = v.working()->getProperty<StringProperty>("viewLabel");
    ColorProperty* border = v.working()->getProperty<ColorProperty>("viewBorderColor");
    size_t wrong = 0;
    std::set<std::string> labels;
    for (node n : inner) {
      const std::string text = label->getNodeValue(n);
      labels.insert(text);
      wrong += border->getNodeValue(n) != depthColour(std::stoul(text.substr(1)));
    }
    EXPECT_EQ(labels.size(), depth);
    EXPECT_EQ(wrong, 0u);
    // n0 is the innermost subgraph's leaf; n1, in no subgraph, hangs under
    // the (deleted) root, so both are drawn.
    EXPECT_TRUE(v.tree()->isElement(workingNodeLabelled(v, "n0")));
    EXPECT_TRUE(v.tree()->isElement(workingNodeLabelled(v, "n1")));
  }
  delete g;
}

TEST_F(Scale, ARootWithTwoHundredThousandChildren) {
  const unsigned int count = 200000;
  Graph* g = newGraph();
  g->addNodes(count + 1);
  const std::vector<node> n = g->nodes();
  StringProperty* id = g->getProperty<StringProperty>("id");
  for (unsigned int i = 0; i <= count; ++i) id->setNodeValue(n[i], std::to_string(i));
  for (unsigned int i = 1; i <= count; ++i) g->addEdge(n[0], n[i]);
  {
    OpenView v(g);
    // Every value its own group: the root's children, in text order.
    CoutCapture out;
    v.configure({0, "Improved Walker", {"id"}, false});
    const std::string signature =
        "void mrv::Hierarchical::buildGraphHierarchy(const vector<mrv::node> &, "
        "std::vector<std::string>::const_iterator, std::vector<std::string>::const_iterator, mrv::node)";
    EXPECT_EQ(out.count(signature), count + 2u);
    EXPECT_EQ(out.count(signature + "[END]"), 1u);
    std::vector<node> inner = innerNodes(v);
    ASSERT_EQ(inner.size(), count + 1u);
    std::sort(inner.begin(), inner.end());  // creation order
    StringProperty* label = v.working()->getProperty<StringProperty>("viewLabel");
    // The groups were created in ascending text order.
    size_t outOfOrder = 0;
    for (size_t i = 1; i < inner.size(); ++i)
      outOfOrder += !(label->getNodeValue(inner[i - 1]) < label->getNodeValue(inner[i]));
    EXPECT_EQ(outOfOrder, 0u);
    EXPECT_EQ(label->getNodeValue(inner.front()), "id: 0");
    EXPECT_EQ(label->getNodeValue(inner[2]), "id: 10");

    // The same star as the graph relation.
    v.configure({2, "Tree Radial", {}, false});
    ColorProperty* border = v.working()->getProperty<ColorProperty>("viewBorderColor");
    const node root = v.tree()->getSource();
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(v.tree()->outDegree(root), count);
    EXPECT_EQ(border->getNodeValue(root), white);
  }
  delete g;
}

TEST_F(Scale, TwentySelectedPropertiesMakeTwentyOneLevels) {
  const unsigned int count = 64;
  const unsigned int levels = 20;
  Graph* g = labelledGraph(count);
  std::vector<std::string> selected;
  // Level i splits on bit (i mod 6) of the node's number.
  for (unsigned int i = 0; i < levels; ++i) {
    const std::string name = "p" + std::to_string(i);
    selected.push_back(name);
    StringProperty* p = g->getProperty<StringProperty>(name);
    for (unsigned int j = 0; j < count; ++j)
      p->setNodeValue(g->nodes()[j], std::to_string((j >> (i % 6)) & 1));
  }
  // The groups expected at each level: the distinct prefixes of values.
  size_t expectedInner = 0;
  for (unsigned int length = 1; length <= levels; ++length) {
    std::set<std::vector<int>> prefixes;
    for (unsigned int j = 0; j < count; ++j) {
      std::vector<int> prefix;
      for (unsigned int i = 0; i < length; ++i) prefix.push_back((j >> (i % 6)) & 1);
      prefixes.insert(prefix);
    }
    expectedInner += prefixes.size();
  }
  {
    OpenView v(g);
    v.configure({0, "Squarified Tree Map", selected, false});
    const std::vector<node> inner = innerNodes(v);
    EXPECT_EQ(inner.size(), expectedInner);
    StringProperty* label = v.working()->getProperty<StringProperty>("viewLabel");
    ColorProperty* border = v.working()->getProperty<ColorProperty>("viewBorderColor");
    size_t wrong = 0;
    std::map<unsigned long, size_t> perLevel;
    for (node n : inner) {
      const std::string text = label->getNodeValue(n);  // "p<i>: <bit>" sits at depth i + 1
      const unsigned long depth = std::stoul(text.substr(1, text.find(':') - 1)) + 1;
      ++perLevel[depth];
      wrong += border->getNodeValue(n) != depthColour(depth);
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(perLevel.size(), levels);
    EXPECT_EQ(perLevel[levels], count);  // the last levels tell every node apart
    for (unsigned int j = 0; j < count; ++j)
      EXPECT_TRUE(v.tree()->isElement(workingNodeLabelled(v, "n" + std::to_string(j))));
  }
  delete g;
}

}  // namespace
}  // namespace mrv::test
