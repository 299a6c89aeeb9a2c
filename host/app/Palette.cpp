#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

constexpr Color Tableau10[] = {
    {0x4e, 0x79, 0xa7, 255}, {0xf2, 0x8e, 0x2b, 255}, {0xe1, 0x57, 0x59, 255}, {0x76, 0xb7, 0xb2, 255},
    {0x59, 0xa1, 0x4f, 255}, {0xed, 0xc9, 0x48, 255}, {0xb0, 0x7a, 0xa1, 255}, {0xff, 0x9d, 0xa7, 255},
    {0x9c, 0x75, 0x5f, 255}, {0xba, 0xb0, 0xac, 255},
};

// Viridis at 0, 0.1, ..., 1.
constexpr Color ViridisStops[] = {
    {0x44, 0x01, 0x54, 255}, {0x48, 0x24, 0x75, 255}, {0x41, 0x44, 0x87, 255}, {0x35, 0x5f, 0x8d, 255},
    {0x2a, 0x78, 0x8e, 255}, {0x21, 0x91, 0x8c, 255}, {0x22, 0xa8, 0x84, 255}, {0x44, 0xbf, 0x70, 255},
    {0x7a, 0xd1, 0x51, 255}, {0xbd, 0xdf, 0x26, 255}, {0xfd, 0xe7, 0x25, 255},
};

// Towards white for a positive share, towards black for a negative one.
// The steps alternate so that a repeated hue differs from both neighbours.
constexpr double LightnessSteps[] = {0.0, 0.45, -0.35, 0.7, -0.55};

uint8_t mixChannel(uint8_t from, double to, double share) {
  return uint8_t(std::lround(from + (to - from) * share));
}

Color lightened(const Color& c, double step) {
  const double target = step > 0 ? 255.0 : 0.0, share = std::fabs(step);
  return Color(mixChannel(c.r, target, share), mixChannel(c.g, target, share), mixChannel(c.b, target, share), 255);
}

}  // namespace

Color qualitativeColour(size_t index) {
  constexpr size_t hues = sizeof(Tableau10) / sizeof(Tableau10[0]);
  constexpr size_t steps = sizeof(LightnessSteps) / sizeof(LightnessSteps[0]);
  return lightened(Tableau10[index % hues], LightnessSteps[(index / hues) % steps]);
}

Color viridis(double t) {
  if (!(t > 0)) return ViridisStops[0];
  constexpr int last = int(sizeof(ViridisStops) / sizeof(ViridisStops[0])) - 1;
  const double at = std::min(t, 1.0) * last;
  const int i = std::min(int(at), last - 1);
  const double u = at - i;
  const Color& a = ViridisStops[i];
  const Color& b = ViridisStops[i + 1];
  return Color(mixChannel(a.r, b.r, u), mixChannel(a.g, b.g, u), mixChannel(a.b, b.b, u), 255);
}

}  // namespace mrv
