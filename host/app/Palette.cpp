#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
// Tableau 10 holds light hues of its own (its pink is a light red): these
// steps keep the first twenty colours at least 59 apart (sum of channel
// differences), the first ten 75.
constexpr double LightnessSteps[] = {0.0, -0.2, 0.3, -0.4, 0.5};

uint8_t mixChannel(uint8_t from, double to, double share) {
  return uint8_t(std::lround(from + (to - from) * share));
}

Color lightened(const Color& c, double step) {
  const double target = step > 0 ? 255.0 : 0.0, share = std::fabs(step);
  return Color(mixChannel(c.r, target, share), mixChannel(c.g, target, share), mixChannel(c.b, target, share), 255);
}

Color betweenStops(double t) {
  constexpr int last = int(sizeof(ViridisStops) / sizeof(ViridisStops[0])) - 1;
  const double at = std::clamp(t, 0.0, 1.0) * last;
  const int i = std::min(int(at), last - 1);
  const double u = at - i;
  const Color& a = ViridisStops[i];
  const Color& b = ViridisStops[i + 1];
  return Color(mixChannel(a.r, b.r, u), mixChannel(a.g, b.g, u), mixChannel(a.b, b.b, u), 255);
}

double luminance(const Color& c) {
  auto linear = [](uint8_t v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

constexpr int ViridisSteps = 256;

// Interpolated between the stops and rounded to bytes, the map would dip in
// luminance by a hair here and there; a step that would dip repeats the one
// before, so that larger numbers never look darker.
std::vector<Color> viridisTable() {
  std::vector<Color> table;
  double lightest = -1;
  for (int i = 0; i < ViridisSteps; ++i) {
    const Color c = betweenStops(i / double(ViridisSteps - 1));
    if (luminance(c) >= lightest || table.empty()) {
      table.push_back(c);
      lightest = luminance(c);
    } else {
      table.push_back(table.back());
    }
  }
  return table;
}

}  // namespace

Color qualitativeColour(size_t index) {
  constexpr size_t hues = sizeof(Tableau10) / sizeof(Tableau10[0]);
  constexpr size_t steps = sizeof(LightnessSteps) / sizeof(LightnessSteps[0]);
  return lightened(Tableau10[index % hues], LightnessSteps[(index / hues) % steps]);
}

Color viridis(double t) {
  static const std::vector<Color> table = viridisTable();
  if (!(t > 0)) return table.front();
  return table[size_t(std::lround(std::min(t, 1.0) * (ViridisSteps - 1)))];
}

}  // namespace mrv
