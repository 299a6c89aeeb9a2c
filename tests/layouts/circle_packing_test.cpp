// The two geometric building blocks of the bubble tree: front-chain packing
// and the smallest enclosing circle.
#include "FrontChainPacking.h"
#include "SmallestEnclosingCircle.h"

#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mrv {
namespace {

constexpr double Pi = 3.14159265358979323846;

struct RadiusSet {
  std::string name;
  std::vector<double> (*make)();
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const RadiusSet& c, std::ostream* os) { *os << c.name; }

std::vector<double> randomRadii(uint32_t count, double spread, uint64_t seed) {
  test::Random random(seed);
  std::vector<double> r(count);
  for (double& v : r) v = std::exp(spread * random.uniform());
  return r;
}

std::vector<RadiusSet> radiusSets() {
  return {
      {"one", [] { return std::vector<double>{2.0}; }},
      {"two", [] { return std::vector<double>{1.0, 3.0}; }},
      {"three", [] { return std::vector<double>{1.0, 1.0, 1.0}; }},
      {"equal_40", [] { return std::vector<double>(40, 1.0); }},
      {"equal_2000", [] { return std::vector<double>(2000, 1.0); }},
      {"mixed_47", [] { return randomRadii(47, 2.0, 1); }},
      {"mixed_49", [] { return randomRadii(49, 2.0, 2); }},
      {"mixed_3000", [] { return randomRadii(3000, 3.0, 3); }},
      {"one_giant", [] {
         std::vector<double> r(1500, 0.01);
         r[0] = 100.0;
         r[700] = 30.0;
         return r;
       }},
      {"with_points", [] {
         std::vector<double> r = randomRadii(200, 1.0, 4);
         r[0] = 0.0;
         return r;
       }},
  };
}

std::vector<Circle> circlesWith(const std::vector<double>& radii) {
  std::vector<Circle> c(radii.size());
  for (size_t k = 0; k < radii.size(); ++k) c[k].r = radii[k];
  return c;
}

class FrontChainPacking : public testing::TestWithParam<RadiusSet> {};

TEST_P(FrontChainPacking, CirclesNeverOverlapAndKeepTheirRadii) {
  const std::vector<double> radii = GetParam().make();
  std::vector<Circle> c = circlesWith(radii);
  FrontChainPacker packer;
  packer.pack(c.data(), static_cast<uint32_t>(c.size()));
  EXPECT_EQ(c[0].x, 0.0);
  EXPECT_EQ(c[0].y, 0.0);
  // Sort by x so that only near pairs are compared.
  std::vector<uint32_t> order(c.size());
  for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return c[a].x - c[a].r < c[b].x - c[b].r; });
  for (size_t i = 0; i < order.size(); ++i) {
    const Circle& a = c[order[i]];
    ASSERT_EQ(a.r, radii[order[i]]);
    ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
    for (size_t j = i + 1; j < order.size() && c[order[j]].x - c[order[j]].r < a.x + a.r; ++j) {
      const Circle& b = c[order[j]];
      ASSERT_GE(std::hypot(a.x - b.x, a.y - b.y), (a.r + b.r) * (1 - 1e-6))
          << "circles " << order[i] << " and " << order[j];
    }
  }
}

