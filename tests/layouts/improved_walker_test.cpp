#include "ImprovedWalker.h"

#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mrv {
namespace {

double builtInSeparation(const PlainTree& t, const ImprovedWalkerOptions& o, uint32_t l, uint32_t r) {
  const double half = o.useNodeSizes ? 0.5 * (double(t.width[l]) + double(t.width[r])) : 1.0;
  return half + (t.parent[l] == t.parent[r] ? o.siblingGap : o.cousinGap);
}

// Nodes of each level from left to right in the order the tree gives them
// (breadth-first numbering lists a level left to right).
std::vector<std::vector<uint32_t>> levelsLeftToRight(const PlainTree& t) {
  std::vector<std::vector<uint32_t>> levels;
  std::vector<uint32_t> order{0};
  for (size_t head = 0; head < order.size(); ++head)
    order.insert(order.end(), t.childrenBegin(order[head]), t.childrenEnd(order[head]));
  for (uint32_t v : order) {
    if (levels.size() <= t.depth[v]) levels.resize(t.depth[v] + 1);
    levels[t.depth[v]].push_back(v);
  }
  return levels;
}

struct OptionCase {
  std::string name;
  ImprovedWalkerOptions options;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

std::vector<OptionCase> optionCases() {
  ImprovedWalkerOptions tidyDefault;
  ImprovedWalkerOptions unit;
  unit.useNodeSizes = false, unit.siblingGap = 0, unit.cousinGap = 1;
  ImprovedWalkerOptions wide;
  wide.siblingGap = 3, wide.cousinGap = 0.25, wide.levelGap = 4;
  return {{"default", tidyDefault}, {"unit", unit}, {"wide_gaps", wide}};
}

using Param = std::tuple<test::Shape, OptionCase>;

class ImprovedWalkerProperties : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    tree = std::get<0>(GetParam()).make();
    options = std::get<1>(GetParam()).options;
    result = improvedWalker(tree, options);
  }
  PlainTree tree;
  ImprovedWalkerOptions options;
  ImprovedWalkerResult result;
};

TEST_P(ImprovedWalkerProperties, NeighboursOfALevelKeepTheirSeparation) {
  for (const auto& level : levelsLeftToRight(tree)) {
    for (size_t k = 1; k < level.size(); ++k) {
      const uint32_t l = level[k - 1], r = level[k];
      const double need = builtInSeparation(tree, options, l, r);
      ASSERT_GE(result.x[r] - result.x[l], need - 1e-9 * (1 + std::fabs(result.x[r])))
          << "nodes " << l << " and " << r;
    }
  }
}

TEST_P(ImprovedWalkerProperties, ParentsAreCentredOverTheirChildren) {
  EXPECT_EQ(result.x[0], 0.0);
  for (uint32_t p = 0; p < tree.nodeCount(); ++p) {
    if (tree.isLeaf(p)) continue;
    const double mid = 0.5 * (result.x[*tree.childrenBegin(p)] + result.x[tree.childrenEnd(p)[-1]]);
    ASSERT_NEAR(result.x[p], mid, 1e-9 * (1 + std::fabs(mid))) << "node " << p;
  }
}

TEST_P(ImprovedWalkerProperties, MirroredTreeIsDrawnMirrored) {
  const test::MirroredTree m = test::mirror(tree);
  const ImprovedWalkerResult mirrored = improvedWalker(m.tree, options);
  for (uint32_t v = 0; v < tree.nodeCount(); ++v) {
    ASSERT_NEAR(mirrored.x[m.map[v]], -result.x[v], 1e-7 * (1 + std::fabs(result.x[v]))) << "node " << v;
    ASSERT_EQ(mirrored.y[m.map[v]], result.y[v]);
  }
}

