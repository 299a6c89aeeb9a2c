// A view whose picture is one central widget.
#pragma once

#include <QPointer>
#include <QWidget>

#include "View.h"

namespace mrv {

class ViewWidget : public View {
  Q_OBJECT
 public:
  ViewWidget();
  ~ViewWidget() override;

  QWidget* graphicsView() const override { return container_; }
  void resetGraphicsScene() override {}
  QGraphicsItem* centralItem() const override { return nullptr; }

 public slots:
  // Creates the container and lets setupWidget() put the central widget in it.
  void setupUi() override;

 protected slots:
  void currentInteractorChanged(Interactor* interactor) override;
  void graphDeleted(Graph* parentGraph) override;

 protected:
  virtual void setupWidget() = 0;
  // Puts `widget` at the centre of the container (owned by it).
  void setCentralWidget(QWidget* widget);
  QWidget* centralWidget() const { return central_; }

 private:
  // The host may embed the container in its own window and delete it with
  // that window: both pointers then read null.
  QPointer<QWidget> container_;
  QPointer<QWidget> central_;
};

}  // namespace mrv
