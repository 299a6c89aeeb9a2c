// The shape of the frame the next picture is drawn in: its width over its
// height. Layouts that fill their frame (a tree map) take this aspect, and
// those that spread to fit it (a tidy tree's levels) aim at it, so that the
// drawing uses a wide window as well as a tall one. The application sets it
// from the snapshot's size, or from the scene's size in the window, before
// it rebuilds the view: the view hands its layouts no such parameter.
#pragma once

namespace mrv {

class FrameAspect {
 public:
  static constexpr double Default = 4.0 / 3.0;
  // Ignored unless finite and positive.
  static void set(double widthOverHeight);
  static void set(int width, int height);
  static double current();
};

}  // namespace mrv
