// The tree writers: nested JSON that d3-hierarchy reads, and a CSV table of
// the tree's nodes; read back here with nlohmann and the project's CSV rules.
#include "io/TreeJsonExport.h"

#include <memory>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Graph.h"
#include "core/Properties.h"
#include "io/ExportedTree.h"
#include "io/TreeCsvExport.h"

namespace mrv {
namespace {

using Json = nlohmann::ordered_json;

// root "all" -> inner "group: a" -> leaves x (3), y (5); root -> leaf z (2),
// the leaves standing for three input nodes.
class SmallTree : public ::testing::Test {
 protected:
  // Builds the input graph and, by hand, the tree over it. The tree's vectors are parallel: index
  // 0 is the root, 1 the group, 2 the leaf z, 3 x and 4 y. A new tree node needs an entry in each
  // of them.
  void SetUp() override {
    input_.reset(newGraph());
    input_->addNodes(3, &inputNodes_);
    auto* size = input_->getProperty<DoubleProperty>("size");
    auto* group = input_->getProperty<StringProperty>("group");
    auto* flag = input_->getProperty<BooleanProperty>("flag");
    auto* name = input_->getProperty<StringProperty>("name");
    auto* value = input_->getProperty<IntegerProperty>("value");
    input_->getProperty<StringProperty>("viewLabel");
    const double sizes[] = {3, 5, 2};
    const char* names[] = {"x", "y", "z, \"quoted\""};
    for (int i = 0; i < 3; ++i) {
      size->setNodeValue(inputNodes_[i], sizes[i]);
      group->setNodeValue(inputNodes_[i], i < 2 ? "a" : "b");
      name->setNodeValue(inputNodes_[i], names[i]);
      // The values 10, 11 and 12 differ from all the measures, so a test can tell the input's
      // "value" from the tree's own: y has 11 in one and 5 in the other.
      value->setNodeValue(inputNodes_[i], 10 + i);
    }
    // Only y is set; x and z keep the default false, which the JSON must still write out.
    flag->setNodeValue(inputNodes_[1], true);
    // Breadth-first order: a parent's index is lower than those of its children, so walking from
    // the back meets children before their parent.
    tree_.parent = {ExportedTree::NoParent, 0, 0, 1, 1};
    tree_.label = {"all", "group: a", "z, \"quoted\"", "x", "y"};
    // Only the leaves carry measures here. sumMeasures() below fills in the rest: 3 + 5 = 8 for
    // the group, then 8 + 2 = 10 for the root.
    tree_.measure = {0, 0, 2, 3, 5};
    tree_.position = {Coord(0, 0, 0), Coord(-1, 0.5f, 0), Coord(2, 0, 0), Coord(-1.5f, 0, 0),
                      Coord(0.1f, 0, 0)};
    tree_.size = {Size(10, 8, 0), Size(4, 4, 0), Size(1, 1, 0), Size(1, 2, 0), Size(2, 1, 0)};
    // A default node() marks a tree node that stands for no input node. The leaves are in another
    // order than the input: z is the input's third node, x the first and y the second.
    tree_.inputNode = {node(), node(), inputNodes_[2], inputNodes_[0], inputNodes_[1]};
    tree_.input = input_.get();
    for (const char* p : {"size", "group", "flag", "name", "value"})
      tree_.properties.push_back(input_->getProperty(p));
    tree_.sumMeasures();
  }

