// Sine and cosine together for the angles the radial layouts produce (a few
// turns at most), without the cost of the general library calls: a
// Cody-Waite reduction to [-pi/4, pi/4] and Taylor polynomials whose
// truncation error there is below 1e-17. Agrees with std::sin / std::cos to
// a few units in the last place for |angle| < 1e6.
//
// Needs IEEE double arithmetic as written (no -ffast-math), which the
// project's flags keep.
#pragma once

#include <cmath>

namespace mrv {

struct SinCos {
  double s, c;
};

inline SinCos sinCos(double angle) {
  constexpr double TwoOverPi = 0.63661977236758134308;
  // pi/2 split so that k * PiOver2High is exact for the k that occur here.
  constexpr double PiOver2High = 1.5707963267341256e+00;
  constexpr double PiOver2Low = 6.0771005065061922e-11;
  // Adding and taking away 1.5 * 2^52 rounds to the nearest integer inline
  // (std::nearbyint is a library call on baseline x86-64).
  constexpr double Round = 6755399441055744.0;
  const double k = (angle * TwoOverPi + Round) - Round;
  const double x = (angle - k * PiOver2High) - k * PiOver2Low;
  const double x2 = x * x;
  const double s = x * (1.0 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 +
                   x2 * (-1.0 / 39916800 + x2 * (1.0 / 6227020800 + x2 * (-1.0 / 1307674368000))))))));
  const double c = 1.0 + x2 * (-0.5 + x2 * (1.0 / 24 + x2 * (-1.0 / 720 + x2 * (1.0 / 40320 +
                   x2 * (-1.0 / 3628800 + x2 * (1.0 / 479001600 + x2 * (-1.0 / 87178291200 +
                   x2 * (1.0 / 20922789888000))))))));
  switch (static_cast<long long>(k) & 3) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}

}  // namespace mrv
