// Zooming to a region: drag a rectangle with the left button; on release the
// view zooms so that the rectangle fills it (the longer side relative to the
// view fits exactly, the other is centred). Escape cancels the drag.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QRectF>

#include "GlMainWidgetInteractor.h"

namespace mrv {

struct PluginContext;
class SceneOverlay;

class InteractorRectangleZoom : public GlMainWidgetInteractor {
  Q_OBJECT
 public:
  explicit InteractorRectangleZoom(PluginContext* context = nullptr);
  ~InteractorRectangleZoom() override;

  std::string name() const override { return "InteractorRectangleZoom"; }
  std::string group() const override { return "Navigation"; }
  std::string info() const override { return "Zoom on a rectangle drawn with the mouse"; }

  // A drag shorter than this many pixels on either side zooms nowhere.
  static constexpr double minimumSide = 3.0;

  // The rectangle being dragged, in widget pixels (empty when none).
  QRectF draggedRectangle() const;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
  void installedOn(GlMainWidget* widget) override;
  void uninstalledFrom(GlMainWidget* widget) override;
  void cancelGesture() override;

 private:
  void zoomTo(const QRectF& pixels);
  void paintRectangle(QPainter& painter) const;

  bool dragging_ = false;
  QPointF start_, end_;
  QPointer<SceneOverlay> overlay_;
};

}  // namespace mrv
