/*
 * Keeps a child widget at its parent's size by filtering the parent's resize events, and hands
 * each paint to the owner's callback, if there is one.
 */
#include "SceneOverlay.h"

#include <QEvent>
#include <QPainter>

namespace mrv {

SceneOverlay::SceneOverlay(QWidget* scene, Painter painter) : QWidget(scene), painter_(std::move(painter)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(scene->rect());
  scene->installEventFilter(this);
  show();
  raise();
}

bool SceneOverlay::eventFilter(QObject* object, QEvent* event) {
  if (object == parent() && event->type() == QEvent::Resize)
    setGeometry(static_cast<QWidget*>(object)->rect());
  // False lets the event go on to the scene.
  return false;
}

void SceneOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (painter_) painter_(painter, size());
}

}  // namespace mrv
