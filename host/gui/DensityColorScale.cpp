/*
 * Maps a relative density to a premultiplied colour: the constructor picks a list of stops in
 * rising order of t, and colorAt interpolates between the two stops around the value.
 */
#include "DensityColorScale.h"

#include <QCoreApplication>

#include <algorithm>

namespace mrv {

DensityColorScale::DensityColorScale(Scale scale) : scale_(scale) {
  // Alpha rises with density so that sparse regions barely tint the scene.
  switch (scale) {
    case Blues:
      stops_ = {{0.0, QColor(222, 235, 247, 0)}, {0.3, QColor(158, 202, 225, 140)},
                {0.6, QColor(66, 146, 198, 190)}, {1.0, QColor(8, 48, 107, 230)}};
      break;
    case Greys:
      stops_ = {{0.0, QColor(40, 40, 40, 0)}, {1.0, QColor(0, 0, 0, 220)}};
      break;
    case Heat:
    default:
      stops_ = {{0.0, QColor(255, 255, 178, 0)}, {0.25, QColor(254, 204, 92, 140)},
                {0.5, QColor(253, 141, 60, 180)}, {0.75, QColor(240, 59, 32, 210)},
                {1.0, QColor(189, 0, 38, 235)}};
      break;
  }
}

// The order follows the Scale enum, so a position in this list equals the enum value.
QStringList DensityColorScale::scaleNames() {
  return {QCoreApplication::translate("DensityColorScale", "Heat"),
          QCoreApplication::translate("DensityColorScale", "Blues"),
          QCoreApplication::translate("DensityColorScale", "Greys")};
}

QRgb DensityColorScale::colorAt(double t) const {
  // Written as a negation so that NaN also ends up transparent.
  if (!(t > 0)) return qRgba(0, 0, 0, 0);
  t = std::min(t, 1.0);
  // Finds the first stop at or above t. For Heat at 0.3 that is 0.5, so u is (0.3 - 0.25) / 0.25 =
  // 0.2 and alpha is 140 + 40 * 0.2 = 148.
  size_t upper = 1;
  while (upper + 1 < stops_.size() && stops_[upper].t < t) ++upper;
  const Stop& a = stops_[upper - 1];
  const Stop& b = stops_[upper];
  const double u = std::clamp((t - a.t) / (b.t - a.t), 0.0, 1.0);
  auto mix = [u](int x, int y) { return static_cast<int>(x + (y - x) * u + 0.5); };
  // Keeps a positive density from rounding down to full transparency.
  const int alpha = std::max(1, mix(a.color.alpha(), b.color.alpha()));
  // Premultiplied, as the overlay image is.
  return qPremultiply(qRgba(mix(a.color.red(), b.color.red()), mix(a.color.green(), b.color.green()),
                            mix(a.color.blue(), b.color.blue()), alpha));
}

}  // namespace mrv
