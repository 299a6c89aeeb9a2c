#include "SmallestEnclosingCircle.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mrv {

namespace {

constexpr double Slack = 1e-9;
constexpr uint32_t SmallSet = 12;

bool encloses(const Circle& outer, const Circle& inner) {
  const double dr = outer.r - inner.r;
  const double dx = inner.x - outer.x, dy = inner.y - outer.y;
  const double tolerance = Slack * std::max(outer.r, 1e-300);
  return dr + tolerance >= 0.0 && (dr + tolerance) * (dr + tolerance) >= dx * dx + dy * dy;
}

Circle enclosingOne(const Circle& a) { return a; }

Circle enclosingTwo(const Circle& a, const Circle& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d + b.r <= a.r) return a;
  if (d + a.r <= b.r) return b;
  const double r = 0.5 * (d + a.r + b.r);
  const double t = (r - a.r) / d;
  return {a.x + dx * t, a.y + dy * t, r};
}

// Solves |centre - p_k| = r - r_k for the three circles. With R = r - a.r and
// the centre (X, Y) relative to a, subtracting the first equation from the
// other two leaves a linear system giving X and Y as linear functions of R;
// X^2 + Y^2 = R^2 then gives a quadratic in R. Of its non-negative roots the
// smallest whose circle holds all three is the answer.
bool enclosingThree(const Circle& a, const Circle& b, const Circle& c, Circle& result) {
  const double x2 = b.x - a.x, y2 = b.y - a.y, r2 = a.r - b.r;
  const double x3 = c.x - a.x, y3 = c.y - a.y, r3 = a.r - c.r;
  const double det = 2.0 * (x2 * y3 - x3 * y2);
  if (std::fabs(det) <= 1e-14 * (x2 * x2 + y2 * y2 + x3 * x3 + y3 * y3)) return false;
  const double k2 = x2 * x2 + y2 * y2 - r2 * r2;
  const double k3 = x3 * x3 + y3 * y3 - r3 * r3;
  const double X0 = (k2 * y3 - k3 * y2) / det;
  const double Y0 = (x2 * k3 - x3 * k2) / det;
  const double Xr = 2.0 * (r3 * y2 - r2 * y3) / det;
  const double Yr = 2.0 * (x3 * r2 - x2 * r3) / det;
  const double A = Xr * Xr + Yr * Yr - 1.0;
  const double B = 2.0 * (X0 * Xr + Y0 * Yr);
  const double C = X0 * X0 + Y0 * Y0;
  double roots[2];
  int count = 0;
  if (std::fabs(A) < 1e-12) {
    if (B != 0.0) roots[count++] = -C / B;
  } else {
    const double disc = B * B - 4.0 * A * C;
    if (disc < 0.0) return false;
    const double s = std::sqrt(disc);
    const double q = -0.5 * (B + (B >= 0.0 ? s : -s));
    roots[count++] = q / A;
    if (q != 0.0) roots[count++] = C / q;
  }
  if (count == 2 && roots[1] < roots[0]) std::swap(roots[0], roots[1]);
  for (int k = 0; k < count; ++k) {
    const double R = roots[k];
    if (!(R >= 0.0) || !std::isfinite(R)) continue;
    const Circle candidate{a.x + X0 + Xr * R, a.y + Y0 + Yr * R, R + a.r};
    if (encloses(candidate, a) && encloses(candidate, b) && encloses(candidate, c)) {
      result = candidate;
      return true;
    }
  }
  return false;
}

// The smallest of the pairwise answers that holds all three, used when the
// centres are collinear or the quadratic has no usable root.
Circle enclosingThreeFallback(const Circle& a, const Circle& b, const Circle& c) {
  Circle best = enclosingTwo(enclosingTwo(a, b), c);
  const Circle candidates[3] = {enclosingTwo(a, b), enclosingTwo(a, c), enclosingTwo(b, c)};
  const Circle* others[3] = {&c, &b, &a};
  for (int k = 0; k < 3; ++k) {
    if (encloses(candidates[k], *others[k]) && candidates[k].r < best.r) best = candidates[k];
  }
  return best;
}

// The circle tangent to all three, which is what the move-to-front loops ask
// for once a and b are known to lie on the boundary.
Circle enclosingBasis3(const Circle& a, const Circle& b, const Circle& c) {
  Circle result;
  if (enclosingThree(a, b, c, result)) return result;
  return enclosingThreeFallback(a, b, c);
}

// A fixed-seed linear congruential shuffle keeps the expected linear time of
// the randomised algorithm without making results depend on a clock.
void seededShuffle(std::vector<uint32_t>& order) {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (size_t i = order.size(); i > 1; --i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const size_t j = static_cast<size_t>((state >> 33) % i);
    std::swap(order[i - 1], order[j]);
  }
}

}  // namespace

Circle smallestEnclosingCircle(const Circle* circles, uint32_t count,
                               std::vector<uint32_t>& order) {
  if (count == 0) return {};
  if (count == 1) return enclosingOne(circles[0]);
  order.resize(count);
  for (uint32_t k = 0; k < count; ++k) order[k] = k;
  // The shuffle only matters for the expected running time of large sets.
  if (count > SmallSet) seededShuffle(order);

  Circle e = circles[order[0]];
  for (uint32_t i = 1; i < count; ++i) {
    const Circle& p = circles[order[i]];
    if (encloses(e, p)) continue;
    e = p;
    for (uint32_t j = 0; j < i; ++j) {
      const Circle& q = circles[order[j]];
      if (encloses(e, q)) continue;
      e = enclosingTwo(p, q);
      for (uint32_t k = 0; k < j; ++k) {
        const Circle& s = circles[order[k]];
        if (!encloses(e, s)) e = enclosingBasis3(p, q, s);
      }
    }
  }
  // Rounding in the basis solutions may leave a circle a hair outside; growing
  // the radius to the farthest one makes containment exact for the caller.
  for (uint32_t k = 0; k < count; ++k) {
    const Circle& c = circles[k];
    const double dx = c.x - e.x, dy = c.y - e.y;
    const double need = std::sqrt(dx * dx + dy * dy) + c.r;
    if (need > e.r) e.r = need;
  }
  return e;
}

}  // namespace mrv
