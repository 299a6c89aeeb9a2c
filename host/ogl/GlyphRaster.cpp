#include "GlyphRaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mrv {

namespace {

// floor / ceil of v within [lo, hi], safe for infinite and NaN values.
int floorIn(double v, int lo, int hi) { return v >= lo ? (v <= hi ? int(std::floor(v)) : hi) : lo; }
int ceilIn(double v, int lo, int hi) { return v >= lo ? (v <= hi ? int(std::ceil(v)) : hi) : lo; }

// Length of [p, p + 1) inside [lo, hi].
double overlap(double p, double lo, double hi) { return std::clamp(std::min(p + 1, hi) - std::max(p, lo), 0.0, 1.0); }

// The body with coverage `body` and the border/band with `rest` (bytes, the
// two regions being disjoint parts of one pixel, body + rest <= 255).
inline Argb pixelColor(Argb fill, Argb line, uint32_t body, uint32_t rest) {
  return scaled(fill, body) + scaled(line, rest);
}

inline uint32_t byteProduct(uint32_t a, uint32_t b) { return (a * b + 127) / 255; }

void drawDot(PixelCanvas& canvas, const GlyphStamp& s, const RowBand& band) {
  if (!(s.cx >= 0 && s.cy >= 0 && s.cx < canvas.width() && s.cy < band.end)) return;
  canvas.blend(int(s.cx), int(s.cy), s.fill, 255, band);
}

struct Span {
  double lo, hi;
  bool empty() const { return hi <= lo; }
};

void drawBox(PixelCanvas& canvas, const GlyphStamp& s, const RowBand& band) {
  const Span ox{s.cx - s.hw, s.cx + s.hw}, oy{s.cy - s.hh, s.cy + s.hh};
  const double b = std::min<double>(s.border, std::min(s.hw, s.hh));
  const Span ix{ox.lo + b, ox.hi - b}, iy{oy.lo + b, oy.hi - b};
  const Span by{iy.lo, std::min(iy.hi, iy.lo + std::max(0.0f, s.band))};
  const int r0 = floorIn(oy.lo, band.begin, band.end), r1 = ceilIn(oy.hi, band.begin, band.end);
  const int c0 = floorIn(ox.lo, 0, canvas.width()), c1 = ceilIn(ox.hi, 0, canvas.width());
  if (r0 >= r1 || c0 >= c1) return;
  // Coverage is separable: columns times rows, as bytes.
  constexpr int Local = 64;
  uint32_t outerLocal[Local], innerLocal[Local];
  std::vector<uint32_t> outerWide, innerWide;
  uint32_t* outerX = outerLocal;
  uint32_t* innerX = innerLocal;
  if (c1 - c0 > Local) {
    outerWide.resize(c1 - c0), innerWide.resize(c1 - c0);
    outerX = outerWide.data(), innerX = innerWide.data();
  }
  int solid0 = c1, solid1 = c0;  // columns wholly inside the body
  for (int x = c0; x < c1; ++x) {
    outerX[x - c0] = coverageByte(overlap(x, ox.lo, ox.hi));
    innerX[x - c0] = ix.empty() ? 0 : coverageByte(overlap(x, ix.lo, ix.hi));
    if (innerX[x - c0] == 255) solid0 = std::min(solid0, x), solid1 = std::max(solid1, x + 1);
  }
  for (int y = r0; y < r1; ++y) {
    const uint32_t outerY = coverageByte(overlap(y, oy.lo, oy.hi));
    const uint32_t innerY = iy.empty() ? 0 : coverageByte(overlap(y, iy.lo, iy.hi));
    const uint32_t bandY = by.empty() ? 0 : coverageByte(overlap(y, by.lo, by.hi));
    const uint32_t bodyY = innerY - std::min(innerY, bandY);
    uint32_t* row = canvas.row(y);
    const bool plainRow = outerY == 255 && bodyY == 255;
    for (int x = c0; x < c1; ++x) {
      if (plainRow && x >= solid0 && x < solid1) {
        row[x] = (s.fill >> 24) == 255 ? s.fill : over(row[x], s.fill);
        continue;
      }
      const uint32_t outer = byteProduct(outerX[x - c0], outerY);
      const uint32_t body = std::min(outer, byteProduct(innerX[x - c0], bodyY));
      const Argb src = pixelColor(s.fill, s.line, body, outer - body);
      if (src != 0) row[x] = (src >> 24) == 255 ? src : over(row[x], src);
    }
  }
}

// Signed distance (pixels, negative inside) from a point to an ellipse, to
// first order: f / |grad f| with f = (x/a)^2 + (y/b)^2 - 1. Exact for circles
// near the outline, which is where coverage is decided.
double ellipseDistance(double x, double y, double a, double b) {
  if (a <= 0 || b <= 0) return 1e9;
  const double f = (x * x) / (a * a) + (y * y) / (b * b) - 1;
  const double gx = 2 * x / (a * a), gy = 2 * y / (b * b);
  const double g = std::sqrt(gx * gx + gy * gy);
  if (g < 1e-12) return -std::min(a, b);
  return f / g;
}

// Half width of the row span whose pixels lie wholly inside ellipse (a, b).
double solidHalfSpan(double dy, double a, double b) {
  if (a <= 1 || b <= 1) return -1;
  const double v = (std::fabs(dy) + 0.5) / b;
  if (v >= 1) return -1;
  return a * std::sqrt(1 - v * v) - 0.75;
}

void drawEllipse(PixelCanvas& canvas, const GlyphStamp& s, const RowBand& band) {
  const double a = s.hw, b = s.hh;
  const double border = std::min<double>(s.border, std::min(a, b));
  const double ia = a - border, ib = b - border;
  const bool circle = a == b;
  const int r0 = floorIn(s.cy - b, band.begin, band.end), r1 = ceilIn(s.cy + b, band.begin, band.end);
  const int c0 = floorIn(s.cx - a, 0, canvas.width()), c1 = ceilIn(s.cx + a, 0, canvas.width());
  const bool opaque = (s.fill >> 24) == 255;
  for (int y = r0; y < r1; ++y) {
    const double dy = y + 0.5 - s.cy;
    const double solid = solidHalfSpan(dy, ia, ib);
    uint32_t* row = canvas.row(y);
    for (int x = c0; x < c1; ++x) {
      const double dx = x + 0.5 - s.cx;
      if (std::fabs(dx) <= solid) {
        row[x] = opaque ? s.fill : over(row[x], s.fill);
        continue;
      }
      double outer, inner;
      if (circle) {
        // Exact distance to the centre: one square root for both outlines.
        const double d = std::sqrt(dx * dx + dy * dy);
        outer = std::clamp(a - d + 0.5, 0.0, 1.0);
        inner = ia > 0 ? std::clamp(ia - d + 0.5, 0.0, 1.0) : 0.0;
      } else {
        outer = std::clamp(0.5 - ellipseDistance(dx, dy, a, b), 0.0, 1.0);
        inner = ia > 0 && ib > 0 ? std::clamp(0.5 - ellipseDistance(dx, dy, ia, ib), 0.0, 1.0) : 0.0;
      }
      if (outer == 0) continue;
      const uint32_t o = coverageByte(outer), i = std::min(o, coverageByte(inner));
      const Argb src = pixelColor(s.fill, s.line, i, o - i);
      if (src != 0) row[x] = (src >> 24) == 255 ? src : over(row[x], src);
    }
  }
}

// The band of a circle's outline, BubbleOutlinePixels wide inside it, with
// coverage from the distance to the centre; only the pixels near the
// outline of each row are visited. An ellipse that is not a circle is drawn
// through drawEllipse with nothing inside.
void drawRing(PixelCanvas& canvas, const GlyphStamp& s, const RowBand& band) {
  if (s.hw != s.hh || s.hw < 1) {
    GlyphStamp outline = s;
    outline.line = s.fill;
    outline.fill = 0;
    outline.border = BubbleOutlinePixels;
    drawEllipse(canvas, outline, band);
    return;
  }
  const double r = s.hw, inner = std::max(0.0, r - BubbleOutlinePixels);
  const int r0 = floorIn(s.cy - r, band.begin, band.end), r1 = ceilIn(s.cy + r, band.begin, band.end);
  for (int y = r0; y < r1; ++y) {
    const double dy = std::fabs(y + 0.5 - s.cy);
    // Columns where the distance to the centre passes from inner - 1 to r + 1.
    const double far = std::sqrt(std::max(0.0, (r + 1) * (r + 1) - dy * dy));
    const double nearSq = (inner - 1) * (inner - 1) - dy * dy;
    const double near = inner > 1 && nearSq > 0 ? std::sqrt(nearSq) : 0.0;
    uint32_t* row = canvas.row(y);
    auto span = [&](double from, double to) {
      const int c0 = floorIn(from, 0, canvas.width()), c1 = ceilIn(to, 0, canvas.width());
      for (int x = c0; x < c1; ++x) {
        const double dx = x + 0.5 - s.cx, d = std::sqrt(dx * dx + dy * dy);
        const double cover = std::clamp(r - d + 0.5, 0.0, 1.0) - std::clamp(inner - d + 0.5, 0.0, 1.0);
        if (cover <= 0) continue;
        const Argb src = scaled(s.fill, coverageByte(cover));
        if (src != 0) row[x] = (src >> 24) == 255 ? src : over(row[x], src);
      }
    };
    if (near > 0) {
      span(s.cx - far, s.cx - near);
      span(s.cx + near, s.cx + far);
    } else {
      span(s.cx - far, s.cx + far);
    }
  }
}

}  // namespace

void drawGlyphStamp(PixelCanvas& canvas, const GlyphStamp& stamp, const RowBand& band) {
  if (stamp.cy + stamp.hh + 1 < band.begin || stamp.cy - stamp.hh - 1 >= band.end) return;
  switch (stamp.kind) {
    case GlyphStamp::Dot:
      drawDot(canvas, stamp, band);
      break;
    case GlyphStamp::Box:
      drawBox(canvas, stamp, band);
      break;
    case GlyphStamp::Ellipse:
      drawEllipse(canvas, stamp, band);
      break;
    case GlyphStamp::Bubble:
      drawRing(canvas, stamp, band);
      break;
  }
}

}  // namespace mrv
