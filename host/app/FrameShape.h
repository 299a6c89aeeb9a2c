// Keeps the layouts' frame aspect (core/FrameAspect.h) on the scene widget's
// shape: every rebuild of the view takes the widget's shape at that moment,
// so that a tree map fills the window it is drawn in. A resize alone does not
// rebuild the picture (the camera keeps its zoom, and what the user zoomed
// into stays put); the next rebuild takes the new shape. The window's first
// picture, though, is built before the window is laid out, on a widget of no
// particular shape: once the window shows, it is rebuilt for the real shape
// when that differs and the rebuild is quick.
#pragma once

#include <QObject>

namespace mrv {

class GlMainWidget;
class ViewReloader;

class FrameShape : public QObject {
  Q_OBJECT
 public:
  FrameShape(GlMainWidget* widget, ViewReloader* reloader, QObject* parent);
  // True when it rebuilt the picture for the widget's shape; false when the
  // picture already has that shape or a rebuild would take long.
  bool rebuildForShownShape();

 private:
  void takeWidgetShape();
  double widgetAspect() const;

  GlMainWidget* widget_;
  ViewReloader* reloader_;
  double builtFor_ = 0;  // the aspect of the last rebuild
};

}  // namespace mrv
