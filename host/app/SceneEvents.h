// The pointer's doings over the scene, as the window's features want them:
// resting places, clicks, double-clicks and leaving. It listens before the
// interactors do, which take presses and releases for themselves, and takes
// nothing away from them.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace mrv {

class SceneEvents : public QObject {
  Q_OBJECT
 public:
  SceneEvents(QWidget* scene, QObject* parent);
  ~SceneEvents() override;

 signals:
  void moved(const QPoint& position);
  // A press and release of the left button that did not drag.
  void clicked(const QPoint& position, Qt::KeyboardModifiers modifiers);
  void doubleClicked(const QPoint& position);
  // The pointer left the scene, or a wheel or a drag moved the picture.
  void left();

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  QPointer<QWidget> scene_;
  QPoint pressedAt_;
  bool pressed_ = false;
};

}  // namespace mrv
