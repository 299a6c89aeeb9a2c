/*
 * Checks the treemap against rules that hold for any tree, against a second implementation of the
 * row algorithm, and against small layouts worked out by hand. The rule tests run on every pairing
 * of a standard tree shape with one of three frame settings and lay the tree out afresh each time.
 * They rebuild rectangles from the centres and sizes in the result, take off padding and header to
 * get the content area, and compare the children with it. The remaining tests cover very large
 * trees, an inconsistent tree and an empty one.
 */
#include "SquarifiedTreeMap.h"

#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mrv {
namespace {

struct Box {
  double x0, y0, x1, y1;
  double area() const { return (x1 - x0) * (y1 - y0); }
};

// x and y in the result are centres, so half a side goes each way: a width of 4 around x = 3 spans
// 1 to 5.
Box boxOf(const SquarifiedTreeMapResult& r, uint32_t i) {
  return {r.x[i] - 0.5 * r.width[i], r.y[i] - 0.5 * r.height[i], r.x[i] + 0.5 * r.width[i],
          r.y[i] + 0.5 * r.height[i]};
}

// The end padding comes off both ends in y, the header only off the high end. For a leaf all three
// are 0 and the content is the whole box.
Box contentOf(const SquarifiedTreeMapResult& r, uint32_t i) {
  const Box b = boxOf(r, i);
  return {b.x0 + r.sidePadding[i], b.y0 + r.endPadding[i], b.x1 - r.sidePadding[i],
          b.y1 - r.endPadding[i] - r.headerHeight[i]};
}

double overlapArea(const Box& a, const Box& b) {
  const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
  const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  // Both extents have to be checked: boxes that lie apart in both directions have two negative
  // ones, and -1 * -1 would count as an overlap of 1.
  return w > 0 && h > 0 ? w * h : 0.0;
}

// Takes whichever quotient is above 1, so 4 x 1 and 1 x 4 both give 4. Both sides must be
// positive.
double aspect(double w, double h) { return std::max(w / h, h / w); }

struct FrameCase {
  std::string name;
  SquarifiedTreeMapOptions options;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

SquarifiedTreeMapOptions framed() {
  SquarifiedTreeMapOptions o;
  o.width = 1600, o.height = 900;
  return o;
}

SquarifiedTreeMapOptions unframed() {
  SquarifiedTreeMapOptions o;
  o.width = 1000, o.height = 1000;
  // Without frame and header the content is the whole node, so the hand-worked cells follow
  // directly from the weights.
  o.frameFraction = 0, o.headerFraction = 0;
  return o;
}

SquarifiedTreeMapOptions thickFrames() {
  SquarifiedTreeMapOptions o;
  o.width = 3, o.height = 10;
  // A frame of 0.36 leaves sqrt(0.64) = 0.8 of each side: the 3 x 10 root keeps 2.4 x 8, and of
  // its vertical margin of 2 the header takes 0.2 * 3 = 0.6 and each end 0.7. In a node no taller
  // than it is wide, the header uses up the whole margin and the end padding is 0. The cap of 1.0
  // has no effect here, as 0.2 of a node's shorter side stays below 3.
  o.frameFraction = 0.36, o.headerFraction = 0.2, o.maxHeaderFraction = 1.0;
  return o;
}

using Param = std::tuple<test::Shape, FrameCase>;

class SquarifiedTreeMapProperties : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    tree = std::get<0>(GetParam()).make();
    options = std::get<1>(GetParam()).options;
    result = squarifiedTreeMap(tree, options);
  }
  PlainTree tree;
  SquarifiedTreeMapOptions options;
  SquarifiedTreeMapResult result;
};

TEST_P(SquarifiedTreeMapProperties, RootFillsTheCanvas) {
  const Box root = boxOf(result, 0);
  EXPECT_NEAR(root.x0, 0.0, 1e-9);
  EXPECT_NEAR(root.y0, 0.0, 1e-9);
  EXPECT_NEAR(root.x1, options.width, 1e-9);
  EXPECT_NEAR(root.y1, options.height, 1e-9);
}

TEST_P(SquarifiedTreeMapProperties, LeafAreaIsProportionalToWeight) {
  double reference = -1;
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
    if (!tree.isLeaf(i)) continue;
    // The same figure must hold at every depth, so an inner node needs extra area to make up for
    // its frame. With a frame of 0.36, a group around a single leaf of weight 1 takes 1 / 0.64 =
    // 1.5625 times the area of a bare leaf of weight 1.
    const double perWeight = result.width[i] * result.height[i] / tree.weight[i];
    if (reference < 0) reference = perWeight;
    ASSERT_NEAR(perWeight / reference, 1.0, 1e-6) << "leaf " << i;
  }
}

