/*
 * Chooses between a label's own colour and black or white by contrast. readableOn first flattens
 * the label onto its background with seenOver, because relativeLuminance ignores alpha.
 */
#include "LabelContrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mrv {

namespace {

// Asked for every label drawn: a table rather than a power per channel.
double linear(uint8_t channel) {
  // Filled once, on the first call; 256 entries cover each uint8_t value, so the index needs no
  // check.
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const double v = i / 255.0;
      t[size_t(i)] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return table[channel];
}

uint8_t blend(uint8_t under, uint8_t top, double alpha) {
  return uint8_t(std::lround(under + (top - under) * alpha));
}

}  // namespace

double relativeLuminance(const Color& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrastRatio(const Color& a, const Color& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  // Ordering the luminances makes the arguments interchangeable, and 0.05 keeps the divisor above
  // zero: white against black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color seenOver(const Color& under, const Color& top) {
  const double alpha = top.a / 255.0;
  return Color(blend(under.r, top.r, alpha), blend(under.g, top.g, alpha), blend(under.b, top.b, alpha), 255);
}

Color readableOn(const Color& label, const Color& behind) {
  const Color seen = seenOver(behind, label);
  if (contrastRatio(seen, behind) >= ReadableContrast) return label;
  const Color black(0, 0, 0, 255), white(255, 255, 255, 255);
  // On equal contrast black wins.
  return contrastRatio(black, behind) >= contrastRatio(white, behind) ? black : white;
}

}  // namespace mrv
