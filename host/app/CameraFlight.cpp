/*
 * Runs a timed animation whose eased 0-to-1 value goes into step(), which works out a place
 * between the two stored cameras, writes it into the scene's own camera and redraws.
 */
#include "CameraFlight.h"

#include <cmath>

#include "ogl/GlMainWidget.h"

namespace mrv {

CameraFlight::CameraFlight(QObject* parent) : QObject(parent) {
  animation_.setStartValue(0.0);
  animation_.setEndValue(1.0);
  animation_.setDuration(DurationMs);
  animation_.setEasingCurve(QEasingCurve::InOutCubic);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) { step(t.toDouble()); });
  connect(&animation_, &QVariantAnimation::finished, this, [this] {
    step(1.0);
    emit landed();
  });
}

void CameraFlight::fly(GlMainWidget* scene, const Camera& target) {
  animation_.stop();
  if (scene == nullptr) return;
  scene_ = scene;
  // Read after the stop, so a flight that replaces another sets off from wherever the camera had
  // got to.
  from_ = scene->getScene()->getCamera();
  to_ = target;
  animation_.start();
}

// Does not emit landed(): only a flight that runs to its end does.
void CameraFlight::jump(GlMainWidget* scene, const Camera& target) {
  animation_.stop();
  if (scene == nullptr) return;
  scene_ = scene;
  from_ = to_ = target;
  step(1.0);
}

void CameraFlight::step(double t) {
  if (scene_ == nullptr) return;
  Camera& camera = scene_->getScene()->getCamera();
  if (t >= 1.0) {
    camera.setCenter(to_.getCenter());
    camera.setZoom(to_.getZoom());
  } else {
    const Vec3f a = from_.getCenter(), b = to_.getCenter();
    // The centre moves in step with the zoom's logarithm, so that the point
    // flown to stays in view while zooming in.
    const double z0 = from_.getZoom(), z1 = to_.getZoom();
    const double zoom = z0 * std::pow(z1 / z0, t);
    // From zoom 1 to 4 at t = 0.5 the zoom is 2 and s = (1/2 - 1) / (1/4 - 1) = 2/3. Equal zooms
    // would divide by zero, so s is then t.
    const double s = std::fabs(z1 - z0) > 1e-12 * z0 ? (1 / zoom - 1 / z0) / (1 / z1 - 1 / z0) : t;
    camera.setCenter(Vec3f(float(a.x + (b.x - a.x) * s), float(a.y + (b.y - a.y) * s), a.z));
    camera.setZoom(zoom);
  }
  scene_->draw(false);
}

}  // namespace mrv