TEST_P(ImprovedWalkerProperties, LevelsAreSpacedByTheirTallestNode) {
  const uint32_t levels = *std::max_element(tree.depth.begin(), tree.depth.end()) + 1;
  std::vector<double> tallest(levels, 0.0), at(levels, 1.0);
  for (uint32_t v = 0; v < tree.nodeCount(); ++v) {
    tallest[tree.depth[v]] = std::max(tallest[tree.depth[v]], options.useNodeSizes ? double(tree.height[v]) : 1.0);
    at[tree.depth[v]] = result.y[v];
  }
  EXPECT_EQ(at[0], 0.0);
  for (uint32_t d = 1; d < levels; ++d)
    ASSERT_NEAR(at[d - 1] - at[d], 0.5 * (tallest[d - 1] + tallest[d]) + options.levelGap, 1e-9);
  for (uint32_t v = 0; v < tree.nodeCount(); ++v) ASSERT_EQ(result.y[v], at[tree.depth[v]]);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ImprovedWalkerProperties,
                         testing::Combine(testing::ValuesIn(test::standardShapes()),
                                          testing::ValuesIn(optionCases())),
                         [](const testing::TestParamInfo<Param>& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

// Root with children [T, X, T]: both copies of T must come out identical up
// to a shift, whatever X is and whatever lies around them.
TEST(ImprovedWalkerIsomorphism, EqualSubtreesAreDrawnAlike) {
  const std::vector<uint32_t> t = test::randomParents(300, 4, 41);
  const std::vector<uint32_t> x = test::randomParents(200, 6, 43);
  // Breadth-first numbering of the combined tree: lay the three subtrees
  // level by level.
  std::vector<uint32_t> parents{PlainTree::NoParent};
  const PlainTree parts3[3] = {PlainTree::fromParents(t), PlainTree::fromParents(x), PlainTree::fromParents(t)};
  std::vector<std::pair<int, uint32_t>> origin{{-1, 0}};
  for (int k = 0; k < 3; ++k) origin.push_back({k, 0}), parents.push_back(0);
  for (size_t head = 1; head < origin.size(); ++head) {
    const auto [part, node] = origin[head];
    const PlainTree& p = parts3[part];
    for (const uint32_t* c = p.childrenBegin(node); c != p.childrenEnd(node); ++c) {
      origin.push_back({part, *c});
      parents.push_back(static_cast<uint32_t>(head));
    }
  }
  const PlainTree tree = PlainTree::fromParents(parents);
  const ImprovedWalkerResult r = improvedWalker(tree);
  std::vector<double> first(t.size()), third(t.size());
  for (size_t i = 1; i < origin.size(); ++i) {
    if (origin[i].first == 0) first[origin[i].second] = r.x[i];
    if (origin[i].first == 2) third[origin[i].second] = r.x[i];
  }
  for (size_t v = 0; v < t.size(); ++v)
    ASSERT_NEAR(third[v] - third[0], first[v] - first[0], 1e-9) << "node " << v;
}

TEST(ImprovedWalkerOptions, SeparationFunctionReplacesTheBuiltIn) {
  const PlainTree tree = test::randomTree(800, 5, 3);
  ImprovedWalkerOptions builtIn;
  builtIn.useNodeSizes = false, builtIn.siblingGap = 0, builtIn.cousinGap = 1;
  ImprovedWalkerOptions custom;
  custom.separation = [&tree](uint32_t a, uint32_t b) { return tree.parent[a] == tree.parent[b] ? 1.0 : 2.0; };
  EXPECT_EQ(improvedWalker(tree, builtIn).x, improvedWalker(tree, custom).x);
  custom.separation = [](uint32_t, uint32_t) { return 3.0; };
  const ImprovedWalkerResult star = improvedWalker(test::starTree(3), custom);
  EXPECT_EQ(star.x, (std::vector<double>{0, -3, 0, 3}));
}

TEST(ImprovedWalkerHandChecked, SmallSubtreeIsSpreadBetweenTheBigOnes) {
  // Root children A (leaves a1, a2), leaf b, D (leaves d1, d2); siblings 1
  // apart and cousins 2. Packed left to right D would sit at 2.5 with d1 at 2,
  // one short of a2 + 2 = 3, so D moves right by 1 and b, between A and D,
  // moves by half of that: A = 0.5, b = 2, D = 3.5, root = 2. Relative to the
  // root: A -1.5, b 0, D 1.5, a1 -2, a2 -1, d1 1, d2 2.
  const PlainTree tree = PlainTree::fromParents({PlainTree::NoParent, 0, 0, 0, 1, 1, 3, 3});
  ImprovedWalkerOptions o;
  o.useNodeSizes = false, o.siblingGap = 0, o.cousinGap = 1;
  const ImprovedWalkerResult r = improvedWalker(tree, o);
  EXPECT_EQ(r.x, (std::vector<double>{0, -1.5, 0, 1.5, -2, -1, 1, 2}));
  EXPECT_EQ(r.y, (std::vector<double>{0, -2, -2, -2, -4, -4, -4, -4}));
}

TEST(ImprovedWalkerHandChecked, WideNodesPushTheirNeighbours) {
  // Three leaves of widths 1, 5 and 1 with sibling gap 0.5: centres at
  // distances (1 + 5) / 2 + 0.5 = 3.5 from the middle one.
  PlainTree tree = test::starTree(3);
  tree.width = {1, 1, 5, 1};
  const ImprovedWalkerResult r = improvedWalker(tree);
  EXPECT_EQ(r.x, (std::vector<double>{0, -3.5, 0, 3.5}));
}

// Every node with its name beside it, as boxes: on its deeper side, or for
// an inner node with innerNames = TowardsParent on its parent's side. No
// two boxes of one level may overlap, nor a box and those of the next level.
void expectNamesMeetNothing(const PlainTree& tree, ImprovedWalkerOptions::InnerNames innerNames) {
  test::Random random(17);
  ImprovedWalkerOptions o;
  o.innerNames = innerNames;
  o.nameThickness = 2.5;  // more than the nodes, so that names set the breadth
  o.nameLength.resize(tree.nodeCount());
  // A tenth of the nodes unnamed, the others from a letter to a long name:
  // longer than the level gap.
  for (float& w : o.nameLength) w = random.uniform() < 0.1 ? 0.0f : float(0.5 + 14 * random.uniform());
  const ImprovedWalkerResult r = improvedWalker(tree, o);
  struct Box {
    double x0, x1, y0, y1;
  };
  const bool towardsParent = innerNames == ImprovedWalkerOptions::InnerNames::TowardsParent;
  auto boxOf = [&](uint32_t v) {
    const bool named = o.nameLength[v] > 0;
    const double halfW = 0.5 * std::max(double(tree.width[v]), named ? o.nameThickness : 0.0);
    const double halfH = 0.5 * tree.height[v];
    const double name = named ? o.nameGap + o.nameLength[v] : 0.0;
    const bool up = towardsParent && !tree.isLeaf(v);
    return Box{r.x[v] - halfW, r.x[v] + halfW, r.y[v] - halfH - (up ? 0.0 : name), r.y[v] + halfH + (up ? name : 0.0)};
  };
  const auto levels = levelsLeftToRight(tree);
  for (size_t d = 0; d < levels.size(); ++d) {
    for (size_t k = 1; k < levels[d].size(); ++k) {
      const Box a = boxOf(levels[d][k - 1]), b = boxOf(levels[d][k]);
      ASSERT_LE(a.x1, b.x0 + 1e-9 * (1 + std::fabs(b.x0))) << "nodes " << levels[d][k - 1] << " and " << levels[d][k];
    }
    if (d == 0) continue;
    double lowestAbove = INFINITY, highestHere = -INFINITY;
    for (uint32_t v : levels[d - 1]) lowestAbove = std::min(lowestAbove, boxOf(v).y0);
    for (uint32_t v : levels[d]) highestHere = std::max(highestHere, boxOf(v).y1);
    ASSERT_LT(highestHere, lowestAbove) << "level " << d;
  }
}

class ImprovedWalkerNames : public testing::TestWithParam<test::Shape> {};

TEST_P(ImprovedWalkerNames, NamesBesideTheirNodesMeetNothing) {
  expectNamesMeetNothing(GetParam().make(), ImprovedWalkerOptions::InnerNames::Deeper);
}

TEST_P(ImprovedWalkerNames, InnerNamesTowardsTheParentMeetNothing) {
  expectNamesMeetNothing(GetParam().make(), ImprovedWalkerOptions::InnerNames::TowardsParent);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ImprovedWalkerNames, testing::ValuesIn(test::standardShapes()), test::shapeName);

TEST(ImprovedWalkerNamesRoom, ANameWidensItsNodeAndTheGapBelowItsLevel) {
  // A root named 6 long over three unit leaves, the middle one as thick as
  // its name (2): level 1 lies 0.5 + 0.25 + 6 + 0.5 + 1 below the root,
  // and the middle leaf is 2 wide among leaves 0.5 apart.
  const PlainTree tree = test::starTree(3);
  ImprovedWalkerOptions o;
  o.nameLength = {6, 0, 1, 0};
  o.nameThickness = 2;
  o.nameGap = 0.25;
  const ImprovedWalkerResult r = improvedWalker(tree, o);
  EXPECT_DOUBLE_EQ(r.y[1], -(0.5 + 0.25 + 6 + 0.5 + 1));
  EXPECT_DOUBLE_EQ(r.x[2] - r.x[1], 0.5 * (1 + 2) + 0.5);
  EXPECT_DOUBLE_EQ(r.x[3] - r.x[2], 0.5 * (2 + 1) + 0.5);
}

TEST(ImprovedWalkerNamesRoom, InnerNamesTowardsTheParentWidenTheGapAboveTheirLevel) {
  // A root named 6 long, two inner children named 3 and 5, under each a
  // leaf named 2: level 1 lies 0.25 + 5 (the longer inner name) + 0.5 (its
  // node) + 0.5 (the root) + 1 below the root, whose own name is on the
  // side of the parent it has not, and level 2 lies 0.5 + 0.5 + 1 below
  // level 1, the leaves' names being after their level.
  const PlainTree tree = PlainTree::fromParents({PlainTree::NoParent, 0, 0, 1, 2});
  ImprovedWalkerOptions o;
  o.innerNames = ImprovedWalkerOptions::InnerNames::TowardsParent;
  o.nameLength = {6, 3, 5, 2, 2};
  o.nameGap = 0.25;
  const ImprovedWalkerResult r = improvedWalker(tree, o);
  EXPECT_DOUBLE_EQ(r.y[1], -(0.5 + 0.25 + 5 + 0.5 + 1));
  EXPECT_DOUBLE_EQ(r.y[3] - r.y[1], -(0.5 + 0.5 + 1));
}

TEST(ImprovedWalkerNamesRoom, EvenLevelsAreAllAsFarApartAsTheTwoThatNeedTheMost) {
  // The same tree: the gap above level 1 needs 7.25, the one above level 2
  // needs 2; evenly, both take 7.25.
  const PlainTree tree = PlainTree::fromParents({PlainTree::NoParent, 0, 0, 1, 2});
  ImprovedWalkerOptions o;
  o.innerNames = ImprovedWalkerOptions::InnerNames::TowardsParent;
  o.evenLevels = true;
  o.nameLength = {6, 3, 5, 2, 2};
  o.nameGap = 0.25;
  const ImprovedWalkerResult r = improvedWalker(tree, o);
  EXPECT_DOUBLE_EQ(r.y[1], -7.25);
  EXPECT_DOUBLE_EQ(r.y[3], -2 * 7.25);
  EXPECT_DOUBLE_EQ(r.y[4], r.y[3]);
}

TEST(ImprovedWalkerScale, DeepPathAndWideStar) {
  const ImprovedWalkerResult path = improvedWalker(test::pathTree(1000000));
  EXPECT_EQ(path.x.back(), 0.0);
  const ImprovedWalkerResult star = improvedWalker(test::starTree(100000));
  EXPECT_NEAR(star.x[1], -star.x[100000], 1e-6);
}

TEST(ImprovedWalkerInput, InconsistentTreeIsRejectedByName) {
  PlainTree tree = test::starTree(3);
  tree.childStart[1] = 2;
  try {
    improvedWalker(tree);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Improved Walker: "), std::string::npos);
  }
}

}  // namespace
}  // namespace mrv