TEST_P(SquarifiedTreeMapProperties, FrameTakesItsFractionOfEveryInnerNode) {
  const double smallestRootSide = std::min(options.width, options.height);
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
    if (tree.isLeaf(i)) {
      EXPECT_EQ(result.headerHeight[i], 0.0);
      EXPECT_EQ(result.sidePadding[i], 0.0);
      EXPECT_EQ(result.endPadding[i], 0.0);
      continue;
    }
    const double w = result.width[i], h = result.height[i];
    if (w * h < 1e-200) continue;  // deep enough to have underflowed
    EXPECT_GE(result.sidePadding[i], 0.0);
    EXPECT_GE(result.endPadding[i], 0.0);
    // The header follows the node's own shorter side, but its cap comes from the canvas and is the
    // same for all nodes.
    const double header = std::min(options.headerFraction * std::min(w, h),
                                   options.maxHeaderFraction * smallestRootSide);
    ASSERT_NEAR(result.headerHeight[i], header, 1e-9 * std::max(w, h)) << "node " << i;
    const Box content = contentOf(result, i);
    ASSERT_NEAR(content.area() / (w * h), 1.0 - options.frameFraction, 1e-9) << "node " << i;
    ASSERT_NEAR((content.x1 - content.x0) / (content.y1 - content.y0), w / h, 1e-9 * w / h)
        << "content keeps the node's shape, node " << i;
  }
}

TEST_P(SquarifiedTreeMapProperties, ChildrenTileTheContentBelowTheHeader) {
  const double slack = 1e-9 * std::max(options.width, options.height);
  for (uint32_t p = 0; p < tree.nodeCount(); ++p) {
    if (tree.isLeaf(p)) continue;
    const Box content = contentOf(result, p);
    double covered = 0.0;
    for (const uint32_t* c = tree.childrenBegin(p); c != tree.childrenEnd(p); ++c) {
      const Box b = boxOf(result, *c);
      ASSERT_GE(b.x0, content.x0 - slack) << "child " << *c;
      ASSERT_GE(b.y0, content.y0 - slack) << "child " << *c;
      ASSERT_LE(b.x1, content.x1 + slack) << "child " << *c;
      ASSERT_LE(b.y1, content.y1 + slack) << "child " << *c;
      covered += b.area();
    }
    // Children that stay inside and add up to the full area leave no gap only if they do not
    // overlap, which SiblingsNeverOverlap checks. The 1e-300 keeps the tolerance above zero when a
    // deep node's area has underflowed.
    ASSERT_NEAR(covered, content.area(), 1e-9 * std::max(content.area(), 1e-300)) << "node " << p;
  }
}

TEST_P(SquarifiedTreeMapProperties, SiblingsNeverOverlap) {
  // Neighbours share an edge, and rounding can make them overlap by a sliver, so the slack is a
  // tiny part of the canvas area.
  const double slack = 1e-12 * options.width * options.height;
  for (uint32_t p = 0; p < tree.nodeCount(); ++p) {
    for (const uint32_t* a = tree.childrenBegin(p); a != tree.childrenEnd(p); ++a)
      for (const uint32_t* b = a + 1; b != tree.childrenEnd(p); ++b)
        ASSERT_LE(overlapArea(boxOf(result, *a), boxOf(result, *b)), slack) << *a << " and " << *b;
  }
}

TEST_P(SquarifiedTreeMapProperties, DepthGivesZ) {
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) ASSERT_EQ(result.z[i], double(tree.depth[i]));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SquarifiedTreeMapProperties,
    testing::Combine(testing::ValuesIn(test::standardShapes()),
                     testing::Values(FrameCase{"framed", framed()}, FrameCase{"unframed", unframed()},
                                     FrameCase{"thick", thickFrames()})),
    [](const testing::TestParamInfo<Param>& info) {
      // gtest takes only letters, digits and underscores in a parameter name, hence the underscore
      // as the joiner.
      return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
    });

