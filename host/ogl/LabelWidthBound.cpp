/*
 * Measures the printable ASCII characters once, so that a label's width is later bounded by
 * summing table entries over its bytes.
 */
#include "LabelWidthBound.h"

#include <QFontMetricsF>

#include <algorithm>

namespace mrv {

LabelWidthBound::LabelWidthBound(const QFontMetricsF& metrics, double pixelSize, double slack) {
  other_ = float(metrics.horizontalAdvance(QLatin1Char(' ')));
  for (int c = 0; c < 128; ++c) {
    const bool printable = c >= 32 && c < 127;
    ascii_[c] = printable ? float(metrics.horizontalAdvance(QLatin1Char(char(c)))) : 0.0f;
    if (printable) other_ = std::min(other_, ascii_[c]);
  }
  // With slack 0.85 at 32 pixels, an advance of 16 becomes 0.425.
  const float scale = float(slack / pixelSize);
  for (float& a : ascii_) a *= scale;
  other_ *= scale;
}

float LabelWidthBound::perPixel(const std::string& utf8) const {
  float width = 0;
  for (unsigned char c : utf8) {
    // UTF-8 continuation bytes match neither branch, so a two-byte character adds one width.
    if (c < 128)
      width += ascii_[c];
    else if ((c & 0xC0) != 0x80)  // the first byte of a character beyond ASCII
      width += other_;
  }
  return width;
}

}  // namespace mrv
