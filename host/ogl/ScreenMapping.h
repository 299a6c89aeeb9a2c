// The camera's scene-to-pixel map in a form cheap enough to run per element
// inside parallel loops. Pixel (i, j) covers [i, i+1) x [j, j+1).
#pragma once

#include "../core/Vector.h"
#include "Camera.h"

namespace mrv {

struct Point2 {
  double x = 0, y = 0;
};

class ScreenMapping {
 public:
  explicit ScreenMapping(const Camera& camera)
      : cx_(camera.getCenter().x),
        cy_(camera.getCenter().y),
        zoom_(camera.getZoom()),
        ox_(camera.viewportWidth() / 2.0),
        oy_(camera.viewportHeight() / 2.0) {}
  Point2 map(const Coord& p) const { return {(p.x - cx_) * zoom_ + ox_, oy_ - (p.y - cy_) * zoom_}; }
  double zoom() const { return zoom_; }

 private:
  double cx_, cy_, zoom_, ox_, oy_;
};

}  // namespace mrv
