#include "TreeRadial.h"

#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// What a subtree asks for, worked out here from the documented rule rather
// than read from the layout: its root's disc over the root's depth, or its
// children's sum when that is more.
std::vector<double> angleNeeds(const PlainTree& t, const TreeRadialOptions& o) {
  std::vector<double> own(t.nodeCount(), 0.0), sum(t.nodeCount(), 0.0), need(t.nodeCount(), 0.0);
  for (uint32_t v = t.nodeCount(); v-- > 1;) {
    need[v] = std::max(discDiameter(t, o, v) / t.depth[v], sum[v]);
    sum[t.parent[v]] += need[v];
  }
  return need;
}

TEST_P(TreeRadialProperties, ChildWedgesSplitTheParentsByNeed) {
  EXPECT_DOUBLE_EQ(result.wedgeStart[0], options.startAngle);
  EXPECT_DOUBLE_EQ(result.wedgeEnd[0], options.startAngle + options.angularExtent);
  const std::vector<double> need = angleNeeds(tree, options);
  for (uint32_t p = 0; p < tree.nodeCount(); ++p) {
    if (tree.isLeaf(p)) continue;
    double previous = result.wedgeStart[p], total = 0;
    for (const uint32_t* c = tree.childrenBegin(p); c != tree.childrenEnd(p); ++c) total += need[*c];
    const double span = result.wedgeEnd[p] - result.wedgeStart[p];
    for (const uint32_t* c = tree.childrenBegin(p); c != tree.childrenEnd(p); ++c) {
      ASSERT_NEAR(result.wedgeStart[*c], previous, 1e-12) << "node " << *c;
      ASSERT_NEAR(result.wedgeEnd[*c] - result.wedgeStart[*c], span * need[*c] / total, 1e-9 * span);
      previous = result.wedgeEnd[*c];
    }
    ASSERT_DOUBLE_EQ(previous, result.wedgeEnd[p]);
  }
}

TEST_P(TreeRadialProperties, RingsAreEvenlySpaced) {
  if (result.ringRadius.size() > 1) {
    ASSERT_GT(result.ringSpacing, 0.0);
  }
  for (size_t d = 0; d < result.ringRadius.size(); ++d)
    ASSERT_NEAR(result.ringRadius[d], d * result.ringSpacing, 1e-12 * (1 + d * result.ringSpacing));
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

TEST(TreeRadialHandChecked, LeavesOnOneRingShareByLeafCount) {
  // Eades' rule where the leaves ask for more than their subtree's root:
  // every leaf on ring 2, two under one child and three under the other.
  const PlainTree t = PlainTree::fromParents({PlainTree::NoParent, 0, 0, 1, 1, 2, 2, 2});
  const TreeRadialResult r = treeRadial(t);
  EXPECT_NEAR(r.wedgeEnd[1] - r.wedgeStart[1], 2 * 2 * Pi / 5, 1e-12);
  EXPECT_NEAR(r.wedgeEnd[2] - r.wedgeStart[2], 3 * 2 * Pi / 5, 1e-12);
}

TEST(TreeRadialHandChecked, ALeafNearTheCentreGetsMoreAngle) {
  // A leaf on ring 1 beside three leaves on ring 2: ring 1 is half as long,
  // so the inner leaf asks for its disc (1.5) over 1, each outer one for
  // 1.5 over 2. The wedges are 1.5 : 2.25, where leaf counts would give 1 : 3.
  const PlainTree t = PlainTree::fromParents({PlainTree::NoParent, 0, 0, 2, 2, 2});
  const TreeRadialResult r = treeRadial(t);
  EXPECT_NEAR((r.wedgeEnd[1] - r.wedgeStart[1]) / (r.wedgeEnd[2] - r.wedgeStart[2]), 1.5 / 2.25, 1e-12);
}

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

// A leaf's name as the renderer writes it: a box along the leaf's ray, from
// the edge of the leaf's disc outward, as tall as the name.
struct NameBox {
  double ux, uy;        // the ray's direction
  double from, to;      // distances from the centre along it
  double halfHeight;
  std::array<std::array<double, 2>, 4> corners() const {
    const double px = -uy * halfHeight, py = ux * halfHeight;
    return {{{ux * from + px, uy * from + py}, {ux * from - px, uy * from - py},
             {ux * to - px, uy * to - py}, {ux * to + px, uy * to + py}}};
  }
};

bool boxesOverlap(const NameBox& a, const NameBox& b) {
  const auto pa = a.corners(), pb = b.corners();
  for (const auto* poly : {&pa, &pb})
    for (int k = 0; k < 4; ++k) {
      const auto& p = (*poly)[k];
      const auto& q = (*poly)[(k + 1) % 4];
      const double nx = q[1] - p[1], ny = p[0] - q[0];
      double aLo = INFINITY, aHi = -INFINITY, bLo = INFINITY, bHi = -INFINITY;
      for (const auto& c : pa) aLo = std::min(aLo, nx * c[0] + ny * c[1]), aHi = std::max(aHi, nx * c[0] + ny * c[1]);
      for (const auto& c : pb) bLo = std::min(bLo, nx * c[0] + ny * c[1]), bHi = std::max(bHi, nx * c[0] + ny * c[1]);
      if (aHi <= bLo + 1e-9 || bHi <= aLo + 1e-9) return false;
    }
  return true;
}

bool discMeetsBox(double x, double y, double radius, const NameBox& b) {
  const double along = x * b.ux + y * b.uy, across = -x * b.uy + y * b.ux;
  const double dx = std::max({b.from - along, 0.0, along - b.to});
  const double dy = std::max(0.0, std::fabs(across) - b.halfHeight);
  return dx * dx + dy * dy < radius * radius * (1 - 1e-9);
}

struct NamedCase {
  std::string name;
  PlainTree tree;
};

void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }

