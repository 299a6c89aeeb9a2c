// A cheap lower bound of a label's width, from a table of character
// advances: it lets the renderer rule out most labels of a crowded frame
// without shaping their text, and it is safe to use from parallel loops.
#pragma once

#include <string>

class QFontMetricsF;

namespace mrv {

class LabelWidthBound {
 public:
  // Advances measured with `metrics` at `pixelSize`, scaled to a 1-pixel
  // font and by `slack` (below 1), which leaves room for kerning and, when
  // the bound serves other sizes, for their rounded advances.
  LabelWidthBound(const QFontMetricsF& metrics, double pixelSize, double slack);
  // At most the width of `utf8` at a 1-pixel font (kerning and hinting
  // taken off); multiply by the pixel size.
  float perPixel(const std::string& utf8) const;

 private:
  float ascii_[128];
  float other_;  // any character outside ASCII: the narrowest advance
};

}  // namespace mrv
