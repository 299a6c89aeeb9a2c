// The widget that paints a scene with QPainter, redraws when the graph it
// draws changes, answers what is under a point, and renders snapshots.
#pragma once

#include <QImage>
#include <QWidget>

class QIODevice;

#include <memory>
#include <functional>
#include <set>
#include <string>

#include "../core/Node.h"
#include "../core/Observable.h"
#include "GlScene.h"
#include "NodePickIndex.h"
#include "SceneEmphasis.h"

namespace mrv {

class EdgePaths;

class GlMainWidget : public QWidget, public Observable {
  Q_OBJECT
 public:
  explicit GlMainWidget(QWidget* parent = nullptr);
  ~GlMainWidget() override;

  GlScene* getScene() { return &scene_; }
  const GlScene* getScene() const { return &scene_; }
  // Shows `graph` (none when null) and follows its changes.
  void setGraph(Graph* graph);

  // Drawn over the scene in every picture of the widget, on screen and in
  // pictures and snapshots alike (a legend); none when empty.
  using Foreground = std::function<void(QPainter& painter, int width, int height)>;
  void setForeground(Foreground foreground);

  // The topmost node or edge under widget pixel (x, y). Nodes are found
  // through an index of the picture, built at the first pick after the
  // graph or its geometry changed.
  bool pickNodesEdges(int x, int y, node& n, edge& e) const;

  // What the picture makes stand out over the graph (see SceneEmphasis).
  const SceneEmphasis& emphasis() const { return emphasis_; }
  void setEmphasis(SceneEmphasis emphasis);

  // The current picture at `width` x `height` pixels (the widget's size when
  // either is 0), camera fitted to the scene when `fit` is true.
  QImage createPicture(int width, int height, bool fit = false) const;
  // Encodes the picture at `width` x `height` pixels (the widget's size when
  // either is 0) into `device`, as PNG, SVG or PDF by the extension of `name`.
  // `fit`: the whole picture rather than what the camera shows.
  bool writeSnapshot(QIODevice& device, const std::string& name, int width, int height, std::string& error,
                     bool fit = false) const;
  // Writes the picture to the file at `path` through an OutputFile: the old
  // file stays whole unless the new one was written completely.
  bool saveSnapshot(const std::string& path, int width, int height, std::string& error, bool fit = false) const;

 public slots:
  void draw(bool graphChanged = true);
  void redraw();

 signals:
  void viewDrawn(GlMainWidget* widget, bool graphChanged);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  // Any change of the graph or of a drawn property: properties added to the
  // graph meanwhile are observed from then on.
  void treatEvents(const std::vector<Event>& events) override;
  void observableDestroyed(Observable* object) override;

 private:
  void render(QPainter& painter, int width, int height) const;
  void render(QPainter& painter, const Camera& camera) const;
  // The camera showing what the widget shows, at width x height pixels.
  Camera pictureCamera(int width, int height, bool fit) const;
  void observeGraph(Graph* graph);
  void stopObserving();
  void observeVisibleProperties();
  // Whether a batch of changes can move or reshape a node.
  bool movesNodes(const std::vector<Event>& events) const;
  GlScene scene_;
  SceneEmphasis emphasis_;
  mutable NodePickIndex pickIndex_;
  mutable std::unique_ptr<EdgePaths> pickEdges_;
  Graph* observedGraph_ = nullptr;
  std::set<Observable*> observedProperties_;
  bool pendingGraphChanged_ = false;
  QImage frame_;  // what paintEvent draws into, kept between frames
  Foreground foreground_;
};

}  // namespace mrv
