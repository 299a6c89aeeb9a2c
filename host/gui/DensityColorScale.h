// Colours for a density map: from fully transparent at zero density to an
// opaque colour at the highest, through a ramp of colour stops.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace mrv {

class DensityColorScale {
 public:
  enum Scale { Heat = 0, Blues, Greys };
  explicit DensityColorScale(Scale scale = Heat);

  static QStringList scaleNames();
  Scale scale() const { return scale_; }
  // The colour of a density relative to the highest, `t` in [0, 1], as
  // premultiplied ARGB (what QImage::Format_ARGB32_Premultiplied holds);
  // zero (and anything below) is transparent.
  QRgb colorAt(double t) const;

 private:
  struct Stop {
    double t;
    QColor color;
  };
  Scale scale_;
  std::vector<Stop> stops_;
};

}  // namespace mrv
