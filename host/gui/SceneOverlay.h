// A transparent child widget laid over a GlMainWidget: it covers the widget,
// follows its size, lets every mouse event through, and paints what its
// owner draws on top of the scene (Qt paints children after their parent).
#pragma once

#include <QWidget>

#include <functional>

namespace mrv {

class SceneOverlay : public QWidget {
  Q_OBJECT
 public:
  using Painter = std::function<void(QPainter& painter, const QSize& size)>;
  SceneOverlay(QWidget* scene, Painter painter);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Painter painter_;
};

}  // namespace mrv
