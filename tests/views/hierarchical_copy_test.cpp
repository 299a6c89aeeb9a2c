// Moving values between the view's graphs a million nodes at a time:
// copyIfDifferent compares and writes on all threads when nobody hears of the
// change, node by node otherwise, and must leave the same values both ways.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HierarchicalCopy.h"
#include "core/Graph.h"
#include "core/Observable.h"
#include "core/Properties.h"

namespace mrv {
namespace {

struct Ear : Observable {
  size_t events = 0;
  void treatEvent(const Event&) override { ++events; }
};

// Two graphs of `count` nodes with the same ids.
struct GraphPair {
  std::unique_ptr<Graph> from{newGraph()}, to{newGraph()};
  std::vector<node> nodes;
  explicit GraphPair(size_t count) {
    for (size_t i = 0; i < count; ++i) nodes.push_back(from->addNode()), to->addNode();
  }
};

TEST(HierarchicalCopy, CopiedOnAllThreadsOrNodeByNodeTheValuesAreTheSame) {
  // How many nodes the source sets, one in `every`: most of them, or so few
  // that the copy may stay a hash map.
  for (size_t every : {1, 3, 997}) {
    GraphPair quiet(200000), heard(200000);
    for (GraphPair* g : {&quiet, &heard}) {
      auto* source = g->from->getProperty<StringProperty>("name");
      auto* points = g->from->getProperty<CoordVectorProperty>("points");
      for (size_t i = 0; i < g->nodes.size(); i += every) {
        source->setNodeValue(g->nodes[i], "node " + std::to_string(i));
        points->setNodeValue(g->nodes[i], std::vector<Coord>(i % 4, Coord(float(i), 1, 2)));
      }
      // Some values already there, the same or not.
      g->to->getProperty<StringProperty>("name")->setNodeValue(g->nodes[6], "node 6");
      g->to->getProperty<StringProperty>("name")->setNodeValue(g->nodes[8], "stale");
    }
    Ear ear;
    heard.to->getProperty<StringProperty>("name")->addListener(&ear);
    heard.to->getProperty<CoordVectorProperty>("points")->addListener(&ear);
    for (GraphPair* g : {&quiet, &heard}) {
      const auto* source = g->from->getProperty<StringProperty>("name");
      const auto* points = g->from->getProperty<CoordVectorProperty>("points");
      copyIfDifferent(g->to->getProperty<StringProperty>("name"), g->nodes,
                      [source](node n) { return source->getNodeValue(n); });
      copyIfDifferent(g->to->getProperty<CoordVectorProperty>("points"), g->nodes,
                      [points](node n) -> decltype(auto) { return points->getNodeValue(n); });
    }
    EXPECT_GT(ear.events, 0u);
    const auto* names = quiet.to->getProperty<StringProperty>("name");
    const auto* heardNames = heard.to->getProperty<StringProperty>("name");
    const auto* points = quiet.to->getProperty<CoordVectorProperty>("points");
    const auto* heardPoints = heard.to->getProperty<CoordVectorProperty>("points");
    const auto* source = quiet.from->getProperty<StringProperty>("name");
    for (size_t i = 0; i < quiet.nodes.size(); ++i) {
      const node n = quiet.nodes[i];
      ASSERT_EQ(names->getNodeValue(n), source->getNodeValue(n)) << "every " << every << ", node " << i;
      ASSERT_EQ(names->getNodeValue(n), heardNames->getNodeValue(n)) << "every " << every << ", node " << i;
      ASSERT_EQ(points->getNodeValue(n), heardPoints->getNodeValue(n)) << "every " << every << ", node " << i;
    }
    heard.to->getProperty<StringProperty>("name")->removeListener(&ear);
    heard.to->getProperty<CoordVectorProperty>("points")->removeListener(&ear);
  }
}

}  // namespace
}  // namespace mrv
