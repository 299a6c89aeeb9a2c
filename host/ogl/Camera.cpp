#include "Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mrv {

void Camera::setViewport(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void Camera::setZoom(double pixelsPerUnit) {
  // A zero, negative or infinite zoom would make every later conversion
  // meaningless; such a request is ignored.
  if (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) zoom_ = pixelsPerUnit;
}

void Camera::fitTo(const Vec3f& min, const Vec3f& max, double margin) {
  center_ = (min + max) * 0.5f;
  const double m = std::clamp(margin, 0.0, 0.45);
  const double usableWidth = width_ * (1 - 2 * m), usableHeight = height_ * (1 - 2 * m);
  const double dx = double(max.x) - min.x, dy = double(max.y) - min.y;
  const double inf = std::numeric_limits<double>::infinity();
  const double zx = dx > 0 ? usableWidth / dx : inf;
  const double zy = dy > 0 ? usableHeight / dy : inf;
  // A box flat in both directions (one point) keeps the zoom it had.
  setZoom(std::min(zx, zy));
}

void Camera::zoomAround(double factor, double px, double py) {
  if (!(std::isfinite(factor) && factor > 0)) return;
  const Vec3f anchor = screenToScene(px, py);
  setZoom(zoom_ * factor);
  center_.x = float(anchor.x - (px - width_ / 2.0) / zoom_);
  center_.y = float(anchor.y + (py - height_ / 2.0) / zoom_);
}

void Camera::panPixels(double dx, double dy) {
  // The picture follows the pointer: moving it right shows what was left.
  center_.x = float(center_.x - dx / zoom_);
  center_.y = float(center_.y + dy / zoom_);
}

Vec3f Camera::screenToScene(double px, double py) const {
  return {float(center_.x + (px - width_ / 2.0) / zoom_),
          float(center_.y - (py - height_ / 2.0) / zoom_), center_.z};
}

void Camera::sceneToScreen(const Vec3f& p, double& px, double& py) const {
  px = (double(p.x) - center_.x) * zoom_ + width_ / 2.0;
  py = height_ / 2.0 - (double(p.y) - center_.y) * zoom_;
}

}  // namespace mrv
