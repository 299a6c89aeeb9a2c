#include "TreeRadial.h"

#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mrv {
namespace {

constexpr double Pi = 3.14159265358979323846;

double discDiameter(const PlainTree& t, const TreeRadialOptions& o, uint32_t v) {
  return (o.useNodeSizes ? std::max(double(t.width[v]), double(t.height[v])) : 1.0) + o.nodeSpacing;
}

struct OptionCase {
  std::string name;
  TreeRadialOptions options;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

std::vector<OptionCase> optionCases() {
  TreeRadialOptions plain;
  TreeRadialOptions fan;
  fan.startAngle = -0.7, fan.angularExtent = Pi / 3, fan.nodeSpacing = 0, fan.levelGap = 0.2;
  TreeRadialOptions unit;
  unit.useNodeSizes = false, unit.levelGap = 5;
  return {{"full_circle", plain}, {"fan", fan}, {"unit", unit}};
}

using Param = std::tuple<test::Shape, OptionCase>;

class TreeRadialProperties : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    tree = std::get<0>(GetParam()).make();
    options = std::get<1>(GetParam()).options;
    result = treeRadial(tree, options);
    leaves.assign(tree.nodeCount(), 0);
    for (uint32_t v = tree.nodeCount(); v-- > 0;) {
      if (tree.isLeaf(v)) leaves[v] = 1;
      if (v > 0) leaves[tree.parent[v]] += leaves[v];
    }
  }
  PlainTree tree;
  TreeRadialOptions options;
  TreeRadialResult result;
  std::vector<uint32_t> leaves;
};

TEST_P(TreeRadialProperties, ChildWedgesSplitTheParentsByLeafCount) {
  EXPECT_DOUBLE_EQ(result.wedgeStart[0], options.startAngle);
  EXPECT_DOUBLE_EQ(result.wedgeEnd[0], options.startAngle + options.angularExtent);
  for (uint32_t p = 0; p < tree.nodeCount(); ++p) {
    if (tree.isLeaf(p)) continue;
    double previous = result.wedgeStart[p];
    const double span = result.wedgeEnd[p] - result.wedgeStart[p];
    for (const uint32_t* c = tree.childrenBegin(p); c != tree.childrenEnd(p); ++c) {
      ASSERT_NEAR(result.wedgeStart[*c], previous, 1e-12) << "node " << *c;
      ASSERT_NEAR(result.wedgeEnd[*c] - result.wedgeStart[*c], span * leaves[*c] / leaves[p], 1e-9 * span);
      previous = result.wedgeEnd[*c];
    }
    ASSERT_DOUBLE_EQ(previous, result.wedgeEnd[p]);
  }
}

TEST_P(TreeRadialProperties, NodesSitMidWedgeOnTheirRing) {
  for (uint32_t v = 0; v < tree.nodeCount(); ++v) {
    const double r = result.ringRadius[tree.depth[v]];
    ASSERT_EQ(result.radius[v], r);
    ASSERT_NEAR(result.angle[v], 0.5 * (result.wedgeStart[v] + result.wedgeEnd[v]), 1e-12);
    ASSERT_NEAR(std::hypot(result.x[v], result.y[v]), r, 1e-9 * (1 + r));
    if (v > 0) {
      ASSERT_NEAR(result.x[v], r * std::cos(result.angle[v]), 1e-9 * r);
      ASSERT_NEAR(result.y[v], r * std::sin(result.angle[v]), 1e-9 * r);
    }
  }
  EXPECT_EQ(result.x[0], 0.0);
  EXPECT_EQ(result.y[0], 0.0);
}

TEST_P(TreeRadialProperties, RingsAreClearOfEachOther) {
  const size_t levels = result.ringRadius.size();
  std::vector<double> widest(levels, 0.0);
  for (uint32_t v = 0; v < tree.nodeCount(); ++v)
    widest[tree.depth[v]] = std::max(widest[tree.depth[v]], discDiameter(tree, options, v));
  for (size_t d = 1; d < levels; ++d)
    ASSERT_GE(result.ringRadius[d] - 0.5 * widest[d],
              result.ringRadius[d - 1] + 0.5 * widest[d - 1] + options.levelGap - 1e-9);
}

TEST_P(TreeRadialProperties, NodesOfARingDoNotOverlap) {
  // Neighbours in angle are the closest pairs on a ring; the wrap-around pair
  // closes the circle.
  std::vector<std::vector<uint32_t>> rings(result.ringRadius.size());
  for (uint32_t v = 0; v < tree.nodeCount(); ++v) rings[tree.depth[v]].push_back(v);
  for (auto& ring : rings) {
    std::sort(ring.begin(), ring.end(), [&](uint32_t a, uint32_t b) { return result.angle[a] < result.angle[b]; });
    for (size_t k = 0; k < ring.size() && ring.size() > 1; ++k) {
      const uint32_t a = ring[k], b = ring[(k + 1) % ring.size()];
      const double need = 0.5 * (discDiameter(tree, options, a) + discDiameter(tree, options, b));
      ASSERT_GE(std::hypot(result.x[a] - result.x[b], result.y[a] - result.y[b]), need * (1 - 1e-9))
          << "nodes " << a << " and " << b;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TreeRadialProperties,
                         testing::Combine(testing::ValuesIn(test::standardShapes()),
                                          testing::ValuesIn(optionCases())),
                         [](const testing::TestParamInfo<Param>& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

TEST(TreeRadialHandChecked, TwoLeavesFaceEachOther) {
  // Unit leaves, spacing 0.5, level gap 1: the ring must clear the root by
  // (1.5 + 1.5) / 2 + 1 = 2.5, and half a circle each is plenty of room.
  const TreeRadialResult r = treeRadial(test::starTree(2));
  EXPECT_DOUBLE_EQ(r.ringRadius[1], 2.5);
  EXPECT_NEAR(r.x[1], 0.0, 1e-12);
  EXPECT_NEAR(r.y[1], 2.5, 1e-12);
  EXPECT_NEAR(r.y[2], -2.5, 1e-12);
}

TEST(TreeRadialHandChecked, CrowdedRingGrowsJustEnough) {
  // 100 unit leaves without spacing: a ring fits them from
  // r = 1 / (2 sin(pi / 100)) = 15.91; the cubic bound on the sine may ask for
  // a hair more, never less.
  TreeRadialOptions o;
  o.nodeSpacing = 0;
  const TreeRadialResult r = treeRadial(test::starTree(100), o);
  const double exact = 1 / (2 * std::sin(Pi / 100));
  EXPECT_GE(r.ringRadius[1], exact);
  EXPECT_LE(r.ringRadius[1], exact * 1.001);
}

TEST(TreeRadialScale, DeepPathAndWideStar) {
  const TreeRadialResult path = treeRadial(test::pathTree(1000000));
  EXPECT_NEAR(path.ringRadius.back(), 2.5 * 999999, 1e-3);
  const TreeRadialResult star = treeRadial(test::starTree(100000));
  EXPECT_GT(star.ringRadius[1], 1.5 * 100000 / (2 * Pi));
}

TEST(TreeRadialInput, InconsistentTreeIsRejectedByName) {
  PlainTree tree = test::starTree(3);
  tree.weight.clear();
  try {
    treeRadial(tree);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Tree Radial: "), std::string::npos);
  }
}

}  // namespace
}  // namespace mrv
