/*
 * Shows a description of the element under a resting pointer. Each move restarts a single-shot
 * timer, and its timeout picks the element and shows the text. The shown node and edge record what
 * the tooltip describes; leaving the scene or a redraw clears them and stops the timer.
 */
#include "HoverTooltip.h"

#include <QToolTip>

#include "ElementDescription.h"
#include "Picture.h"
#include "SceneEvents.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

HoverTooltip::HoverTooltip(Picture* picture, SceneEvents* events, QObject* parent)
    : QObject(parent), picture_(picture) {
  rest_.setSingleShot(true);
  rest_.setInterval(RestMs);
  connect(&rest_, &QTimer::timeout, this, &HoverTooltip::showForRestingPointer);
  connect(events, &SceneEvents::moved, this, &HoverTooltip::pointerMoved);
  connect(events, &SceneEvents::left, this, &HoverTooltip::pointerLeft);
  connect(picture, &Picture::redrawn, this, &HoverTooltip::pointerLeft);
  connect(picture, &Picture::redrawn, this, [this] { QTimer::singleShot(0, this, &HoverTooltip::prepare); });
}

void HoverTooltip::prepare() {
  GlMainWidget* scene = picture_->scene();
  if (scene == nullptr || picture_->drawnGraph() == nullptr) return;
  node n;
  edge e;
  scene->pickNodesEdges(0, 0, n, e);
  picture_->tree();
}

void HoverTooltip::pointerMoved(const QPoint& position) {
  position_ = position;
  // Qt's tooltip is shared by the whole application, so a valid shown element is what tells this
  // one from another widget's.
  if (QToolTip::isVisible() && (shownNode_.isValid() || shownEdge_.isValid())) {
    // A shown tooltip stays while the pointer is on its element.
    GlMainWidget* scene = picture_->scene();
    node n;
    edge e;
    if (scene != nullptr) scene->pickNodesEdges(position.x(), position.y(), n, e);
    if (n != shownNode_ || e != shownEdge_) pointerLeft();
  }
  // Starting a running timer begins the full wait again, so moves 50 ms apart keep putting the
  // tooltip off.
  rest_.start();
}

void HoverTooltip::pointerLeft() {
  rest_.stop();
  shownNode_ = node();
  shownEdge_ = edge();
  if (QToolTip::isVisible()) QToolTip::hideText();
}

void HoverTooltip::showForRestingPointer() {
  GlMainWidget* scene = picture_->scene();
  if (scene == nullptr || !scene->isVisible()) return;
  node n;
  edge e;
  scene->pickNodesEdges(position_.x(), position_.y(), n, e);
  const QString text = n.isValid() ? describeNode(*picture_, n) : e.isValid() ? describeEdge(*picture_, e) : QString();
  if (text.isEmpty()) {
    pointerLeft();
    return;
  }
  // Small moves on one element fire the timer again; returning here keeps its tooltip where it is.
  if (n == shownNode_ && e == shownEdge_ && QToolTip::isVisible()) return;
  shownNode_ = n;
  shownEdge_ = e;
  // Below and right of the pointer, where it does not hide what it names.
  QToolTip::showText(scene->mapToGlobal(position_ + QPoint(14, 18)), text, scene);
}

}  // namespace mrv
