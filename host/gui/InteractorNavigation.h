// Moving around the scene: drag to pan, wheel to zoom around the cursor,
// arrows to pan, +/- to zoom, Home or C to fit the scene in the view.
#pragma once

#include <QPoint>

#include "GlMainWidgetInteractor.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace mrv {

struct PluginContext;

class InteractorNavigation : public GlMainWidgetInteractor {
  Q_OBJECT
 public:
  explicit InteractorNavigation(PluginContext* context = nullptr);
  ~InteractorNavigation() override;

  std::string name() const override { return "InteractorNavigation"; }
  std::string group() const override { return "Navigation"; }
  std::string info() const override { return "Pan and zoom the scene with the mouse and keys"; }

  // One wheel notch (or key press) multiplies the zoom by this.
  static constexpr double zoomStep = 1.25;
  // An arrow key moves the view by this share of its width or height.
  static constexpr double panStep = 0.1;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
  void cancelGesture() override;

 private:
  bool mousePressed(const QMouseEvent& event);
  bool mouseMoved(const QMouseEvent& event);
  bool mouseReleased(const QMouseEvent& event);
  bool wheelTurned(const QWheelEvent& event);
  bool keyPressed(const QKeyEvent& event);
  // Moves the camera so that the scene point under pixel `from` comes under `to`.
  void dragScene(const QPointF& from, const QPointF& to);
  void zoomAroundPixel(double factor, const QPointF& pixel);
  void fitScene();

  bool dragging_ = false;
  QPointF lastPosition_;
};

}  // namespace mrv
