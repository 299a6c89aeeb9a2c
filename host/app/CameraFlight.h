// Moves the scene's camera to another place smoothly: a quarter second,
// eased at both ends, the zoom changing at a steady rate (so a tenfold zoom
// feels like a tenfold zoom, not like a lurch at the start), ending exactly
// on the camera asked for.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

#include "ogl/Camera.h"

namespace mrv {

class GlMainWidget;

class CameraFlight : public QObject {
  Q_OBJECT
 public:
  static constexpr int DurationMs = 250;

  explicit CameraFlight(QObject* parent = nullptr);

  // Flies the camera of `scene` to `target`'s centre and zoom.
  void fly(GlMainWidget* scene, const Camera& target);
  // Sets the camera at once, stopping a flight under way.
  void jump(GlMainWidget* scene, const Camera& target);
  bool flying() const { return animation_.state() == QAbstractAnimation::Running; }

 signals:
  void landed();

 private:
  void step(double t);

  QVariantAnimation animation_;
  QPointer<GlMainWidget> scene_;
  Camera from_, to_;
};

}  // namespace mrv
