/*
 * Lets the user drag a rectangle over the scene and zooms the camera to it on release. eventFilter
 * keeps the gesture in dragging_, start_ and end_, and draggedRectangle derives from them the
 * rectangle that both the overlay paints and zoomTo uses. Moves only update the overlay; the
 * camera changes once, at the release. The overlay is created on installation and deleted on
 * removal.
 */
#include "InteractorRectangleZoom.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "../core/PluginLister.h"
#include "../ogl/Camera.h"
#include "../ogl/GlMainWidget.h"
#include "SceneOverlay.h"

namespace mrv {

InteractorRectangleZoom::InteractorRectangleZoom(PluginContext* context)
    : GlMainWidgetInteractor(
          {tr("Zoom on a rectangle"), QStringLiteral(":/morvane/gui/icons/32/i_zoom.png"),
           tr("<h3>Rectangle zoom</h3>"
              "<p><b>Drag</b> a rectangle with the left button: when the button is released the "
              "view zooms so that the rectangle fills it.</p>"
              "<p><b>Escape</b> cancels the rectangle.</p>"),
           4, Qt::CrossCursor}) {
  (void)context;
}

// Uninstalls while virtual calls still reach uninstalledFrom and cancelGesture of this class.
InteractorRectangleZoom::~InteractorRectangleZoom() { uninstall(); }

QRectF InteractorRectangleZoom::draggedRectangle() const {
  // Normalized so that dragging up or to the left also gives a positive width and height.
  return dragging_ ? QRectF(start_, end_).normalized() : QRectF();
}

bool InteractorRectangleZoom::eventFilter(QObject* object, QEvent* event) {
  if (object != glMainWidget() || glMainWidget() == nullptr) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto& mouse = static_cast<QMouseEvent&>(*event);
      if (mouse.button() != Qt::LeftButton) return false;
      dragging_ = true;
      // Both corners start at the press, so a click without a move gives a rectangle of size zero,
      // which zoomTo ignores.
      start_ = end_ = mouse.localPos();
      return true;
    }
    case QEvent::MouseMove:
      if (!dragging_) return false;
      end_ = static_cast<QMouseEvent&>(*event).localPos();
      if (overlay_ != nullptr) overlay_->update();
      return true;
    case QEvent::MouseButtonRelease: {
      auto& mouse = static_cast<QMouseEvent&>(*event);
      if (!dragging_ || mouse.button() != Qt::LeftButton) return false;
      end_ = mouse.localPos();
      // Taken before cancelGesture, which clears dragging_ and would make the rectangle empty.
      const QRectF rectangle = draggedRectangle();
      cancelGesture();
      zoomTo(rectangle);
      return true;
    }
    case QEvent::KeyPress:
      // Escape is consumed only during a drag; otherwise it goes on to the widget.
      if (!dragging_ || static_cast<QKeyEvent&>(*event).key() != Qt::Key_Escape) return false;
      cancelGesture();
      return true;
    default:
      return false;
  }
}

void InteractorRectangleZoom::installedOn(GlMainWidget* widget) {
  // The callback uses this, so the overlay has to go before the interactor does.
  overlay_ = new SceneOverlay(widget, [this](QPainter& painter, const QSize&) { paintRectangle(painter); });
  overlay_->setObjectName(QStringLiteral("rectangleZoomOverlay"));
}

void InteractorRectangleZoom::uninstalledFrom(GlMainWidget*) { delete overlay_.data(); }

void InteractorRectangleZoom::cancelGesture() {
  dragging_ = false;
  // Repaints without the rectangle, since dragging_ is already false.
  if (overlay_ != nullptr) overlay_->update();
}

void InteractorRectangleZoom::zoomTo(const QRectF& pixels) {
  Camera* cam = camera();
  if (cam == nullptr || pixels.width() < minimumSide || pixels.height() < minimumSide) return;
  // Both corners are converted before setCenter and setZoom, which change how pixels map to the
  // scene.
  const Vec3f a = cam->screenToScene(pixels.left(), pixels.top());
  const Vec3f b = cam->screenToScene(pixels.right(), pixels.bottom());
  Vec3f center = cam->getCenter();
  center.x = (a.x + b.x) / 2;
  center.y = (a.y + b.y) / 2;
  // The smaller ratio keeps the whole rectangle visible. In a view of 800 by 600, a rectangle of
  // 200 by 100 gives ratios of 4 and 6; a factor of 4 fills the width and uses 400 of the 600
  // pixels in height.
  const double factor = std::min(cam->viewportWidth() / pixels.width(),
                                 cam->viewportHeight() / pixels.height());
  cam->setCenter(center);
  cam->setZoom(cam->getZoom() * factor);
  redraw();
}

void InteractorRectangleZoom::paintRectangle(QPainter& painter) const {
  const QRectF rectangle = draggedRectangle();
  // True only when width and height are both zero, so a perfectly flat drag is still drawn.
  if (rectangle.isNull()) return;
  painter.setPen(QPen(QColor(40, 90, 200), 1, Qt::DashLine));
  painter.setBrush(QColor(40, 90, 200, 50));
  painter.drawRect(rectangle);
}

MRV_PLUGIN(InteractorRectangleZoom)

}  // namespace mrv
