// What the gui tests add to the shared fixture: a small view, graphs with
// node positions, and mouse input sent to a widget.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

#include "core/Graph.h"
#include "core/Properties.h"
#include "gui/NodeLinkDiagramComponent.h"
#include "ogl/GlMainWidget.h"
#include "support/ViewFixture.h"

namespace mrv::test {

// A node-link view that shows its graph and counts what the host calls.
class TestView : public NodeLinkDiagramComponent {
 public:
  explicit TestView(PluginContext* = nullptr) { application(); }
  std::string name() const override { return "Test view"; }
  std::string author() const override { return "tests"; }
  std::string date() const override { return "01/01/2025"; }
  std::string info() const override { return "a view for the tests"; }
  std::string release() const override { return "1.0"; }
  std::string morvaneRelease() const override { return "5.3.0"; }
  DataSet state() const override { return DataSet(); }
  void setState(const DataSet&) override {}

  int graphChangedCalls = 0;
  Graph* lastChangedGraph = nullptr;
  void callFillContextMenu(QMenu* menu) { fillContextMenu(menu, QPointF(0, 0)); }

 protected:
  void graphChanged(Graph* graph) override {
    ++graphChangedCalls;
    lastChangedGraph = graph;
    loadGraphOnScene(graph);
  }
};

// A graph whose nodes sit at `positions` (scene units), each of size `size`.
inline std::unique_ptr<Graph> graphAt(const std::vector<Vec3f>& positions, float size = 1.0f) {
  std::unique_ptr<Graph> graph(newGraph());
  auto* layout = graph->getLocalProperty<LayoutProperty>("viewLayout");
  graph->getLocalProperty<SizeProperty>("viewSize")->setAllNodeValue(Size(size, size, size));
  for (const Vec3f& p : positions) layout->setNodeValue(graph->addNode(), p);
  return graph;
}

// Mouse events sent straight to `widget` (QTest's widget moves only move the
// cursor, which the offscreen platform does not turn into events).
inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A left-button drag through `points` (at least two).
inline void drag(QWidget* widget, const std::vector<QPoint>& points) {
  sendMouse(widget, QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton);
  for (size_t i = 1; i < points.size(); ++i)
    sendMouse(widget, QEvent::MouseMove, points[i], Qt::NoButton, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton);
}

inline void wheel(QWidget* widget, QPoint at, int delta) {
  QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

// A shown view of `width` x `height` pixels of drawing widget, its camera in
// step with that size.
inline void showView(TestView& view, int width = 400, int height = 300) {
  view.setupUi();
  QWidget* window = view.graphicsView();
  window->resize(width, height);
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
  GlMainWidget* widget = view.getGlMainWidget();
  widget->getScene()->getCamera().setViewport(widget->width(), widget->height());
}

}  // namespace mrv::test
