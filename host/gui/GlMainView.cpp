/*
 * Hosts a GlMainWidget in a box, with room below it for a quick-access bar. Draw requests go down
 * to the widget, and its viewDrawn signal comes back through glMainViewDrawn to the drawOverview
 * hook, as do resizes caught by the event filter. Before setupWidget has built the widgets, the
 * drawing, picking and snapshot calls do nothing or return an empty result.
 */
#include "GlMainView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "../ogl/GlScene.h"

namespace mrv {

GlMainView::GlMainView() = default;

GlMainView::~GlMainView() = default;

void GlMainView::setupWidget() {
  box_ = new QWidget();
  box_->setObjectName(QStringLiteral("glMainViewBox"));
  auto* layout = new QVBoxLayout(box_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  glMainWidget_ = new GlMainWidget(box_);
  glMainWidget_->setObjectName(QStringLiteral("glMainWidget"));
  glMainWidget_->setFocusPolicy(Qt::StrongFocus);
  glMainWidget_->installEventFilter(this);
  layout->addWidget(glMainWidget_, 1);
  connect(glMainWidget_.data(), &GlMainWidget::viewDrawn, this,
          [this](GlMainWidget*, bool graphChanged) { glMainViewDrawn(graphChanged); });
  setCentralWidget(box_);
  setInteractorTarget(glMainWidget_);
  // Applies a request made before the box existed, when showQuickAccessBar could only return.
  if (quickAccessBarWanted_) showQuickAccessBar(true);
}

QPixmap GlMainView::snapshot(const QSize& outputSize) const {
  if (glMainWidget_ == nullptr) return QPixmap();
  // An invalid size, which is the default argument, is passed on as 0 by 0.
  const int width = outputSize.isValid() ? outputSize.width() : 0;
  const int height = outputSize.isValid() ? outputSize.height() : 0;
  return QPixmap::fromImage(glMainWidget_->createPicture(width, height, false));
}

bool GlMainView::eventFilter(QObject* object, QEvent* event) {
  if (object == glMainWidget_ && glMainWidget_ != nullptr) {
    if (event->type() == QEvent::ContextMenu) {
      auto* menuEvent = static_cast<QContextMenuEvent*>(event);
      QMenu menu(glMainWidget_);
      fillContextMenu(&menu, QPointF(menuEvent->pos()));
      // A menu left empty by fillContextMenu is not shown, but the event is consumed either way.
      if (!menu.actions().isEmpty()) menu.exec(menuEvent->globalPos());
      return true;
    }
    // A resize is only observed: it still goes on to the base class filter.
    if (event->type() == QEvent::Resize) sceneRectChanged(QRectF(glMainWidget_->rect()));
  }
  return ViewWidget::eventFilter(object, event);
}

bool GlMainView::quickAccessBarVisible() const {
  // isHidden, unlike isVisible, does not depend on the parents, so the bar counts as visible even
  // while the window is not on screen.
  return quickAccessBar_ != nullptr && !quickAccessBar_->isHidden();
}

void GlMainView::draw() {
  if (glMainWidget_ != nullptr) glMainWidget_->draw(true);
}

void GlMainView::refresh() {
  if (glMainWidget_ != nullptr) glMainWidget_->draw(false);
}

void GlMainView::centerView(bool graphChanged) {
  if (glMainWidget_ == nullptr) return;
  GlScene* scene = glMainWidget_->getScene();
  // The camera gets the widget's present size before centring, so the scene is fitted to what is
  // displayed.
  scene->getCamera().setViewport(glMainWidget_->width(), glMainWidget_->height());
  scene->centerScene();
  glMainWidget_->draw(graphChanged);
}

void GlMainView::undoCallback() {
  // An undo changes the graph behind the scene's back.
  draw();
}

bool GlMainView::getNodeOrEdgeAtViewportPos(int x, int y, node& n, edge& e) const {
  if (glMainWidget_ == nullptr) return false;
  return glMainWidget_->pickNodesEdges(x, y, n, e);
}

void GlMainView::setQuickAccessBarVisible(bool visible) {
  quickAccessBarWanted_ = visible;
  showQuickAccessBar(visible);
}

void GlMainView::showQuickAccessBar(bool visible) {
  if (box_ == nullptr) return;
  if (!visible) {
    if (quickAccessBar_ != nullptr) quickAccessBar_->hide();
    return;
  }
  // The bar is created on first use and then only hidden and shown, so it is refreshed here just
  // once. An override of getQuickAccessBarImpl may return null to have no bar.
  if (quickAccessBar_ == nullptr) {
    quickAccessBar_ = getQuickAccessBarImpl();
    if (quickAccessBar_ == nullptr) return;
    box_->layout()->addWidget(quickAccessBar_);
    quickAccessBar_->refreshQuickAccessBar();
  }
  quickAccessBar_->show();
}

QuickAccessBar* GlMainView::getQuickAccessBarImpl() { return new QuickAccessBar(this, box_); }

void GlMainView::glMainViewDrawn(bool graphChanged) { drawOverview(graphChanged); }

void GlMainView::sceneRectChanged(const QRectF& rect) {
  // The base has no overview to fit to the new size; it only regenerates it.
  (void)rect;
  drawOverview(true);
}

}  // namespace mrv
