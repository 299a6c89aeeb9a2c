// The graph the window opened and what the view drew of it at its last
// reload, for every feature of the window that asks about the picture.
//
// The view copies the input graph's nodes into a fresh graph at every
// reload, in the order of the input's node list: drawn node i is the copy of
// input node i, and the nodes the view made for its groups come after. A
// reload deletes the previous drawn graph; the picture watches for that and
// tells its features once the reload is over.
#pragma once

#include <QObject>

#include <memory>
#include <optional>

#include "PictureTree.h"
#include "ViewSettings.h"
#include "core/Node.h"
#include "core/Observable.h"

namespace mrv {

class Graph;
class GlMainView;
class GlMainWidget;

class Picture : public QObject, public Observable {
  Q_OBJECT
 public:
  // Takes ownership of `input`.
  Picture(GlMainView* view, Graph* input, QObject* parent = nullptr);
  ~Picture() override;

  GlMainView* view() const { return view_; }
  GlMainWidget* scene() const;
  Graph* inputGraph() const { return input_.get(); }
  // Null while the view draws nothing.
  Graph* drawnGraph() const;
  ViewSettings settings() const;

  node inputNodeOf(node drawn) const;
  node drawnNodeOf(node input) const;
  edge inputEdgeOf(edge drawn) const;
  // The tree of the current picture, built at the first question.
  const PictureTree& tree();
  // Counts the reloads seen: two equal counts mean the same drawn graph.
  unsigned generation() const { return generation_; }

  // Makes `graph` (owned from now on) the input graph and hands back the
  // previous one, to be deleted once the view has moved on to `graph`.
  std::unique_ptr<Graph> replaceInputGraph(Graph* graph);
  // Catches up with a reload that has just finished: emits redrawn() when
  // the view now draws another graph. Safe to call at any time.
  void refresh();

 signals:
  void inputGraphReplaced(Graph* graph);
  // A reload built a new picture (after the features of the previous one
  // were told to drop it).
  void redrawn();

 protected:
  void observableDestroyed(Observable* object) override;

 private:
  void watch(Graph* drawn);

  GlMainView* view_;
  std::unique_ptr<Graph> input_;
  Graph* watched_ = nullptr;
  bool stale_ = true;
  unsigned generation_ = 0;
  std::optional<PictureTree> tree_;
};

}  // namespace mrv