  // Declared before tree_ and so destroyed after it: tree_ points to this graph and to its
  // properties.
  std::unique_ptr<Graph> input_;
  std::vector<node> inputNodes_;
  ExportedTree tree_;
};

TEST_F(SmallTree, SumsMeasuresBottomUpAndKnowsDepths) {
  EXPECT_EQ(tree_.measure, (std::vector<double>{10, 8, 2, 3, 5}));
  EXPECT_EQ(tree_.depths(), (std::vector<uint32_t>{0, 1, 1, 2, 2}));
}

// The writer uses "name" and "value" for the label and the measure, so input properties of those
// names need care: "value" moves to "input.value", and "name" is left out where it equals the
// label. The other properties keep their names.
TEST_F(SmallTree, JsonNestsTheTreeWithLeafValuesAndInputProperties) {
  const Json root = Json::parse(exportTreeJson(tree_));
  EXPECT_EQ(root["name"], "all");
  EXPECT_FALSE(root.contains("value"));  // d3's sum() adds the leaves' values up
  ASSERT_EQ(root["children"].size(), 2u);
  const Json& group = root["children"][0];
  EXPECT_EQ(group["name"], "group: a");
  ASSERT_EQ(group["children"].size(), 2u);
  // Children keep the order of their tree indexes, so x is child 0 and y is child 1.
  const Json& y = group["children"][1];
  EXPECT_EQ(y["name"], "y");
  EXPECT_EQ(y["value"], 5);
  EXPECT_EQ(y["size"], 5.0);
  EXPECT_EQ(y["group"], "a");
  EXPECT_EQ(y["flag"], true);
  EXPECT_EQ(y["input.value"], 11);         // the input's "value" does not hide the measure
  EXPECT_FALSE(y.contains("input.name"));  // the label says it already
  EXPECT_FALSE(y.contains("children"));
  const Json& z = root["children"][1];
  EXPECT_EQ(z["name"], "z, \"quoted\"");
  EXPECT_EQ(z["value"], 2);
  EXPECT_EQ(z["flag"], false);
}

// The label of z holds a comma and quotes, so its field is quoted and the inner quotes are
// doubled. Splitting the text at line ends gives whole rows only because no label here contains a
// line break.
TEST_F(SmallTree, CsvHasOneRowPerTreeNodeBreadthFirst) {
  std::istringstream csv(exportTreeCsv(tree_));
  std::vector<std::string> rows;
  for (std::string row; std::getline(csv, row);) rows.push_back(row);
  EXPECT_EQ(rows, (std::vector<std::string>{"id,parent,depth,label,measure,x,y,width,height",
                                            "0,,0,all,10,0,0,10,8", "1,0,1,group: a,8,-1,0.5,4,4",
                                            "2,0,1,\"z, \"\"quoted\"\"\",2,2,0,1,1", "3,1,2,x,3,-1.5,0,1,2",
                                            "4,1,2,y,5,0.1,0,2,1"}));
}

// Node i hangs under node i - 1, so the tree is one chain with a single leaf at its end. A writer
// that called itself for each level would need a million nested calls.
TEST(TreeExport, APathAsDeepAsAMillionIsWrittenWhole) {
  ExportedTree path;
  const uint32_t n = 1000000;
  path.parent.resize(n);
  path.parent[0] = ExportedTree::NoParent;
  for (uint32_t i = 1; i < n; ++i) path.parent[i] = i - 1;
  path.label.assign(n, "p");
  path.measure.assign(n, 1);
  path.position.resize(n);
  path.size.resize(n);
  path.inputNode.resize(n);
  path.sumMeasures();
  // Inner measures are replaced by the sum of their children, not added to it: each node starts
  // with 1 and the root still ends with 1, the measure of the one leaf.
  EXPECT_EQ(path.measure[0], 1);
  const std::string json = exportTreeJson(path);
  // Counting braces as plain characters works because the labels are all "p" and no string holds a
  // brace. The deepest point must be one object per tree node, and the count must return to zero
  // at the end.
  size_t depth = 0, deepest = 0;
  for (char c : json) {
    if (c == '{') deepest = std::max(deepest, ++depth);
    if (c == '}') --depth;
  }
  EXPECT_EQ(deepest, n);
  EXPECT_EQ(depth, 0u);
  // One line break per tree node keeps the text's size in step with the number of nodes; indenting
  // by depth would make a chain like this grow with its square.
  EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), n);
}

// With no nodes there is no root to write, yet both outputs stay well formed and end with a line
// break.
TEST(TreeExport, AnEmptyTreeIsAnEmptyObjectAndAHeader) {
  ExportedTree none;
  EXPECT_EQ(exportTreeJson(none), "{}\n");
  EXPECT_EQ(exportTreeCsv(none), "id,parent,depth,label,measure,x,y,width,height\n");
}

}  // namespace
}  // namespace mrv
