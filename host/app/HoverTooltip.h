// Resting the pointer on an element of the picture shows what it is: a
// tooltip with the element's description, shortly after the pointer stops.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

#include "core/Node.h"

namespace mrv {

class Picture;
class SceneEvents;

class HoverTooltip : public QObject {
  Q_OBJECT
 public:
  // How long the pointer rests before the tooltip shows.
  static constexpr int RestMs = 120;

  HoverTooltip(Picture* picture, SceneEvents* events, QObject* parent);

 private slots:
  void pointerMoved(const QPoint& position);
  void pointerLeft();
  void showForRestingPointer();
  // What the first pick of a picture needs (its node index, its tree) is
  // built once the reload is over, not when the pointer first rests.
  void prepare();

 private:
  Picture* picture_;
  QTimer rest_;
  QPoint position_;
  node shownNode_;
  edge shownEdge_;
};

}  // namespace mrv