class TreeRadialNames : public testing::TestWithParam<NamedCase> {};

TEST_P(TreeRadialNames, LeafNamesAlongTheirRaysMeetNothing) {
  // Names taller than the nodes (DejaVu Sans at 1.7 units per em), of
  // lengths from a short word to a long class name; the longest run far
  // beyond the outer ring, where only other names could be in the way.
  const PlainTree& t = GetParam().tree;
  TreeRadialOptions o;
  o.nodeSpacing = 0.25;
  const float height = 1.164f * 1.7f;
  o.nameHeight.assign(t.nodeCount(), height);
  const TreeRadialResult r = treeRadial(t, o);
  test::Random random(5);
  std::vector<NameBox> names;
  std::vector<uint32_t> owner;
  for (uint32_t v = 1; v < t.nodeCount(); ++v) {
    if (!t.isLeaf(v)) continue;
    const double from = r.radius[v] + 0.5 * discDiameter(t, o, v);
    const double length = 1.0 + 20.0 * random.uniform();
    names.push_back({std::cos(r.angle[v]), std::sin(r.angle[v]), from, from + length, 0.5 * height});
    owner.push_back(v);
  }
  for (size_t a = 0; a < names.size(); ++a) {
    for (size_t b = a + 1; b < names.size(); ++b)
      ASSERT_FALSE(boxesOverlap(names[a], names[b])) << "names of " << owner[a] << " and " << owner[b];
    for (uint32_t v = 0; v < t.nodeCount(); ++v)
      if (v != owner[a]) {
        ASSERT_FALSE(discMeetsBox(r.x[v], r.y[v], 0.5 * discDiameter(t, o, v) - 0.5 * o.nodeSpacing, names[a]))
            << "node " << v << " and the name of " << owner[a];
      }
  }
}

std::vector<NamedCase> namedCases() {
  return {
      {"star", test::starTree(150)},
      {"random", test::randomTree(500, 6, 3)},
      {"random_wide", test::randomTree(400, 30, 13)},
      // Leaves on every ring from 1 to 4, as in a package tree: classes
      // beside sub-packages.
      {"mixed_depths", PlainTree::fromParents({PlainTree::NoParent, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 5, 5, 5, 5, 5,
                                               6, 6, 6, 8, 8, 8, 8, 8, 8, 13, 13, 13, 13, 13, 13, 13})},
  };
}

INSTANTIATE_TEST_SUITE_P(Trees, TreeRadialNames, testing::ValuesIn(namedCases()),
                         [](const testing::TestParamInfo<NamedCase>& info) { return info.param.name; });

TEST(TreeRadialNamesRoom, NamesWidenTheRingsOnlyWhenTallerThanTheNodes) {
  const PlainTree t = test::starTree(300);
  TreeRadialOptions o;
  const double plain = treeRadial(t, o).ringSpacing;
  o.nameHeight.assign(t.nodeCount(), 0.5f);
  EXPECT_DOUBLE_EQ(treeRadial(t, o).ringSpacing, plain);
  o.nameHeight.assign(t.nodeCount(), 3.0f);
  EXPECT_NEAR(treeRadial(t, o).ringSpacing / plain, 3.0 * (1 + o.nameSpacing) / 1.5, 1e-3);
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
