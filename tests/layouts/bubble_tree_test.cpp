/*
 * Checks the geometry that bubbleTree computes, where each subtree gets a circle enclosing its
 * node and its children's circles. A parameterised fixture lays out the standard shapes under
 * three option sets and tests that siblings stay apart, children stay inside parents and radii
 * follow the options. Single tests then compare small trees with hand-computed radii, measure
 * packing density, run very large trees and feed in an inconsistent one. In the results, bubbleX,
 * bubbleY and bubbleRadius describe the enclosing circles, while x, y and nodeRadius describe the
 * nodes inside them.
 */
#include "BubbleTree.h"

#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mrv {
namespace {

struct OptionCase {
  std::string name;
  BubbleTreeOptions options;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

// Fields not set here keep their defaults, so by_size runs on the defaults alone. The names end up
// in test names, where googletest accepts only letters, digits and underscores.
std::vector<OptionCase> optionCases() {
  BubbleTreeOptions bySize;
  BubbleTreeOptions byWeight;
  byWeight.leafRadiusFromWeight = true, byWeight.innerNodesTakeSpace = false, byWeight.spacing = 0;
  BubbleTreeOptions unsorted;
  unsorted.sortBySize = false, unsorted.spacing = 2.0;
  return {{"by_size", bySize}, {"by_weight", byWeight}, {"unsorted", unsorted}};
}

using Param = std::tuple<test::Shape, OptionCase>;

class BubbleTreeProperties : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    tree = std::get<0>(GetParam()).make();
    options = std::get<1>(GetParam()).options;
    result = bubbleTree(tree, options);
  }
  // Measures between bubble centres; the node itself, at x and y, may sit off its bubble's centre
  // unless it is a leaf.
  double distance(uint32_t a, uint32_t b) const {
    return std::hypot(result.bubbleX[a] - result.bubbleX[b], result.bubbleY[a] - result.bubbleY[b]);
  }
  PlainTree tree;
  BubbleTreeOptions options;
  BubbleTreeResult result;
};

TEST_P(BubbleTreeProperties, SiblingBubblesAreDisjointBySpacing) {
  for (uint32_t p = 0; p < tree.nodeCount(); ++p) {
    std::vector<uint32_t> kids(tree.childrenBegin(p), tree.childrenEnd(p));
    // Ordered by left edge, not by centre, because the break below relies on left edges that never
    // decrease.
    std::sort(kids.begin(), kids.end(), [&](uint32_t a, uint32_t b) {
      return result.bubbleX[a] - result.bubbleRadius[a] < result.bubbleX[b] - result.bubbleRadius[b];
    });
    for (size_t i = 0; i < kids.size(); ++i) {
      const uint32_t a = kids[i];
      for (size_t j = i + 1; j < kids.size(); ++j) {
        const uint32_t b = kids[j];
        // Once b starts beyond a's right edge plus the spacing, so does every later sibling, and
        // none can be too close to a. With a ending at 10 and a spacing of 2, the scan stops at
        // the first left edge above 12.
        if (result.bubbleX[b] - result.bubbleRadius[b] > result.bubbleX[a] + result.bubbleRadius[a] + options.spacing) break;
        const double need = result.bubbleRadius[a] + result.bubbleRadius[b] + options.spacing;
        ASSERT_GE(distance(a, b), need - 1e-6 * need) << "siblings " << a << " and " << b;
      }
    }
  }
}

TEST_P(BubbleTreeProperties, ChildBubblesLieInsideTheParentBubble) {
  // Starts at 1 because node 0 is the root and has no parent to look up.
  for (uint32_t c = 1; c < tree.nodeCount(); ++c) {
    const uint32_t p = tree.parent[c];
    ASSERT_LE(distance(c, p) + result.bubbleRadius[c], result.bubbleRadius[p] * (1 + 1e-9) + 1e-12)
        << "child " << c;
  }
}

TEST_P(BubbleTreeProperties, EachNodeSitsInItsBubbleClearOfItsChildren) {
  for (uint32_t v = 0; v < tree.nodeCount(); ++v) {
    const double fromCentre = std::hypot(result.x[v] - result.bubbleX[v], result.y[v] - result.bubbleY[v]);
    ASSERT_LE(fromCentre + result.nodeRadius[v], result.bubbleRadius[v] * (1 + 1e-9) + 1e-12) << "node " << v;
    if (tree.isLeaf(v)) {
      // Exact comparison is intended: a leaf's bubble is the leaf's own circle, with no packing
      // arithmetic in between.
      ASSERT_EQ(fromCentre, 0.0);
      ASSERT_EQ(result.bubbleRadius[v], result.nodeRadius[v]);
    }
    // Without space of their own, inner nodes have radius 0 and owe their children no gap, so only
    // containment is checked for them.
    if (!options.innerNodesTakeSpace) continue;
    for (const uint32_t* c = tree.childrenBegin(v); c != tree.childrenEnd(v); ++c) {
      const double d = std::hypot(result.x[v] - result.bubbleX[*c], result.y[v] - result.bubbleY[*c]);
      const double need = result.nodeRadius[v] + result.bubbleRadius[*c] + options.spacing;
      ASSERT_GE(d, need - 1e-6 * need) << "node " << v << " and child " << *c;
    }
  }
}

