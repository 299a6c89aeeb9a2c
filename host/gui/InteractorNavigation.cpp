/*
 * Turns mouse, wheel and key events of the scene widget into camera moves. eventFilter hands each
 * event to one handler, and the handlers end in three actions: dragScene, zoomAroundPixel and
 * fitScene. A handler that answers true consumes the event; false lets it go on to the widget. A
 * drag lives in dragging_ and lastPosition_ from the left press until the release or
 * cancelGesture. Arrow keys are played as short drags from the middle of the view, so that panning
 * has a single implementation.
 */
#include "InteractorNavigation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

#include "../core/PluginLister.h"
#include "../ogl/Camera.h"
#include "../ogl/GlMainWidget.h"
#include "../ogl/GlScene.h"
#include "View.h"

namespace mrv {

InteractorNavigation::InteractorNavigation(PluginContext* context)
    : GlMainWidgetInteractor(
          {tr("Navigate in the scene"), QStringLiteral(":/morvane/gui/icons/32/i_navigation.png"),
           tr("<h3>Navigation</h3>"
              "<p><b>Drag</b> with the left button to move the scene.</p>"
              "<p><b>Wheel</b>: zoom in and out around the cursor.</p>"
              "<p><b>Arrow keys</b>: move the view; <b>+</b> and <b>-</b>: zoom; "
              "<b>Home</b> or <b>C</b>: show the whole scene.</p>"),
           5, Qt::OpenHandCursor}) {
  (void)context;
}

// Uninstalls while this class's overrides, cancelGesture among them, can still be reached by
// virtual calls.
InteractorNavigation::~InteractorNavigation() { uninstall(); }

bool InteractorNavigation::eventFilter(QObject* object, QEvent* event) {
  // The mouse handlers use glMainWidget() without testing it again, so events without a widget, or
  // from another object, must stop here.
  if (object != glMainWidget() || glMainWidget() == nullptr) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      return mousePressed(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseMove:
      return mouseMoved(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
      return mouseReleased(static_cast<QMouseEvent&>(*event));
    case QEvent::Wheel:
      return wheelTurned(static_cast<QWheelEvent&>(*event));
    case QEvent::KeyPress:
      return keyPressed(static_cast<QKeyEvent&>(*event));
    default:
      return false;
  }
}

void InteractorNavigation::cancelGesture() {
  // The closed hand was set on the widget itself; the view sets the
  // interactor's own cursor on the widget's parent.
  if (dragging_ && glMainWidget() != nullptr) glMainWidget()->unsetCursor();
  dragging_ = false;
}

bool InteractorNavigation::mousePressed(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  dragging_ = true;
  lastPosition_ = event.localPos();
  glMainWidget()->setCursor(Qt::ClosedHandCursor);
  return true;
}

bool InteractorNavigation::mouseMoved(const QMouseEvent& event) {
  if (!dragging_) return false;
  // Each move pans only by the step since the last event, so lastPosition_ must advance every time
  // or the earlier steps would be applied again.
  dragScene(lastPosition_, event.localPos());
  lastPosition_ = event.localPos();
  return true;
}

// Releasing another button during a drag does not end it. The last step is applied before the
// gesture is closed.
bool InteractorNavigation::mouseReleased(const QMouseEvent& event) {
  if (!dragging_ || event.button() != Qt::LeftButton) return false;
  dragScene(lastPosition_, event.localPos());
  cancelGesture();
  return true;
}

// Qt reports 120 units for a usual wheel notch: 120 gives a factor of 1.25, 240 gives 1.5625 and
// -120 gives 0.8. The power makes equal turns in and out cancel. A purely horizontal turn has a
// delta of 0 and is passed on.
bool InteractorNavigation::wheelTurned(const QWheelEvent& event) {
  const int delta = event.angleDelta().y();
  if (delta == 0) return false;
  zoomAroundPixel(std::pow(zoomStep, delta / 120.0), event.position());
  return true;
}

bool InteractorNavigation::keyPressed(const QKeyEvent& event) {
  Camera* cam = camera();
  const QPointF middle(cam->viewportWidth() / 2.0, cam->viewportHeight() / 2.0);
  // In a view 800 pixels wide dx is 80, so the left arrow drags the scene from x = 400 to x = 480.
  const double dx = cam->viewportWidth() * panStep, dy = cam->viewportHeight() * panStep;
  // An arrow shows what lies that way: the scene moves the other way.
  switch (event.key()) {
    case Qt::Key_Left:
      dragScene(middle, middle + QPointF(dx, 0));
      return true;
    case Qt::Key_Right:
      dragScene(middle, middle - QPointF(dx, 0));
      return true;
    case Qt::Key_Up:
      dragScene(middle, middle + QPointF(0, dy));
      return true;
    case Qt::Key_Down:
      dragScene(middle, middle - QPointF(0, dy));
      return true;
    case Qt::Key_Plus:
    // On many layouts + is typed with Shift on the = key; accepting = makes Shift unnecessary.
    case Qt::Key_Equal:
      zoomAroundPixel(zoomStep, middle);
      return true;
    case Qt::Key_Minus:
      zoomAroundPixel(1.0 / zoomStep, middle);
      return true;
    case Qt::Key_Home:
    case Qt::Key_C:
      fitScene();
      return true;
    default:
      return false;
  }
}

// Shifts the centre by the difference between the two scene points. If the grabbed point has x =
// 10 and the target pixel shows x = 14, the centre moves by -4, which brings 10 under the target.
// Both points are read before the camera changes, and the centre's z is kept.
void InteractorNavigation::dragScene(const QPointF& from, const QPointF& to) {
  Camera* cam = camera();
  if (cam == nullptr || from == to) return;
  const Vec3f grabbed = cam->screenToScene(from.x(), from.y());
  const Vec3f underTarget = cam->screenToScene(to.x(), to.y());
  Vec3f center = cam->getCenter();
  center.x += grabbed.x - underTarget.x;
  center.y += grabbed.y - underTarget.y;
  cam->setCenter(center);
  redraw();
}

void InteractorNavigation::zoomAroundPixel(double factor, const QPointF& pixel) {
  Camera* cam = camera();
  if (cam == nullptr) return;
  cam->zoomAround(factor, pixel.x(), pixel.y());
  redraw();
}

// An attached view does the fitting through centerView. Without one, the scene is centred directly
// and the redraw is requested here.
void InteractorNavigation::fitScene() {
  if (view() != nullptr) {
    view()->centerView(false);
    return;
  }
  if (camera() == nullptr) return;
  glMainWidget()->getScene()->centerScene();
  redraw();
}

MRV_PLUGIN(InteractorNavigation)

}  // namespace mrv
