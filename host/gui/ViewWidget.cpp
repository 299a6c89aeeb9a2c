#include "ViewWidget.h"

#include <QVBoxLayout>

#include "Interactor.h"

namespace mrv {

ViewWidget::ViewWidget() = default;

ViewWidget::~ViewWidget() {
  // The current interactor may outlive the view: it must stop filtering the
  // widgets before they go.
  setInteractorTarget(nullptr);
  delete container_.data();
}

void ViewWidget::setupUi() {
  if (container_ != nullptr) return;
  container_ = new QWidget();
  container_->setObjectName(QStringLiteral("viewContainer"));
  auto* layout = new QVBoxLayout(container_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setupWidget();
}

void ViewWidget::setCentralWidget(QWidget* widget) {
  if (container_ == nullptr || widget == central_) return;
  delete central_.data();
  central_ = widget;
  if (widget == nullptr) {
    setInteractorTarget(nullptr);
    return;
  }
  container_->layout()->addWidget(widget);
  setInteractorTarget(widget);
  if (currentInteractor() != nullptr) widget->setCursor(currentInteractor()->cursor());
}

void ViewWidget::currentInteractorChanged(Interactor* interactor) {
  if (central_ == nullptr) return;
  if (interactor != nullptr)
    central_->setCursor(interactor->cursor());
  else
    central_->unsetCursor();
}

void ViewWidget::graphDeleted(Graph* parentGraph) {
  View::graphDeleted(parentGraph);
  // Whatever the central widget still shows belongs to the deleted graph.
  if (central_ != nullptr) central_->update();
}

}  // namespace mrv
