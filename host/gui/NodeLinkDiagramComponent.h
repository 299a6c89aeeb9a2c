// A GlMainView that draws a graph as nodes and links.
#pragma once

#include "GlMainView.h"

namespace mrv {

class NodeLinkDiagramComponent : public GlMainView {
  Q_OBJECT
 public:
  NodeLinkDiagramComponent();
  ~NodeLinkDiagramComponent() override;

  std::string icon() const override { return ":/morvane/gui/icons/32/node_link_diagram_view.png"; }

  // The scene now draws `graph` (none when null). Safe before setupUi():
  // the graph is then shown once the widget exists.
  void loadGraphOnScene(Graph* graph);

 public slots:
  void draw() override;

 protected slots:
  void fillContextMenu(QMenu* menu, const QPointF& position) override;

 protected:
  void setupWidget() override;

 private:
  void showSceneGraph();
  void saveSnapshotAs();

  // The graph to show, kept until the widget exists; forgets a graph that is
  // deleted in the meantime.
  GraphPointer sceneGraph_;
};

}  // namespace mrv
