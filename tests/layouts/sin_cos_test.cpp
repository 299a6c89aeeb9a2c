#include "SinCos.h"

#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace mrv {
namespace {

constexpr double Pi = 3.14159265358979323846;

struct Angle {
  std::string name;
  double radians;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const Angle& c, std::ostream* os) { *os << c.name; }

class SinCosAgrees : public testing::TestWithParam<Angle> {};

TEST_P(SinCosAgrees, WithTheLibrary) {
  const double a = GetParam().radians;
  const SinCos u = sinCos(a);
  EXPECT_NEAR(u.s, std::sin(a), 4e-16 * (1 + std::fabs(a) * 1e-6)) << a;
  EXPECT_NEAR(u.c, std::cos(a), 4e-16 * (1 + std::fabs(a) * 1e-6)) << a;
}

// Quadrant edges, where the reduction switches polynomial and sign, and the
// range the layouts use (a start angle plus up to a full turn), both signs.
INSTANTIATE_TEST_SUITE_P(Angles, SinCosAgrees,
                         testing::Values(Angle{"zero", 0.0}, Angle{"negative_zero", -0.0}, Angle{"tiny", 1e-300},
                                         Angle{"quarter_pi", Pi / 4}, Angle{"just_past_quarter_pi", Pi / 4 + 1e-15},
                                         Angle{"half_pi", Pi / 2}, Angle{"minus_half_pi", -Pi / 2},
                                         Angle{"three_quarters_pi", 3 * Pi / 4}, Angle{"pi", Pi},
                                         Angle{"five_quarters_pi", 5 * Pi / 4}, Angle{"three_halves_pi", 3 * Pi / 2},
                                         Angle{"seven_quarters_pi", 7 * Pi / 4}, Angle{"two_pi", 2 * Pi},
                                         Angle{"minus_two_pi", -2 * Pi}, Angle{"past_two_pi", 0.3 + 2 * Pi},
                                         Angle{"minus_7_1", -7.1}, Angle{"12_5", 12.5}, Angle{"100_25", 100.25},
                                         Angle{"12345_678", 12345.678}),
                         [](const testing::TestParamInfo<Angle>& info) { return info.param.name; });

TEST(SinCosSweep, MillionAnglesOverTwoTurns) {
  test::Random random(99);
  double worst = 0;
  for (int k = 0; k < 1000000; ++k) {
    const double a = 8 * Pi * (random.uniform() - 0.5);
    const SinCos u = sinCos(a);
    worst = std::max({worst, std::fabs(u.s - std::sin(a)), std::fabs(u.c - std::cos(a))});
  }
  EXPECT_LT(worst, 5e-16);
}

}  // namespace
}  // namespace mrv
