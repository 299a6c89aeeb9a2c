#include "GraphPointer.h"

#include "../core/Graph.h"

namespace mrv {

GraphPointer::~GraphPointer() {
  onDeleted_ = nullptr;
  set(nullptr);
}

void GraphPointer::set(Graph* graph) {
  if (graph == graph_) return;
  if (registered_ != nullptr) registered_->removeDeletionWatcher(this);
  graph_ = graph;
  registered_ = graph;
  // Only the deletion matters: a listener would be called for each of the
  // million elements a view's rebuild adds to the graph it shows.
  if (registered_ != nullptr) registered_->addDeletionWatcher(this);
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
