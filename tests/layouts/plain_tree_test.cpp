/*
 * Checks how a PlainTree is built from a parent list, how its weights are filled in, and how
 * damage to its arrays is reported. Trees come from fromParents, which derives child lists, depths
 * and default sizes, or throws std::invalid_argument naming the bad entry. computeWeights then
 * works on leaf weights set by the test. For checkShape, a sound tree is broken in one array at a
 * time, and requireShape must turn the problem into an exception that starts with the caller's
 * name.
 */
#include "PlainTree.h"

#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace mrv {
namespace {

constexpr uint32_t None = PlainTree::NoParent;

TEST(PlainTreeFromParents, ListsChildrenInOrderOfAppearance) {
  // 0 has children 1, 2, 3; 1 has 4 and 5; 3 has 6.
  const PlainTree t = PlainTree::fromParents({None, 0, 0, 0, 1, 1, 3});
  ASSERT_EQ(t.nodeCount(), 7u);
  EXPECT_EQ(std::vector<uint32_t>(t.childrenBegin(0), t.childrenEnd(0)), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(std::vector<uint32_t>(t.childrenBegin(1), t.childrenEnd(1)), (std::vector<uint32_t>{4, 5}));
  EXPECT_TRUE(t.isLeaf(2));
  EXPECT_EQ(t.childCount(3), 1u);
  EXPECT_EQ(t.depth, (std::vector<uint32_t>{0, 1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(t.width.size(), 7u);
  EXPECT_EQ(t.height[6], 1.0f);
  EXPECT_EQ(t.checkShape(), "");
}

TEST(PlainTreeFromParents, EmptyListGivesEmptyTree) {
  const PlainTree t = PlainTree::fromParents({});
  EXPECT_EQ(t.nodeCount(), 0u);
  EXPECT_EQ(t.checkShape(), "");
}

struct BadParents {
  std::string name;
  std::vector<uint32_t> parents;
  std::string mention;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const BadParents& c, std::ostream* os) { *os << c.name; }

class PlainTreeRejects : public testing::TestWithParam<BadParents> {};

TEST_P(PlainTreeRejects, NamesTheEntry) {
  try {
    PlainTree::fromParents(GetParam().parents);
    FAIL() << "accepted a bad parent list";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().mention), std::string::npos) << e.what();
  }
}

// Together the cases fix the numbering fromParents accepts: entry 0 alone holds NoParent, and
// parents come before their children and never decrease along the list. In the last case they run
// 0, 1, 0, and entry 3 is named because its 0 follows a 1.
INSTANTIATE_TEST_SUITE_P(Cases, PlainTreeRejects,
                         testing::Values(BadParents{"root_with_parent", {0, 0}, "parents[0]"},
                                         BadParents{"own_parent", {None, 0, 2}, "parents[2]"},
                                         BadParents{"parent_out_of_range", {None, 0, 5, 1}, "parents[2]"},
                                         BadParents{"second_root", {None, 0, None}, "parents[2]"},
                                         // depth-first numbering: 0 -> 1 -> 2, then 0 -> 3
                                         BadParents{"not_depth_first", {None, 0, 1, 0}, "parents[3]"}),
                         [](const testing::TestParamInfo<BadParents>& info) { return info.param.name; });

TEST(PlainTreeComputeWeights, InvalidLeafWeightsCountAsOneAndInnerNodesSum) {
  PlainTree t = PlainTree::fromParents({None, 0, 0, 0, 1, 1, 3});
  // Nodes 2, 4, 5 and 6 are the leaves. NaN, 0 and infinity each become 1, so node 1 gets 1 + 1 =
  // 2, node 3 gets 1 and the root 2 + 2.5 + 1 = 5.5. The values on inner nodes are overwritten.
  t.weight = {100, 100, 2.5, -1, std::nan(""), 0, INFINITY};
  t.computeWeights();
  EXPECT_DOUBLE_EQ(t.weight[4], 1.0);
  EXPECT_DOUBLE_EQ(t.weight[5], 1.0);
  EXPECT_DOUBLE_EQ(t.weight[6], 1.0);
  EXPECT_DOUBLE_EQ(t.weight[2], 2.5);
  EXPECT_DOUBLE_EQ(t.weight[1], 2.0);
  EXPECT_DOUBLE_EQ(t.weight[3], 1.0);
  EXPECT_DOUBLE_EQ(t.weight[0], 5.5);
}

TEST(PlainTreeComputeWeights, FillsMissingWeights) {
  PlainTree t = PlainTree::fromParents({None, 0, 0});
  t.weight.clear();
  t.computeWeights();
  EXPECT_EQ(t.weight, (std::vector<double>{2.0, 1.0, 1.0}));
}

TEST(PlainTreeComputeWeights, DeepPathDoesNotRecurse) {
  PlainTree t = test::pathTree(1000000);
  t.weight.back() = 4.0;
  t.computeWeights();
  EXPECT_DOUBLE_EQ(t.weight[0], 4.0);
}

struct Breakage {
  std::string name;
  void (*breakIt)(PlainTree&);
  std::string mention;
};

void PrintTo(const Breakage& c, std::ostream* os) { *os << c.name; }

class PlainTreeCheckShape : public testing::TestWithParam<Breakage> {};

TEST_P(PlainTreeCheckShape, FindsTheInconsistency) {
  // The intact tree has children {1, 2, 3, 4}, the first two under node 0 and the last two under
  // node 1. The breakages index into this list, so other parents here would need other mentions.
  PlainTree t = PlainTree::fromParents({None, 0, 0, 1, 1});
  GetParam().breakIt(t);
  const std::string problem = t.checkShape();
  EXPECT_NE(problem.find(GetParam().mention), std::string::npos) << problem;
  try {
    t.requireShape("Some Layout");
    FAIL() << "requireShape accepted " << GetParam().name;
  } catch (const std::invalid_argument& e) {
    // With position 0, rfind can match only at the very start, so a result of 0 means the message
    // begins with the layout's name.
    EXPECT_EQ(std::string(e.what()).rfind("Some Layout: ", 0), 0u) << e.what();
  }
}

// A mention names the entry where the contradiction shows, which need not be the one changed: with
// parent[3] set to 2, children[2] still lists node 3 under node 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainTreeCheckShape,
    testing::Values(
        Breakage{"short_weights", [](PlainTree& t) { t.weight.pop_back(); }, "weight"},
        Breakage{"short_widths", [](PlainTree& t) { t.width.clear(); }, "width"},
        Breakage{"wrong_parent", [](PlainTree& t) { t.parent[3] = 2; }, "children[2]"},
        Breakage{"wrong_depth", [](PlainTree& t) { t.depth[4] = 7; }, "depth[4]"},
        Breakage{"listed_twice", [](PlainTree& t) { t.children[3] = 3; }, "children[3]"},
        Breakage{"child_out_of_range", [](PlainTree& t) { t.children[0] = 99; }, "children[0]"},
        Breakage{"bad_offsets", [](PlainTree& t) { t.childStart.back() = 2; }, "childStart"}),
    [](const testing::TestParamInfo<Breakage>& info) { return info.param.name; });

}  // namespace
}  // namespace mrv