// The paper's algorithm as printed, on areas and the plain worst aspect ratio:
// worst(R, w) = max(w^2 r+ / s^2, s^2 / (w^2 r-)).
std::vector<std::pair<double, double>> paperSquarify(std::vector<double> areas, double width,
                                                     double height) {
  // Decreasing order makes areas[next] the largest and areas[end - 1] the smallest of the current
  // row, which is all that worst needs besides the sum and the side.
  std::sort(areas.begin(), areas.end(), std::greater<double>());
  std::vector<std::pair<double, double>> cells;
  auto worst = [](double sum, double biggest, double smallest, double side) {
    // On a side of 1, an area of 3 alone gives max(3/9, 9/3) = 3, and 3 with 1 gives max(3/16,
    // 16/1) = 16, so the two would not share a row.
    return std::max(side * side * biggest / (sum * sum), sum * sum / (side * side * smallest));
  };
  size_t next = 0;
  while (next < areas.size()) {
    const double side = std::min(width, height);
    size_t end = next + 1;
    double sum = areas[next];
    // The row grows as long as the next area does not make its worst cell worse; a tie still
    // extends it. It starts with one area, so every pass of the outer loop moves on.
    while (end < areas.size() &&
           worst(sum, areas[next], areas[end - 1], side) >=
               worst(sum + areas[end], areas[next], areas[end], side)) {
      sum += areas[end++];
    }
    const double thickness = sum / side;
    for (size_t k = next; k < end; ++k) {
      const double along = areas[k] / thickness;
      // A pair is width, then height. When the width is the shorter side the row runs across it
      // and the thickness is a height; otherwise the cells stack in a column and the thickness is
      // a width.
      cells.push_back(width <= height ? std::make_pair(along, thickness) : std::make_pair(thickness, along));
    }
    // Has to come after the cells are stored, since their orientation depends on the sides as they
    // were when the row was chosen.
    if (width <= height) height -= thickness; else width -= thickness;
    next = end;
  }
  return cells;
}

TEST(SquarifiedTreeMapRows, MatchThePapersAlgorithmWithRatioOne) {
  PlainTree tree = test::starTree(300);
  test::skewWeights(tree, 5);
  SquarifiedTreeMapOptions o = unframed();
  o.width = 700, o.height = 400, o.ratio = 1.0;
  const SquarifiedTreeMapResult r = squarifiedTreeMap(tree, o);

  std::vector<double> areas;
  // Scaled so that the areas add up to the 700 x 400 canvas, with weight[0] as the total of the
  // leaves.
  for (uint32_t i = 1; i < tree.nodeCount(); ++i) areas.push_back(700.0 * 400.0 * tree.weight[i] / tree.weight[0]);
  const auto cells = paperSquarify(areas, 700, 400);
  // Ours lists cells by node; put both in decreasing area order.
  std::vector<std::pair<double, double>> ours;
  for (uint32_t i = 1; i < tree.nodeCount(); ++i) ours.emplace_back(r.width[i], r.height[i]);
  auto byArea = [](const auto& a, const auto& b) { return a.first * a.second > b.first * b.second; };
  std::vector<std::pair<double, double>> paper = cells;
  std::stable_sort(ours.begin(), ours.end(), byArea);
  std::stable_sort(paper.begin(), paper.end(), byArea);
  ASSERT_EQ(ours.size(), paper.size());
  for (size_t k = 0; k < ours.size(); ++k) {
    // Only sizes are compared, as paperSquarify gives no positions.
    ASSERT_NEAR(ours[k].first, paper[k].first, 1e-6) << "cell " << k;
    ASSERT_NEAR(ours[k].second, paper[k].second, 1e-6) << "cell " << k;
  }
}

TEST(SquarifiedTreeMapRows, EqualWeightsGiveNearSquares) {
  const PlainTree tree = test::starTree(144);
  SquarifiedTreeMapOptions o = unframed();
  o.ratio = 1.0;
  const SquarifiedTreeMapResult r = squarifiedTreeMap(tree, o);
  double sum = 0;
  for (uint32_t i = 1; i < tree.nodeCount(); ++i) sum += aspect(r.width[i], r.height[i]);
  EXPECT_LT(sum / 144, 1.3);
}

TEST(SquarifiedTreeMapRows, WithoutSortingDrawingOrderFillsRowsFirstToLast) {
  PlainTree tree = PlainTree::fromParents({PlainTree::NoParent, 0, 0, 0});
  // A total weight of 8 on an 8 x 1 canvas makes each area equal to its weight. The heavy leaf
  // comes last, so sorting would put it first, at the left, and turn the comparison of x round.
  tree.weight = {0, 1, 1, 6};
  tree.computeWeights();
  SquarifiedTreeMapOptions o = unframed();
  o.width = 8, o.height = 1, o.sortByWeight = false;
  const SquarifiedTreeMapResult r = squarifiedTreeMap(tree, o);
  // Wide canvas: the first row goes down the left side.
  EXPECT_LT(r.x[1], r.x[3]);
  EXPECT_NEAR(r.width[3] * r.height[3], 6.0, 1e-12);
}

