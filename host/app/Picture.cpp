/*
 * Translates between drawn and input elements by position and caches a tree of the current
 * drawing. When the watched drawn graph is destroyed, the picture marks itself stale and queues
 * refresh(), which watches the new graph, raises the generation and announces it. tree() refreshes
 * first, so it never answers from an outdated cache.
 */
#include "Picture.h"

#include <QTimer>

#include "core/Graph.h"
#include "core/Properties.h"
#include "gui/GlMainView.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

Picture::Picture(GlMainView* view, Graph* input, QObject* parent) : QObject(parent), view_(view), input_(input) {}

Picture::~Picture() {
  // The drawn graph may outlive the picture and would otherwise notify a destroyed object.
  if (watched_ != nullptr) watched_->removeDeletionWatcher(this);
}

GlMainWidget* Picture::scene() const { return view_ != nullptr ? view_->getGlMainWidget() : nullptr; }

Graph* Picture::drawnGraph() const {
  GlMainWidget* widget = scene();
  GlGraphComposite* composite = widget != nullptr ? widget->getScene()->getGlGraphComposite() : nullptr;
  return composite != nullptr ? composite->getGraph() : nullptr;
}

ViewSettings Picture::settings() const { return view_ != nullptr ? ViewSettings::of(view_->state()) : ViewSettings(); }

node Picture::inputNodeOf(node drawn) const {
  // Ids from the input's node count upwards belong to the view's group nodes: with 5 input nodes,
  // drawn node 3 maps to position 3 and drawn node 5 to an invalid node.
  if (input_ == nullptr || !drawn.isValid() || drawn.id >= input_->numberOfNodes()) return node();
  return input_->nodes()[drawn.id];
}

node Picture::drawnNodeOf(node input) const {
  Graph* drawn = drawnGraph();
  if (input_ == nullptr || drawn == nullptr || !input_->isElement(input)) return node();
  const node copy(input_->nodePos(input));
  return drawn->isElement(copy) ? copy : node();
}

edge Picture::inputEdgeOf(edge drawn) const {
  if (input_ == nullptr || !drawn.isValid() || drawn.id >= input_->numberOfEdges()) return edge();
  return input_->edges()[drawn.id];
}

const PictureTree& Picture::tree() {
  refresh();
  if (!tree_) {
    Graph* drawn = drawnGraph();
    if (drawn == nullptr) {
      tree_.emplace();
      return *tree_;
    }
    const ViewSettings s = settings();
    auto* measure = s.measures() && input_ ? dynamic_cast<DoubleProperty*>(input_->getProperty(s.measure)) : nullptr;
    std::vector<double> values;
    if (measure != nullptr) {
      // Sized by drawn ids, so nodes without an input counterpart weigh 0.
      values.assign(drawn->nodeIdBound(), 0.0);
      const std::vector<node>& inputs = input_->nodes();
      for (size_t i = 0; i < inputs.size() && i < values.size(); ++i) values[i] = measure->getNodeValue(inputs[i]);
    }
    tree_.emplace(*drawn, measure != nullptr ? &values : nullptr);
  }
  return *tree_;
}

std::unique_ptr<Graph> Picture::replaceInputGraph(Graph* graph) {
  std::unique_ptr<Graph> previous = std::move(input_);
  input_.reset(graph);
  // The tree's values may come from the previous input's measure.
  tree_.reset();
  emit inputGraphReplaced(graph);
  return previous;
}

void Picture::refresh() {
  Graph* drawn = drawnGraph();
  // Comparing pointers is not enough: a new graph can be allocated at the old one's address, which
  // stale_ covers.
  if (!stale_ && drawn == watched_) return;
  watch(drawn);
  stale_ = false;
  ++generation_;
  tree_.reset();
  // Emitted last, so a slot that calls tree() finds settled state and does not refresh again.
  emit redrawn();
}

void Picture::watch(Graph* drawn) {
  if (watched_ != nullptr) watched_->removeDeletionWatcher(this);
  watched_ = drawn;
  if (watched_ != nullptr) watched_->addDeletionWatcher(this);
}

void Picture::observableDestroyed(Observable* object) {
  if (object != watched_) return;
  // The view is in the middle of a reload: the new picture is complete
  // once control is back in the event loop, unless the window asks first.
  watched_ = nullptr;
  stale_ = true;
  tree_.reset();
  // If tree() or the window refreshes earlier, the queued call finds nothing to do.
  QTimer::singleShot(0, this, &Picture::refresh);
}

}  // namespace mrv
