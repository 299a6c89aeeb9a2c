/*
 * Ties a view to one graph and to at most one current interactor, and reports changes of either
 * through virtual calls. When the graph is deleted, graph_ calls graphGone(), which passes the
 * remembered parent to graphDeleted() and so, by default, back into setGraph(). The current
 * interactor is installed on interactorTarget_; changing either one uninstalls first, then
 * installs again.
 */
#include "View.h"

#include <QDebug>

#include "../core/Graph.h"
#include "GuiResources.h"
#include "Interactor.h"

namespace mrv {

View::View() {
  initGuiResources();
  graph_.setOnDeleted([this] { graphGone(); });
}

View::~View() {
  // The callback captures this and ends in virtual calls, so it must not fire once destruction has
  // begun.
  graph_.setOnDeleted(nullptr);
  if (currentInteractor_ != nullptr) currentInteractor_->uninstall();
}

QString View::configurationWidgetsStyleSheet() const {
  return QStringLiteral(
      "QGroupBox { font-weight: bold; border: 1px solid #b8b8b8; border-radius: 3px; "
      "margin-top: 1.2em; padding-top: 0.3em; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top center; "
      "padding: 0 4px; }");
}

void View::treatEvents(const std::vector<Event>& events) {
  // The view follows its graph as a listener (through graph_); batches only
  // reach views that observe something themselves, and those override this.
  (void)events;
}

void View::treatEvent(const Event& event) { (void)event; }

void View::observableDestroyed(Observable* object) { (void)object; }

void View::setGraph(Graph* graph, bool notify) {
  graph_.set(graph);
  Graph* parent = graph != nullptr ? graph->getSuperGraph() : nullptr;
  // A graph that is its own super graph counts as a root; otherwise the view would fall back to
  // the graph just deleted.
  parentGraph_.set(parent != graph ? parent : nullptr);
  emit graphSet(graph);
  if (notify) graphChanged(graph);
}

void View::graphGone() {
  Graph* parent = parentGraph_.get();
  // Cleared before graphDeleted(), because setGraph() stores the parent's own parent here.
  parentGraph_.set(nullptr);
  graphDeleted(parent);
}

void View::graphDeleted(Graph* parentGraph) { setGraph(parentGraph, true); }

void View::setInteractors(const QList<Interactor*>& interactors) {
  for (Interactor* old : interactors_)
    if (old != nullptr) disconnect(old, &QObject::destroyed, this, nullptr);
  interactors_.clear();
  for (Interactor* interactor : interactors) {
    if (interactor == nullptr || interactors_.contains(interactor)) continue;
    interactors_.append(interactor);
    connect(interactor, &QObject::destroyed, this, [this, interactor] { forgetInteractor(interactor); });
  }
  interactorsInstalled(interactors_);
  // Nulls were skipped above, so having no current interactor also selects the first. The new list
  // must already be in place, since setCurrentInteractor() refuses strangers.
  if (!interactors_.contains(currentInteractor_))
    setCurrentInteractor(interactors_.isEmpty() ? nullptr : interactors_.first());
}

void View::setCurrentInteractor(Interactor* interactor) {
  if (interactor != nullptr && !interactors_.contains(interactor)) {
    qWarning() << "mrv::View::setCurrentInteractor: the interactor is not one of the view's";
    return;
  }
  if (interactor == currentInteractor_) return;
  if (currentInteractor_ != nullptr) currentInteractor_->uninstall();
  currentInteractor_ = interactor;
  if (interactor != nullptr) {
    interactor->setView(this);
    if (interactorTarget_ != nullptr) interactor->install(interactorTarget_);
  }
  currentInteractorChanged(interactor);
}

void View::setInteractorTarget(QObject* target) {
  if (target == interactorTarget_) return;
  if (currentInteractor_ != nullptr) currentInteractor_->uninstall();
  interactorTarget_ = target;
  if (currentInteractor_ != nullptr && target != nullptr) currentInteractor_->install(target);
}

void View::forgetInteractor(Interactor* interactor) {
  // Only pointer values are compared: the interactor is already half destroyed.
  interactors_.removeAll(interactor);
  if (currentInteractor_ == interactor) {
    // Set directly: setCurrentInteractor(nullptr) would call uninstall() on the dying object. No
    // other interactor takes its place.
    currentInteractor_ = nullptr;
    currentInteractorChanged(nullptr);
  }
}

void View::drawNeeded() {
  emit drawNeededSignal();
  draw();
}

}  // namespace mrv