TEST(SquarifiedTreeMapHandChecked, TwoLeavesInAWideCanvas) {
  // Weights 3 and 1 in 4 x 1: the heavy leaf alone makes a 3 x 1 column
  // (aspect 3); adding the light one would give 4 x 0.75 and 4 x 0.25 cells,
  // worse, so it takes the remaining 1 x 1.
  PlainTree tree = PlainTree::fromParents({PlainTree::NoParent, 0, 0});
  // The heavy leaf is node 2, so it has to be moved ahead of node 1. Its column spans x from 0 to
  // 3 with the centre at 1.5, and the light leaf takes 3 to 4 with the centre at 3.5.
  tree.weight = {0, 1, 3};
  tree.computeWeights();
  SquarifiedTreeMapOptions o = unframed();
  o.width = 4, o.height = 1;
  const SquarifiedTreeMapResult r = squarifiedTreeMap(tree, o);
  EXPECT_NEAR(r.x[2], 1.5, 1e-12);
  EXPECT_NEAR(r.y[2], 0.5, 1e-12);
  EXPECT_NEAR(r.width[2], 3.0, 1e-12);
  EXPECT_NEAR(r.x[1], 3.5, 1e-12);
  EXPECT_NEAR(r.width[1], 1.0, 1e-12);
  EXPECT_NEAR(r.height[1], 1.0, 1e-12);
}

TEST(SquarifiedTreeMapHandChecked, FrameOfASingleChild) {
  // 1 x 1 root, frame fraction 0.1: the content is sqrt(0.9) on each side;
  // header = min(0.05 * 1, 0.05 * 1); what is left of the vertical margin is
  // split above the header and below the content.
  const PlainTree tree = PlainTree::fromParents({PlainTree::NoParent, 0});
  const SquarifiedTreeMapResult r = squarifiedTreeMap(tree);
  const double k = std::sqrt(0.9);
  const double end = 0.5 * ((1 - k) - 0.05);
  EXPECT_NEAR(r.headerHeight[0], 0.05, 1e-12);
  EXPECT_NEAR(r.sidePadding[0], 0.5 * (1 - k), 1e-12);
  EXPECT_NEAR(r.endPadding[0], end, 1e-12);
  EXPECT_NEAR(r.width[1], k, 1e-12);
  EXPECT_NEAR(r.height[1], k, 1e-12);
  EXPECT_NEAR(r.x[1], 0.5, 1e-12);
  // end + k / 2 works out at 0.475: the child sits off the middle by half of the 0.05 header.
  EXPECT_NEAR(r.y[1], end + 0.5 * k, 1e-12);
}

TEST(SquarifiedTreeMapHandChecked, HeaderIsCappedByTheRootSize) {
  // A 10 x 1 root asks for a 0.4 header (0.4 of its smaller side) but the
  // cap is 0.02 * 1.
  const PlainTree tree = PlainTree::fromParents({PlainTree::NoParent, 0});
  SquarifiedTreeMapOptions o;
  // The frame of 0.75 leaves sqrt(0.25) = 0.5 of each side, so the child is 5 x 0.5 and the
  // vertical margin of 0.5 has ample room for the header.
  o.width = 10, o.height = 1, o.frameFraction = 0.75, o.headerFraction = 0.4, o.maxHeaderFraction = 0.02;
  const SquarifiedTreeMapResult r = squarifiedTreeMap(tree, o);
  EXPECT_NEAR(r.headerHeight[0], 0.02, 1e-12);
  EXPECT_NEAR(r.width[1], 5.0, 1e-12);
  EXPECT_NEAR(r.height[1], 0.5, 1e-12);
}

TEST(SquarifiedTreeMapScale, DeepPathAndWideStar) {
  const SquarifiedTreeMapResult path = squarifiedTreeMap(test::pathTree(1000000));
  EXPECT_EQ(path.x.size(), 1000000u);
  // Each level's frame shrinks the next, so the sizes underflow long before the millionth node;
  // the positions must stay finite all the same.
  EXPECT_TRUE(std::isfinite(path.x.back()) && std::isfinite(path.y.back()));
  const PlainTree star = test::starTree(100000);
  const SquarifiedTreeMapResult wide = squarifiedTreeMap(star);
  EXPECT_NEAR(wide.width[77] * wide.height[77], wide.width[99999] * wide.height[99999], 1e-15);
}

TEST(SquarifiedTreeMapInput, InconsistentTreeIsRejectedByName) {
  PlainTree tree = test::starTree(3);
  tree.height.pop_back();
  try {
    squarifiedTreeMap(tree);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Squarified Tree Map: "), std::string::npos);
  }
  // An empty tree is not an error and gives an empty result.
  EXPECT_TRUE(squarifiedTreeMap(PlainTree::fromParents({})).x.empty());
}

}  // namespace
}  // namespace mrv
