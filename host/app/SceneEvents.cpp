/*
 * Watches the scene's mouse events through an application-wide filter and turns them into signals
 * without consuming any. A left press arms pressed_ and records its position; a move beyond
 * ClickSlack disarms it and emits left, while a release that finds it still armed emits clicked.
 */
#include "SceneEvents.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace mrv {

namespace {

// Further than this between press and release is a drag, not a click.
constexpr int ClickSlack = 4;

}  // namespace

SceneEvents::SceneEvents(QWidget* scene, QObject* parent) : QObject(parent), scene_(scene) {
  // Before every object's own filters: the interactor installed on the
  // scene takes the button events it handles.
  qApp->installEventFilter(this);
}

SceneEvents::~SceneEvents() { qApp->removeEventFilter(this); }

bool SceneEvents::eventFilter(QObject* object, QEvent* event) {
  // Other objects' events pass through here too. scene_ is a QPointer, so it turns null once the
  // scene is destroyed.
  if (object != scene_ || scene_ == nullptr) return false;
  switch (event->type()) {
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // manhattanLength adds both axes: 2 across and 2 down is still a click, 3 and 2 is a drag.
      if (pressed_ && (mouse->pos() - pressedAt_).manhattanLength() > ClickSlack) {
        pressed_ = false;
        emit left();
      }
      if (mouse->buttons() == Qt::NoButton) emit moved(mouse->pos());
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      pressed_ = mouse->button() == Qt::LeftButton;
      pressedAt_ = mouse->pos();
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (pressed_ && mouse->button() == Qt::LeftButton &&
          (mouse->pos() - pressedAt_).manhattanLength() <= ClickSlack)
        emit clicked(mouse->pos(), mouse->modifiers());
      pressed_ = false;
      break;
    }
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The release that ends a double-click finds pressed_ false, so it emits no second clicked.
      pressed_ = false;
      if (mouse->button() == Qt::LeftButton) emit doubleClicked(mouse->pos());
      break;
    }
    case QEvent::Leave:
    case QEvent::Wheel:
      emit left();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace mrv
