// Premultiplied 0xAARRGGBB pixels, the layout of
// QImage::Format_ARGB32_Premultiplied, and the few blends the rasterizers need.
// Two channels are processed per multiplication (the 0x00ff00ff trick).
#pragma once

#include <algorithm>
#include <cstdint>

#include "../core/Color.h"

namespace mrv {

using Argb = uint32_t;

inline Argb premultiplied(const Color& c) {
  const uint32_t a = c.a;
  auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
  return (a << 24) | (mul(c.r) << 16) | (mul(c.g) << 8) | mul(c.b);
}

inline Color unpremultiplied(Argb p) {
  const uint32_t a = p >> 24;
  if (a == 0) return Color(0, 0, 0, 0);
  auto div = [a](uint32_t v) { return uint8_t(std::min<uint32_t>(255, (v * 255 + a / 2) / a)); };
  return Color(div((p >> 16) & 0xff), div((p >> 8) & 0xff), div(p & 0xff), uint8_t(a));
}

// Every channel times a / 255, rounded.
inline Argb scaled(Argb x, uint32_t a) {
  uint32_t t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = x + ((x >> 8) & 0xff00ff) + 0x800080;
  x &= 0xff00ff00;
  return x | t;
}

// Source over destination.
inline Argb over(Argb dst, Argb src) { return src + scaled(dst, 255 - (src >> 24)); }

// x * (256 - t) / 256 + y * t / 256, channel by channel, t in [0, 256].
inline Argb mix(Argb x, Argb y, uint32_t t) {
  const uint32_t s = 256 - t;
  uint32_t rb = (x & 0xff00ff) * s + (y & 0xff00ff) * t;
  rb = (rb >> 8) & 0xff00ff;
  uint32_t ag = ((x >> 8) & 0xff00ff) * s + ((y >> 8) & 0xff00ff) * t;
  ag &= 0xff00ff00;
  return ag | rb;
}

// A coverage in [0, 1] as the byte the blends take.
inline uint32_t coverageByte(double coverage) {
  if (coverage <= 0) return 0;
  if (coverage >= 1) return 255;
  return uint32_t(coverage * 255 + 0.5);
}

}  // namespace mrv
