/*
 * Filters the events of the whole application and, when a critical message box owned by the view's
 * widgets is shown, takes the graph out of the scene.
 */
#include "CriticalMessageScene.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

#include "gui/GlMainView.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

CriticalMessageScene::CriticalMessageScene(GlMainView* view, QObject* parent) : QObject(parent), view_(view) {
  qApp->installEventFilter(this);
}

bool CriticalMessageScene::overTheView(const QWidget* box) const {
  const QWidget* owner = box->parentWidget();
  QWidget* scene = view_->graphicsView();
  if (owner == nullptr) return false;
  // The owner may be the scene widget, the graphics view or anything inside it; boxes of other
  // windows leave the picture alone.
  return owner == view_->getGlMainWidget() || (scene != nullptr && (owner == scene || scene->isAncestorOf(owner)));
}

bool CriticalMessageScene::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::Show) {
    auto* box = qobject_cast<QMessageBox*>(object);
    GlMainWidget* widget = view_->getGlMainWidget();
    if (box != nullptr && box->icon() == QMessageBox::Critical && widget != nullptr && overTheView(box))
      widget->setGraph(nullptr);
  }
  // The event is passed on, so the box still opens.
  return QObject::eventFilter(object, event);
}

}  // namespace mrv
