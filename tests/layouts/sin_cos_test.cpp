#include "SinCos.h"

#include "tree_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mrv {
namespace {

constexpr double Pi = 3.14159265358979323846;

class SinCosAgrees : public testing::TestWithParam<double> {};

TEST_P(SinCosAgrees, WithTheLibrary) {
  const double a = GetParam();
  const SinCos u = sinCos(a);
  EXPECT_NEAR(u.s, std::sin(a), 4e-16 * (1 + std::fabs(a) * 1e-6)) << a;
  EXPECT_NEAR(u.c, std::cos(a), 4e-16 * (1 + std::fabs(a) * 1e-6)) << a;
}

// Quadrant edges, where the reduction switches polynomial and sign, and the
// range the layouts use (a start angle plus up to a full turn), both signs.
INSTANTIATE_TEST_SUITE_P(Angles, SinCosAgrees,
                         testing::Values(0.0, -0.0, 1e-300, Pi / 4, Pi / 4 + 1e-15, Pi / 2, -Pi / 2, 3 * Pi / 4,
                                         Pi, 5 * Pi / 4, 3 * Pi / 2, 7 * Pi / 4, 2 * Pi, -2 * Pi, 0.3 + 2 * Pi,
                                         -7.1, 12.5, 100.25, 12345.678));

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
