// The text of labels: the label font at each size, the bound of text widths
// the projection measures with, fitting a name to its room (the largest size
// up to a cap, never under 7 pixels, else elided with "…"), and drawing it
// centred on a turned box, with a halo when it lies over other colours or a
// backing of the background's colour when it lies over lines.
#pragma once

#include <QString>

#include <memory>
#include <string>

#include "../core/Color.h"
#include "LabelFonts.h"
#include "LabelOccupancyGrid.h"
#include "LabelWidthBound.h"

class QPainter;

namespace mrv {

class LabelText {
 public:
  static constexpr int MinimumPixels = 7;
  // Fewer letters than these before the ellipsis name nothing a reader
  // could tell apart.
  static constexpr int MinimumElidedLetters = 3;

  struct Fitted {
    int size = 0;  // 0: does not fit
    QString text;
    double width = 0;
  };

  LabelFont& font(int pixelSize);
  const LabelWidthBound& widthBound();
  // The largest size up to `cap` at which `text` fits `width` x `height`,
  // else the text elided at the smallest size; none when not even that fits.
  Fitted fitLine(const QString& text, double width, double height, int cap);
  // Tells, without shaping any text, the rooms where fitLine surely gives
  // nothing, so that the many rooms too small for any name (the ring
  // segments of a large tree) are ruled out cheaply. Measured once; safe to
  // use from parallel loops.
  struct RoomTest {
    double referenceHeight = 0;  // of a line at ReferencePixels
    double ellipsisWidth = 0;    // at MinimumPixels
    // False only when fitLine of `utf8`, whose LabelWidthBound is
    // `boundPerPixel`, gives nothing for `width` x `height`.
    bool mayFit(const std::string& utf8, float boundPerPixel, double width, double height) const;
  };
  const RoomTest& roomTest();
  // How a label stands out from what lies under it.
  struct Backing {
    bool halo = false;       // an outline of the opposite lightness around the letters
    const Color* box = nullptr;  // a box of this colour under the text
  };
  // `fitted` centred on `box`, its baseline along the box's direction.
  void draw(QPainter& painter, const Fitted& fitted, const LabelBox& box, const Color& colour, Backing backing);

 private:
  LabelFonts fonts_;
  int lastSize_ = -1;
  LabelFont* lastFont_ = nullptr;
  std::unique_ptr<RoomTest> roomTest_;
  std::unique_ptr<LabelWidthBound> widthBound_;
};

}  // namespace mrv
