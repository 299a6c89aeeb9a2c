// Looking inside a part of the picture and coming back: double-clicking a
// node flies the camera to its subtree so that the subtree fills the view.
// A double-click on a leaf goes one level down towards it, as zoomable
// treemaps do: in a space-filling picture every point is on a leaf, and a
// leaf alone is rarely what a person wants to see first. Going up
// (Backspace, Alt+Left) flies back to where the camera was before,
// so the picture after going back is the one before going in; Home goes back
// to where the first step in started. The trail from the root to the node
// looked into is what the breadcrumb bar shows.
#pragma once

#include <QObject>
#include <QStringList>

#include <vector>

#include "core/Node.h"
#include "ogl/Camera.h"

namespace mrv {

class CameraFlight;
class Picture;
class SceneEvents;

class DrillDown : public QObject {
  Q_OBJECT
 public:
  DrillDown(Picture* picture, SceneEvents* events, CameraFlight* flight, QObject* parent);

  // The node looked into (invalid at the root) and the trail to it.
  node current() const { return trail_.empty() ? node() : trail_.back().into; }
  std::vector<node> path();
  // What each crumb stands for: the whole picture first (the tree's root
  // when one tree holds it all, else invalid), then the trail below it.
  std::vector<node> crumbNodes();
  // The crumbs' texts, in the same order.
  QStringList crumbs();
  // The camera that shows the subtree of `n` filling the view.
  Camera cameraOnSubtree(node n);
  // What a double-click on `picked` looks into.
  node targetOf(node picked);

 public slots:
  void lookInto(node n);
  void goUp();
  void goHome();
  // The crumb at `level` of crumbs() (0: the root).
  void goToCrumb(int level);

 signals:
  void pathChanged();

 private slots:
  void doubleClicked(const QPoint& position);
  void forget();

 private:
  struct Step {
    node into;
    Camera before;
  };
  void flyTo(const Camera& camera);

  Picture* picture_;
  CameraFlight* flight_;
  std::vector<Step> trail_;
};

}  // namespace mrv
