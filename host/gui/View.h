// A view: a Qt object and a plugin that shows one graph. The host creates it
// through its factory, calls setupUi(), gives it a graph (setGraph) and may
// restore a saved state (setState).
//
// The virtual interface is declared in the slot order views override.
#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

#include "../core/DataSet.h"
#include "../core/Node.h"
#include "../core/Observable.h"
#include "../core/Plugin.h"
#include "GraphPointer.h"

class QGraphicsItem;
class QMenu;
class QPointF;
class QWidget;

namespace mrv {

class Graph;
class Interactor;

class View : public QObject, public Plugin, public Observable {
  Q_OBJECT
 public:
  View();
  ~View() override;

  std::string category() const override { return "Panel"; }

  // The widget holding the view's picture, once setupUi() has run.
  virtual QWidget* graphicsView() const = 0;
  virtual void resetGraphicsScene() {}
  virtual bool interactorsEnabled() const { return true; }
  virtual QList<QWidget*> configurationWidgets() const { return QList<QWidget*>(); }
  virtual QString configurationWidgetsStyleSheet() const;
  virtual DataSet state() const = 0;
  void treatEvents(const std::vector<Event>& events) override;
  virtual QGraphicsItem* centralItem() const { return nullptr; }
  // The picture at `outputSize` (the widget's size when empty).
  virtual QPixmap snapshot(const QSize& outputSize = QSize()) const = 0;
  virtual void undoCallback() {}

  Graph* graph() const { return graph_.get(); }
  // Stores the graph and, when `notify` is true, calls graphChanged(graph).
  // The view follows the graph's deletion: graph() reads null at once, then
  // graphDeleted(parent) is called with the deleted graph's parent (null for
  // a root graph, or when the parent is being deleted too).
  void setGraph(Graph* graph, bool notify = true);

  const QList<Interactor*>& interactors() const { return interactors_; }
  Interactor* currentInteractor() const { return currentInteractor_; }
  // Makes `interactor` (one of interactors()) the installed one.
  void setCurrentInteractor(Interactor* interactor);

 public slots:
  virtual void applySettings() {}
  virtual void centerView(bool graphChanged = false) { (void)graphChanged; }
  // The first becomes the current one unless the current one is in the list.
  // The view does not own them; one that is deleted leaves the list.
  virtual void setInteractors(const QList<Interactor*>& interactors);
  virtual void setState(const DataSet& state) = 0;
  virtual void draw() = 0;
  virtual void refresh() { draw(); }
  virtual void setupUi() = 0;
  void treatEvent(const Event& event) override;
  virtual bool checkOnClose() { return true; }
  virtual bool getNodeOrEdgeAtViewportPos(int x, int y, node& n, edge& e) const {
    (void)x, (void)y, (void)n, (void)e;
    return false;
  }
  // Asks the host to redraw the view (emits drawNeededSignal) and redraws.
  void drawNeeded();

 protected slots:
  virtual void interactorsInstalled(const QList<Interactor*>& interactors) { (void)interactors; }
  virtual void currentInteractorChanged(Interactor* interactor) { (void)interactor; }
  virtual void graphChanged(Graph* graph) = 0;
  // Shows the parent instead: setGraph(parentGraph), so graphChanged is
  // called, with null when there is no parent.
  virtual void graphDeleted(Graph* parentGraph);
  virtual void fillContextMenu(QMenu* menu, const QPointF& position) { (void)menu, (void)position; }

 signals:
  void drawNeededSignal();
  void graphSet(Graph* graph);

 protected:
  void observableDestroyed(Observable* object) override;
  // The object the current interactor filters the events of (the view's
  // drawing widget); the current interactor moves to it.
  void setInteractorTarget(QObject* target);
  QObject* interactorTarget() const { return interactorTarget_; }

 private:
  void graphGone();
  void forgetInteractor(Interactor* interactor);

  GraphPointer graph_;
  // The graph's parent while it is alive: what the view falls back to when
  // its graph is deleted.
  GraphPointer parentGraph_;
  QList<Interactor*> interactors_;
  Interactor* currentInteractor_ = nullptr;
  QPointer<QObject> interactorTarget_;
};

}  // namespace mrv
