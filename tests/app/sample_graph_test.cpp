// The sample graph the application opens by default (examples/, made by
// scripts/make-sample-graph.py) holds what every hierarchy type needs:
// string properties to group on, a double to measure, folder subgraphs, and
// edges that cross the groups.
#include <map>
#include <memory>

#include "AppTestSupport.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "io/GraphMLImport.h"

namespace mrv::apptest {
namespace {

class SampleGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImportError error;
    graph_.reset(importGraphML(sampleGraph().toStdString(), error));
    ASSERT_TRUE(graph_) << error.toString();
  }
  // Each node's innermost subgraph names, by node id.
  std::map<unsigned, std::vector<std::string>> subgraphNamesOfNodes() const {
    std::map<unsigned, std::vector<std::string>> names;
    std::vector<const Graph*> pending(graph_->subGraphs().begin(), graph_->subGraphs().end());
    while (!pending.empty()) {
      const Graph* g = pending.back();
      pending.pop_back();
      for (node n : g->nodes()) names[n.id].push_back(g->getName());
      pending.insert(pending.end(), g->subGraphs().begin(), g->subGraphs().end());
    }
    return names;
  }
  std::unique_ptr<Graph> graph_;
};

TEST_F(SampleGraphTest, HasThePropertiesTheViewGroupsAndMeasuresOn) {
  for (const char* name : {"area", "folder", "kind", "viewLabel"})
    EXPECT_NE(dynamic_cast<StringProperty*>(graph_->getProperty(name)), nullptr) << name;
  EXPECT_NE(dynamic_cast<DoubleProperty*>(graph_->getProperty("lines")), nullptr);
  EXPECT_GT(graph_->numberOfNodes(), 50u);
}

// A folder is a subgraph, not a node: every node of the graph is a file with
// its area, folder, kind, size and label.
TEST_F(SampleGraphTest, EveryNodeIsAFileWithItsValues) {
  auto* area = graph_->getProperty<StringProperty>("area");
  auto* folder = graph_->getProperty<StringProperty>("folder");
  auto* label = graph_->getProperty<StringProperty>("viewLabel");
  auto* lines = graph_->getProperty<DoubleProperty>("lines");
  ASSERT_TRUE(area && folder && label && lines);
  int withoutValues = 0;
  std::string example;
  for (node n : graph_->nodes()) {
    if (!area->getNodeValue(n).empty() && !folder->getNodeValue(n).empty() &&
        !label->getNodeValue(n).empty() && lines->getNodeValue(n) > 0)
      continue;
    if (withoutValues++ == 0) example = "node " + std::to_string(n.id);
  }
  EXPECT_EQ(withoutValues, 0) << "nodes without a file's values, first " << example << " of "
                              << graph_->numberOfNodes();
}

TEST_F(SampleGraphTest, EachFileSitsInTheSubgraphOfItsFolder) {
  ASSERT_FALSE(graph_->subGraphs().empty());
  auto* folder = graph_->getProperty<StringProperty>("folder");
  ASSERT_NE(folder, nullptr);
  const auto names = subgraphNamesOfNodes();
  for (node n : graph_->nodes()) {
    const std::string own = folder->getNodeValue(n);
    if (own.empty()) continue;  // no file; the test above says so
    auto found = names.find(n.id);
    ASSERT_NE(found, names.end()) << own << ": node " << n.id << " is in no subgraph";
    const auto& graphs = found->second;
    const bool inFolder = std::find(graphs.begin(), graphs.end(), own) != graphs.end();
    EXPECT_TRUE(inFolder) << "node " << n.id << " of folder " << own;
  }
}

TEST_F(SampleGraphTest, SomeEdgesCrossTheAreas) {
  auto* area = graph_->getProperty<StringProperty>("area");
  ASSERT_NE(area, nullptr);
  unsigned crossing = 0;
  for (edge e : graph_->edges()) {
    const auto& [source, target] = graph_->ends(e);
    if (area->getNodeValue(source) != area->getNodeValue(target)) ++crossing;
  }
  EXPECT_GT(crossing, 10u);
}

}  // namespace
}  // namespace mrv::apptest
