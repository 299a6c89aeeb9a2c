#include "LabelFonts.h"

#include <algorithm>

namespace mrv {

namespace {

QFont labelFont(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, pixelSize));
  return font;
}

}  // namespace

namespace {

// Measured at the label's own size only kerning can make text narrower than
// the sum of its advances.
constexpr double KerningSlack = 0.96;

}  // namespace

LabelFont::LabelFont(int size)
    : pixelSize(size), font(labelFont(size)), metrics(font), height(metrics.ascent() + metrics.descent()) {}

const LabelWidthBound& LabelFont::tightBound() {
  if (!tightBound_) tightBound_ = std::make_unique<LabelWidthBound>(metrics, pixelSize, KerningSlack);
  return *tightBound_;
}

LabelFont& LabelFonts::at(int pixelSize) {
  std::unique_ptr<LabelFont>& slot = fonts_[pixelSize];
  if (!slot) slot = std::make_unique<LabelFont>(pixelSize);
  return *slot;
}

}  // namespace mrv
