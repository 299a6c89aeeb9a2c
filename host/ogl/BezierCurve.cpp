/*
 * Evaluates single Bézier points and cuts a chain of quadratic pieces into chords. The chain
 * builder reuses one three-point buffer, sizes the chord count from that piece's bend, and samples
 * it through bezierPoint(), which picks the evaluator by the number of control points.
 */
#include "BezierCurve.h"

#include <cmath>

namespace mrv {

namespace {

constexpr size_t HornerLimit = 64;

// Takes its own copy of the points, since each level overwrites them. Going upwards, point i + 1
// is still the previous level's when point i reads it.
Point2 deCasteljau(std::vector<Point2> points, double t) {
  for (size_t level = points.size() - 1; level > 0; --level)
    for (size_t i = 0; i < level; ++i) {
      points[i].x += (points[i + 1].x - points[i].x) * t;
      points[i].y += (points[i + 1].y - points[i].y) * t;
    }
  return points[0];
}

// sum C(n,i) t^i (1-t)^(n-i) P_i, written as (1-t)^n sum C(n,i) s^i P_i with
// s = t / (1-t), and evaluated from the end of the polygon nearer to t so
// that s stays at most 1.
Point2 bernsteinHorner(const std::vector<Point2>& control, double t) {
  // Needs at least one point, or the subtraction wraps around; bezierPoint() handles the empty
  // polygon before calling.
  const size_t n = control.size() - 1;
  const bool mirrored = t > 0.5;
  const double u = mirrored ? 1 - t : t;
  const double s = u / (1 - u);
  // Reading the polygon backwards with 1 - t gives the same point: t = 0.75 becomes u = 0.25 and s
  // = 1/3 instead of 3.
  auto at = [&](size_t i) -> const Point2& { return mirrored ? control[n - i] : control[i]; };
  double x = at(n).x, y = at(n).y;
  // Starts at C(n, n) = 1; for n = 3 the loop then yields 3, 3, 1.
  double binomial = 1;
  for (size_t k = n; k-- > 0;) {
    // C(n, k) from C(n, k + 1).
    binomial = binomial * double(k + 1) / double(n - k);
    x = x * s + binomial * at(k).x;
    y = y * s + binomial * at(k).y;
  }
  const double scale = std::pow(1 - u, double(n));
  return {x * scale, y * scale};
}

}  // namespace

Point2 bezierPoint(const std::vector<Point2>& control, double t) {
  if (control.empty()) return {};
  // The ends are returned exactly, free of rounding.
  if (control.size() == 1 || t <= 0) return control.front();
  if (t >= 1) return control.back();
  if (control.size() > HornerLimit) return deCasteljau(control, t);
  return bernsteinHorner(control, t);
}

void appendQuadraticBezierChain(const std::vector<Point2>& control, double tolerance, std::vector<Point2>& out) {
  const size_t n = control.size();
  if (n < 3) {
    out.insert(out.end(), control.begin(), control.end());
    return;
  }
  constexpr int MaxChords = 512;
  auto chordsFor = [&](const std::vector<Point2>& p) {
    const double bend = std::hypot(p[0].x - 2 * p[1].x + p[2].x, p[0].y - 2 * p[1].y + p[2].y);
    // The error bound solved for the number of chords: a bend of 16 at tolerance 0.25 gives
    // sqrt(16 / 1) = 4.
    const double chords = std::ceil(std::sqrt(bend / (4 * std::max(tolerance, 1e-3))));
    // Huge and NaN counts take the cap before the conversion to int, which could not represent
    // them.
    return chords >= MaxChords || !(chords == chords) ? MaxChords : std::max(1, int(chords));
  };
  auto midpoint = [](const Point2& a, const Point2& b) { return Point2{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  out.push_back(control.front());
  std::vector<Point2> piece{control.front(), {}, {}};
  for (size_t bend = 1; bend + 1 < n; ++bend) {
    piece[1] = control[bend];
    piece[2] = bend + 2 == n ? control.back() : midpoint(control[bend], control[bend + 1]);
    const int chords = chordsFor(piece);
    for (int k = 1; k <= chords; ++k) out.push_back(bezierPoint(piece, double(k) / chords));
    piece[0] = piece[2];
  }
}

}  // namespace mrv
