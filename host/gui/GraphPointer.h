// A pointer to a graph that forgets the graph when the graph is deleted, and
// then says so. Views keep their graphs through it so that nothing reads a
// graph after its deletion, whatever the view's own observer overrides do.
#pragma once

#include <functional>

#include "../core/Observable.h"

namespace mrv {

class Graph;

class GraphPointer : public Observable {
 public:
  GraphPointer() = default;
  explicit GraphPointer(std::function<void()> onDeleted) : onDeleted_(std::move(onDeleted)) {}
  ~GraphPointer() override;
  GraphPointer(const GraphPointer&) = delete;
  GraphPointer& operator=(const GraphPointer&) = delete;

  Graph* get() const { return graph_; }
  // Follows `graph` (none when null) instead of the previous one.
  void set(Graph* graph);
  // Called once the followed graph is gone; get() already answers null.
  void setOnDeleted(std::function<void()> onDeleted) { onDeleted_ = std::move(onDeleted); }

 protected:
  void observableDestroyed(Observable* object) override;

 private:
  void forget(const Observable* object);

  Graph* graph_ = nullptr;
  // The graph as the Observable it was registered as, so that its deletion
  // is recognised without converting a pointer to a dying object.
  const Observable* registered_ = nullptr;
  std::function<void()> onDeleted_;
};

}  // namespace mrv