TEST_P(FrontChainPacking, IsDeterministic) {
  std::vector<Circle> a = circlesWith(GetParam().make()), b = a;
  FrontChainPacker first, reused;
  first.pack(a.data(), static_cast<uint32_t>(a.size()));
  std::vector<Circle> other = circlesWith(randomRadii(300, 1.0, 9));
  reused.pack(other.data(), static_cast<uint32_t>(other.size()));
  reused.pack(b.data(), static_cast<uint32_t>(b.size()));
  for (size_t k = 0; k < a.size(); ++k) {
    ASSERT_EQ(a[k].x, b[k].x);
    ASSERT_EQ(a[k].y, b[k].y);
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, FrontChainPacking, testing::ValuesIn(radiusSets()),
                         [](const testing::TestParamInfo<RadiusSet>& info) { return info.param.name; });

TEST(FrontChainPackingDensity, EqualCirclesPackDensely) {
  // Hexagonal packing fills 90.7% of the plane; a packing that put the
  // circles on a ring or a spiral arm would fill a few percent of its
  // enclosing circle.
  std::vector<Circle> c = circlesWith(std::vector<double>(1000, 1.0));
  FrontChainPacker packer;
  packer.pack(c.data(), 1000);
  std::vector<uint32_t> scratch;
  const Circle e = smallestEnclosingCircle(c.data(), 1000, scratch);
  EXPECT_GT(1000.0 / (e.r * e.r), 0.75);
}

TEST(FrontChainPackingHandChecked, FirstThreeAreMutuallyTangent) {
  std::vector<Circle> c = circlesWith({1.0, 1.0, 1.0});
  FrontChainPacker packer;
  packer.pack(c.data(), 3);
  EXPECT_NEAR(c[1].x, 2.0, 1e-12);
  EXPECT_NEAR(c[1].y, 0.0, 1e-12);
  EXPECT_NEAR(c[2].x, 1.0, 1e-12);
  EXPECT_NEAR(c[2].y, std::sqrt(3.0), 1e-12);
}

// The smallest enclosing circle is certified by two facts: every circle is
// inside, and the directions to the circles touching it leave no open half
// plane empty (otherwise moving the centre that way would shrink it).
void expectSmallestEnclosing(const std::vector<Circle>& c, const Circle& e) {
  std::vector<double> touching;
  for (const Circle& k : c) {
    const double reach = std::hypot(k.x - e.x, k.y - e.y) + k.r;
    ASSERT_LE(reach, e.r * (1 + 1e-12) + 1e-300);
    if (reach >= e.r * (1 - 1e-7)) touching.push_back(std::atan2(k.y - e.y, k.x - e.x));
  }
  ASSERT_FALSE(touching.empty());
  if (touching.size() == 1) {
    // Only when a single circle is the answer itself.
    const auto largest = std::max_element(c.begin(), c.end(), [](const Circle& a, const Circle& b) { return a.r < b.r; });
    EXPECT_NEAR(e.r, largest->r, 1e-9 * e.r);
    return;
  }
  std::sort(touching.begin(), touching.end());
  double widestGap = touching.front() + 2 * Pi - touching.back();
  for (size_t k = 1; k < touching.size(); ++k) widestGap = std::max(widestGap, touching[k] - touching[k - 1]);
  EXPECT_LE(widestGap, Pi + 1e-6);
}

struct CircleSet {
  std::string name;
  std::vector<Circle> circles;
};

void PrintTo(const CircleSet& c, std::ostream* os) { *os << c.name; }

std::vector<CircleSet> circleSets() {
  std::vector<CircleSet> sets = {
      {"single", {{3, 4, 2}}},
      {"pair", {{0, 0, 1}, {5, 0, 2}}},
      {"nested", {{0, 0, 5}, {1, 1, 1}, {-2, 0, 0.5}}},
      {"triangle", {{0, 0, 1}, {4, 0, 1}, {2, 3, 1}}},
      {"collinear", {{0, 0, 1}, {3, 0, 1}, {6, 0, 1}, {9, 0, 2}}},
      {"points", {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, -1, 0}}},
  };
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    test::Random random(seed);
    CircleSet s{"random_" + std::to_string(seed), {}};
    const uint32_t count = 2 + random.below(seed < 6 ? 6 : 400);
    for (uint32_t k = 0; k < count; ++k)
      s.circles.push_back({100 * random.uniform(), 60 * random.uniform(), 8 * random.uniform() * random.uniform()});
    sets.push_back(s);
  }
  return sets;
}

class SmallestEnclosing : public testing::TestWithParam<CircleSet> {};

TEST_P(SmallestEnclosing, ContainsAllAndCannotShrink) {
  const auto& c = GetParam().circles;
  std::vector<uint32_t> scratch;
  expectSmallestEnclosing(c, smallestEnclosingCircle(c.data(), static_cast<uint32_t>(c.size()), scratch));
}

INSTANTIATE_TEST_SUITE_P(Sets, SmallestEnclosing, testing::ValuesIn(circleSets()),
                         [](const testing::TestParamInfo<CircleSet>& info) { return info.param.name; });

TEST(SmallestEnclosingHandChecked, ThreeUnitCirclesOnATriangle) {
  // Centres on an equilateral triangle of side 2: circumradius 2 / sqrt(3).
  const std::vector<Circle> c = {{0, 0, 1}, {2, 0, 1}, {1, std::sqrt(3.0), 1}};
  std::vector<uint32_t> scratch;
  const Circle e = smallestEnclosingCircle(c.data(), 3, scratch);
  EXPECT_NEAR(e.r, 1 + 2 / std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(e.x, 1.0, 1e-12);
  EXPECT_NEAR(e.y, 1 / std::sqrt(3.0), 1e-12);
}

TEST(SmallestEnclosingHandChecked, ApolloniusCircleOfThreeSizes) {
  // Circles of radius 1, 2 and 3 touching the circle of radius 10 round the
  // origin from inside at 90, 210 and 330 degrees: no half plane misses them
  // all, so that circle is the answer, and only a three-circle basis finds it.
  const double angles[3] = {Pi / 2, 7 * Pi / 6, 11 * Pi / 6};
  std::vector<Circle> c;
  for (int k = 0; k < 3; ++k) {
    const double r = k + 1.0;
    c.push_back({(10 - r) * std::cos(angles[k]), (10 - r) * std::sin(angles[k]), r});
  }
  std::vector<uint32_t> scratch;
  const Circle e = smallestEnclosingCircle(c.data(), 3, scratch);
  EXPECT_NEAR(e.x, 0.0, 1e-9);
  EXPECT_NEAR(e.y, 0.0, 1e-9);
  EXPECT_NEAR(e.r, 10.0, 1e-9);
}

TEST(FrontChainPackingHandChecked, SmallFirstCircleEndsEnclosed) {
  // A tiny first circle between big ones must not make the chain drop a big
  // circle that is still on the outside.
  for (double small : {0.5, 0.01, 1e-9, 0.0}) {
    std::vector<Circle> c = circlesWith(std::vector<double>(30, 50.0));
    c[0].r = small;
    FrontChainPacker packer;
    packer.pack(c.data(), 30);
    for (size_t i = 0; i < c.size(); ++i)
      for (size_t j = i + 1; j < c.size(); ++j)
        ASSERT_GE(std::hypot(c[i].x - c[j].x, c[i].y - c[j].y), (c[i].r + c[j].r) * (1 - 1e-6))
            << "first radius " << small << ", circles " << i << " and " << j;
  }
}

}  // namespace
}  // namespace mrv
