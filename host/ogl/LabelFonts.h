// The label font at each pixel size with its metrics, made once per frame
// and size: measuring text is the costly part of placing labels.
#pragma once

#include <QFont>
#include <QFontMetricsF>

#include <map>
#include <memory>

#include "LabelWidthBound.h"

namespace mrv {

struct LabelFont {
  explicit LabelFont(int pixelSize);
  // A close lower bound of text widths at this size, made on first use.
  const LabelWidthBound& tightBound();
  int pixelSize;
  QFont font;
  QFontMetricsF metrics;
  double height;  // ascent + descent

 private:
  std::unique_ptr<LabelWidthBound> tightBound_;
};

class LabelFonts {
 public:
  LabelFont& at(int pixelSize);

 private:
  std::map<int, std::unique_ptr<LabelFont>> fonts_;
};

}  // namespace mrv
