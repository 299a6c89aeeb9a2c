// Nodes holding nodes become nested subgraphs, in the file's order, without
// recursion, refusing cycles and too deep nestings.
#include "io/NodeGroups.h"

#include <memory>

#include <gtest/gtest.h>

#include "FormatTestSupport.h"

namespace mrv {
namespace {

// An array that names each node's holder is turned into nested subgraphs, and the tests check the
// shape that results or the refusal. Entry i of the array is the index of the node holding node i,
// or None at the top. build() makes the nodes, runs buildNodeGroups and returns graph, nodes,
// error text and offending index in one Built.
constexpr uint32_t None = NodeGroups::NoHolder;

struct Built {
  std::unique_ptr<Graph> graph{newGraph()};
  std::vector<node> nodes;
  std::string error;
  uint32_t bad = 0;
  bool ok = false;
};

Built build(const std::vector<uint32_t>& holderOf) {
  Built b;
  b.graph->addNodes(static_cast<unsigned>(holderOf.size()), &b.nodes);
  NodeGroups groups;
  groups.holderOf = holderOf;
  auto name = [](uint32_t i) { return "g" + std::to_string(i); };
  b.ok = buildNodeGroups(b.graph.get(), b.nodes, groups, name, name, b.error, b.bad);
  return b;
}

std::vector<unsigned> ids(const Graph& g) {
  std::vector<unsigned> result;
  for (node n : g.nodes()) result.push_back(n.id);
  return result;
}

TEST(NodeGroups, HoldersDeclaredAnywhereNestInFileOrder) {
  // 3 holds 0 and 4; 4 holds 1; 2 holds 5; holders 3 and 2 are at the top.
  Built b = build({3, 4, None, None, 3, 2});
  ASSERT_TRUE(b.ok) << b.error;
  // Siblings follow node order, not the order in which holders are first named: entry 0 names
  // holder 3, yet g2 comes first.
  EXPECT_EQ(test::subGraphNames(*b.graph), (std::vector<std::string>{"g2", "g3"}));
  const Graph* g3 = b.graph->subGraphs()[1];
  // A holder is not a member of its own subgraph, so 3 is absent. Node 1, held by 4, is in g3 as
  // well as in g4.
  EXPECT_EQ(ids(*g3), (std::vector<unsigned>{0, 1, 4}));
  ASSERT_EQ(test::subGraphNames(*g3), std::vector<std::string>{"g4"});
  EXPECT_EQ(ids(*g3->subGraphs()[0]), std::vector<unsigned>{1});
  EXPECT_EQ(subGraphHolder(g3->subGraphs()[0]), b.nodes[4]);
  EXPECT_EQ(subGraphHolder(g3), b.nodes[3]);
  EXPECT_EQ(ids(*b.graph->subGraphs()[0]), std::vector<unsigned>{5});
}

TEST(NodeGroups, ACycleIsRefusedNamingANodeOnIt) {
  // Node 1 is held by 2, 2 by 3 and 3 by 1. Node 0 stands outside the ring, so it must not be the
  // one reported; any of the other three will do.
  Built b = build({None, 2, 3, 1});
  EXPECT_FALSE(b.ok);
  EXPECT_NE(b.error.find("held by itself"), std::string::npos) << b.error;
  EXPECT_TRUE(b.bad >= 1 && b.bad <= 3) << b.bad;
  Built self = build({0});
  EXPECT_FALSE(self.ok);
}

TEST(NodeGroups, AChainOfAMillionIsRefusedWithoutOverflowingTheStack) {
  std::vector<uint32_t> chain(1000000);
  chain[0] = None;
  for (uint32_t i = 1; i < chain.size(); ++i) chain[i] = i - 1;
  Built b = build(chain);
  EXPECT_FALSE(b.ok);
  EXPECT_NE(b.error.find("deeper than"), std::string::npos) << b.error;
}

TEST(NodeGroups, NestingToTheLimitIsBuilt) {
  // The last node of the chain holds nothing, so MaxGroupDepth + 1 nodes make exactly
  // MaxGroupDepth nested subgraphs.
  std::vector<uint32_t> chain(MaxGroupDepth + 1);
  chain[0] = None;
  for (uint32_t i = 1; i < chain.size(); ++i) chain[i] = i - 1;
  Built b = build(chain);
  ASSERT_TRUE(b.ok) << b.error;
  EXPECT_EQ(b.graph->numberOfDescendantGraphs(), MaxGroupDepth);
}

}  // namespace
}  // namespace mrv