TEST_P(BubbleTreeProperties, RadiiFollowTheOptions) {
  for (uint32_t v = 0; v < tree.nodeCount(); ++v) {
    double expected = 0.5 * std::max(tree.width[v], tree.height[v]);
    // A leaf of weight 4 gets radius 2, which makes its area proportional to its weight.
    if (tree.isLeaf(v) && options.leafRadiusFromWeight) expected = std::sqrt(tree.weight[v]);
    if (!tree.isLeaf(v) && !options.innerNodesTakeSpace) expected = 0;
    ASSERT_DOUBLE_EQ(result.nodeRadius[v], expected) << "node " << v;
  }
  EXPECT_EQ(result.bubbleX[0], 0.0);
  EXPECT_EQ(result.bubbleY[0], 0.0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BubbleTreeProperties,
                         testing::Combine(testing::ValuesIn(test::standardShapes()),
                                          testing::ValuesIn(optionCases())),
                         [](const testing::TestParamInfo<Param>& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

TEST(BubbleTreeCompactness, StarOfEqualLeavesFillsItsBubble) {
  // Front-chain packing of equal circles covers about 80% of the enclosing
  // circle; one ring of 2000 leaves would cover well under 1%.
  const PlainTree tree = test::starTree(2000);
  BubbleTreeOptions o;
  o.spacing = 0;
  const BubbleTreeResult r = bubbleTree(tree, o);
  // Pi cancels from both areas, so squared radii suffice: 2001 * 0.25 = 500.25, and a ratio above
  // 0.75 means a bubble radius below about 25.8.
  const double covered = 2001 * 0.25;  // radius 0.5 each, root included
  EXPECT_GT(covered / (r.bubbleRadius[0] * r.bubbleRadius[0]), 0.75);
}

TEST(BubbleTreeHandChecked, ParentAndTwoChildrenOfEqualSize) {
  // Three circles of radius 1 pack as an equilateral triangle of side 2; the
  // bubble round them has radius 1 + 2 / sqrt(3) and its centre is the
  // triangle's centre.
  PlainTree tree = PlainTree::fromParents({PlainTree::NoParent, 0, 0});
  // Sides of 2 give radius 1, half the larger side.
  tree.width.assign(3, 2.0f), tree.height.assign(3, 2.0f);
  BubbleTreeOptions o;
  o.spacing = 0;
  const BubbleTreeResult r = bubbleTree(tree, o);
  EXPECT_NEAR(r.bubbleRadius[0], 1 + 2 / std::sqrt(3.0), 1e-12);
  for (uint32_t v = 0; v < 3; ++v) EXPECT_NEAR(std::hypot(r.x[v], r.y[v]), 2 / std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(std::hypot(r.x[1] - r.x[0], r.y[1] - r.y[0]), 2.0, 1e-12);
  EXPECT_NEAR(std::hypot(r.x[2] - r.x[1], r.y[2] - r.y[1]), 2.0, 1e-12);
}

TEST(BubbleTreeHandChecked, PathStacksBubbles) {
  // Each node of a path packs beside its child's bubble: radius r_k of the
  // bubble of the node k levels above the leaf grows by the node's diameter.
  const BubbleTreeResult r = bubbleTree(test::pathTree(4), BubbleTreeOptions{0.0, false, 1.0, true, true});
  EXPECT_NEAR(r.bubbleRadius[3], 0.5, 1e-12);
  EXPECT_NEAR(r.bubbleRadius[2], 1.0, 1e-12);
  EXPECT_NEAR(r.bubbleRadius[1], 1.5, 1e-12);
  EXPECT_NEAR(r.bubbleRadius[0], 2.0, 1e-12);
}

TEST(BubbleTreeScale, DeepPathAndWideStar) {
  // At a million levels, one recursive call per level could exhaust the call stack.
  const BubbleTreeResult path = bubbleTree(test::pathTree(1000000));
  EXPECT_TRUE(std::isfinite(path.x.back()));
  const BubbleTreeResult star = bubbleTree(test::starTree(100000));
  // A loose lower bound: 100001 circles of radius 0.5 cannot fit in a circle of radius below about
  // 158.
  EXPECT_GT(star.bubbleRadius[0], 100.0);
}

TEST(BubbleTreeInput, InconsistentTreeIsRejectedByName) {
  PlainTree tree = test::starTree(3);
  // Puts the root into a child slot, so the child list contradicts the parent array.
  tree.children[1] = 0;
  try {
    bubbleTree(tree);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Bubble Tree: "), std::string::npos);
  }
}

}  // namespace
}  // namespace mrv
