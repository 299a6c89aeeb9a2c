#include "LineRaster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mrv {

namespace {

inline void blendInto(uint32_t& dst, Argb color, uint32_t coverage) {
  if (coverage == 0) return;
  const Argb src = coverage >= 255 ? color : scaled(color, coverage);
  dst = (src >> 24) == 255 ? src : over(dst, src);
}

// The line as seen along its major axis: minor = m0 + (major - a0) * slope
// for major in [a0, a1], colours c0 at a0 and c1 at a1.
struct MajorWalk {
  double a0, a1, m0, slope;
  Argb c0, c1;
};

// Visits the steps whose pixel centre major + 0.5 lies in [a0, a1) and in
// [lo, hi); `put(major, minorRow, colour, coverage)` writes one pixel.
template <bool Antialiased, bool Uniform, typename Put>
void walk(const MajorWalk& w, double lo, double hi, Put put) {
  const double start = std::max(std::ceil(w.a0 - 0.5), lo), stop = std::min(std::ceil(w.a1 - 0.5), hi);
  if (!(start < stop)) return;
  const double span = w.a1 - w.a0;
  double minor = w.m0 + (start + 0.5 - w.a0) * w.slope;
  const int first = int(start), last = int(stop);
  for (int i = first; i < last; ++i, minor += w.slope) {
    Argb c = w.c0;
    if (!Uniform) c = mix(w.c0, w.c1, uint32_t(std::clamp((i + 0.5 - w.a0) / span, 0.0, 1.0) * 256));
    if (Antialiased) {
      // Pixel centres sit at j + 0.5: the two nearest share the line by
      // their distance to it.
      const double v = minor - 0.5;
      const double j = std::floor(v);
      const uint32_t upper = uint32_t((v - j) * 255 + 0.5);
      put(i, int(j), c, 255 - upper);
      put(i, int(j) + 1, c, upper);
    } else {
      put(i, int(std::floor(minor)), c, 255u);
    }
  }
}

template <bool Antialiased, bool Uniform>
void drawShallow(PixelCanvas& canvas, const MajorWalk& w, const RowBand& band) {
  // Only the columns whose rows may fall in the band are visited, so that a
  // band's cost follows the pixels it owns.
  double lo = 0, hi = canvas.width();
  if (w.slope != 0) {
    const double xa = w.a0 + (band.begin - 1 - w.m0) / w.slope, xb = w.a0 + (band.end + 1 - w.m0) / w.slope;
    lo = std::max(lo, std::floor(std::min(xa, xb)));
    hi = std::min(hi, std::ceil(std::max(xa, xb)) + 1);
  }
  walk<Antialiased, Uniform>(w, lo, hi, [&](int x, int y, Argb c, uint32_t coverage) {
    if (y >= band.begin && y < band.end) blendInto(canvas.row(y)[x], c, coverage);
  });
}

template <bool Antialiased, bool Uniform>
void drawSteep(PixelCanvas& canvas, const MajorWalk& w, const RowBand& band) {
  const int width = canvas.width();
  walk<Antialiased, Uniform>(w, band.begin, band.end, [&](int y, int x, Argb c, uint32_t coverage) {
    if (x >= 0 && x < width) blendInto(canvas.row(y)[x], c, coverage);
  });
}

template <bool Antialiased>
void drawOriented(PixelCanvas& canvas, const MajorWalk& w, bool steep, const RowBand& band) {
  const bool uniform = w.c0 == w.c1;
  if (steep)
    uniform ? drawSteep<Antialiased, true>(canvas, w, band) : drawSteep<Antialiased, false>(canvas, w, band);
  else
    uniform ? drawShallow<Antialiased, true>(canvas, w, band) : drawShallow<Antialiased, false>(canvas, w, band);
}

// Liang-Barsky: the part of a-b inside the box, with the colours at the new
// ends; false when none is.
bool clipToBox(Point2& a, Point2& b, Argb& ca, Argb& cb, double x0, double y0, double x1, double y1) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const Point2 from = a;
  const Argb colorFrom = ca;
  if (t1 < 1) {
    b = {from.x + dx * t1, from.y + dy * t1};
    if (ca != cb) cb = mix(colorFrom, cb, uint32_t(t1 * 256));
  }
  if (t0 > 0) {
    a = {from.x + dx * t0, from.y + dy * t0};
    if (colorFrom != cb) ca = mix(colorFrom, cb, uint32_t(t0 / std::max(t1, 1e-12) * 256));
  }
  return true;
}

}  // namespace

void drawLine(PixelCanvas& canvas, const Point2& a, const Point2& b, Argb ca, Argb cb, bool antialiased,
              const RowBand& band) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
  if (std::min(a.y, b.y) > band.end + 1 || std::max(a.y, b.y) < band.begin - 1) return;
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (dx == 0 && dy == 0) return;
  const bool steep = std::fabs(dy) > std::fabs(dx);
  Point2 p = a, q = b;
  Argb cp = ca, cq = cb;
  // Ends far outside the picture are brought to its border (and a margin,
  // so the line keeps its slope where it enters): pixel loops and integer
  // conversions then stay within the picture.
  const double margin = 4;
  if (!clipToBox(p, q, cp, cq, -margin, band.begin - margin, canvas.width() + margin, band.end + margin)) return;
  if (p.x == q.x && p.y == q.y) return;
  if (steep ? q.y < p.y : q.x < p.x) std::swap(p, q), std::swap(cp, cq);
  const MajorWalk w = steep ? MajorWalk{p.y, q.y, p.x, (q.x - p.x) / (q.y - p.y), cp, cq}
                            : MajorWalk{p.x, q.x, p.y, (q.y - p.y) / (q.x - p.x), cp, cq};
  if (antialiased)
    drawOriented<true>(canvas, w, steep, band);
  else
    drawOriented<false>(canvas, w, steep, band);
}

}  // namespace mrv
