// Maps scene coordinates to widget pixels: a centre and a zoom (pixels per
// scene unit). Scene y grows upwards, pixel y downwards.
#pragma once

#include "../core/Vector.h"

namespace mrv {

class Camera {
 public:
  void setViewport(int width, int height);
  int viewportWidth() const { return width_; }
  int viewportHeight() const { return height_; }
  void setCenter(const Vec3f& c) { center_ = c; }
  const Vec3f& getCenter() const { return center_; }
  void setZoom(double pixelsPerUnit);
  double getZoom() const { return zoom_; }
  // Centres on the box and zooms so that it fills the viewport with a margin.
  void fitTo(const Vec3f& min, const Vec3f& max, double margin = 0.05);
  // Zooms by `factor` keeping the scene point under pixel (px, py) in place.
  void zoomAround(double factor, double px, double py);
  void panPixels(double dx, double dy);
  Vec3f screenToScene(double px, double py) const;
  void sceneToScreen(const Vec3f& p, double& px, double& py) const;

 private:
  int width_ = 1, height_ = 1;
  Vec3f center_;
  double zoom_ = 1.0;
};

}  // namespace mrv
