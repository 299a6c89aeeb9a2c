/*
 * Manages the life of an interactor on its target: construct makes the action and label, install
 * puts an event filter on the target, and uninstall cancels the gesture and takes the filter off.
 * Derived classes react through the installedOn, uninstalledFrom and cancelGesture hooks.
 */
#include "GlMainWidgetInteractor.h"

#include <QAction>
#include <QIcon>
#include <QLabel>

#include "../ogl/GlMainWidget.h"
#include "../ogl/GlScene.h"
#include "GuiResources.h"

namespace mrv {

GlMainWidgetInteractor::GlMainWidgetInteractor(Description description)
    : description_(std::move(description)) {
  initGuiResources();
}

GlMainWidgetInteractor::~GlMainWidgetInteractor() {
  // Derived parts are already destroyed here, so the hooks that uninstall calls resolve to this
  // class's empty versions.
  uninstall();
  // A label that was given a parent is deleted by that parent; only an unparented one is deleted
  // here.
  if (documentation_ != nullptr && documentation_->parent() == nullptr) delete documentation_.data();
}

bool GlMainWidgetInteractor::isCompatible(const std::string& viewName) const {
  // Panning, zooming and the density map only need a GlMainWidget, which
  // every view that installs interactors on one provides.
  (void)viewName;
  return true;
}

void GlMainWidgetInteractor::construct() {
  if (action_ != nullptr) return;
  action_ = new QAction(QIcon(description_.iconPath), description_.actionText, this);
  action_->setCheckable(true);
  action_->setToolTip(description_.actionText);
  documentation_ = new QLabel(description_.documentation);
  documentation_->setObjectName(QStringLiteral("interactorDocumentation"));
  documentation_->setTextFormat(Qt::RichText);
  documentation_->setWordWrap(true);
  documentation_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  documentation_->setMargin(6);
}

QWidget* GlMainWidgetInteractor::configurationWidget() const { return documentation_; }

QLabel* GlMainWidgetInteractor::configurationDocWidget() const { return documentation_; }

GlMainWidget* GlMainWidgetInteractor::glMainWidget() const {
  // Gives null when the target is not a GlMainWidget; the filter is still installed on such a
  // target, but the hooks are skipped.
  return qobject_cast<GlMainWidget*>(target_.data());
}

void GlMainWidgetInteractor::setView(View* view) { view_ = view; }

void GlMainWidgetInteractor::install(QObject* target) {
  // Installing again on the same target returns early, so a gesture under way is not cancelled.
  if (target == target_ && target != nullptr) return;
  uninstall();
  if (target == nullptr) return;
  target_ = target;
  target->installEventFilter(this);
  if (GlMainWidget* widget = glMainWidget()) installedOn(widget);
}

void GlMainWidgetInteractor::uninstall() {
  if (target_ == nullptr) return;
  // Runs while target_ is still set, so an override can reach the widget and camera. By the time
  // uninstalledFrom runs, glMainWidget() returns null, which is why the widget is fetched
  // beforehand and passed in.
  cancelGesture();
  GlMainWidget* widget = glMainWidget();
  target_->removeEventFilter(this);
  target_ = nullptr;
  if (widget != nullptr) uninstalledFrom(widget);
}

void GlMainWidgetInteractor::undoIsDone() { cancelGesture(); }

Camera* GlMainWidgetInteractor::camera() const {
  GlMainWidget* widget = glMainWidget();
  if (widget == nullptr) return nullptr;
  Camera& camera = widget->getScene()->getCamera();
  // The viewport is set only when the sizes differ, so repeated calls during a gesture leave the
  // camera alone.
  if (camera.viewportWidth() != widget->width() || camera.viewportHeight() != widget->height())
    camera.setViewport(widget->width(), widget->height());
  return &camera;
}

void GlMainWidgetInteractor::redraw() const {
  if (GlMainWidget* widget = glMainWidget()) widget->draw(false);
}

}  // namespace mrv
