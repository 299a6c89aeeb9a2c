#include "GraphPointer.h"

#include "../core/Graph.h"

namespace mrv {

GraphPointer::~GraphPointer() {
  onDeleted_ = nullptr;
  set(nullptr);
}

void GraphPointer::set(Graph* graph) {
  if (graph == graph_) return;
  if (registered_ != nullptr) registered_->removeListener(this);
  graph_ = graph;
  registered_ = graph;
  if (registered_ != nullptr) registered_->addListener(this);
}

void GraphPointer::treatEvent(const Event& event) {
  if (event.type() == Event::TLP_DELETE) forget(event.sender());
}

void GraphPointer::observableDestroyed(Observable* object) { forget(object); }

void GraphPointer::forget(const Observable* object) {
  if (object == nullptr || object != registered_) return;
  // The dying graph drops its registrations itself: removing ours here would
  // touch its lists while it walks them.
  graph_ = nullptr;
  registered_ = nullptr;
  if (onDeleted_) onDeleted_();
}

}  // namespace mrv
