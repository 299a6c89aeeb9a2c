#include "FrameShape.h"

#include <cmath>

#include "ViewReloader.h"
#include "core/FrameAspect.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

namespace {

// Shapes this close look alike.
constexpr double AspectTolerance = 0.03;
// The longest first rebuild worth making for the shown shape: a million-node
// tree map reloads in about 0.6 s, a small part of opening it, and a picture
// of the wrong shape leaves half the window empty and its cells too small
// for their names; ten million nodes take several seconds and keep the
// first shape until the next rebuild.
constexpr double QuickRebuildSeconds = 1.5;

}  // namespace

FrameShape::FrameShape(GlMainWidget* widget, ViewReloader* reloader, QObject* parent)
    : QObject(parent), widget_(widget), reloader_(reloader) {
  connect(reloader_, &ViewReloader::starting, this, &FrameShape::takeWidgetShape);
}

double FrameShape::widgetAspect() const {
  // Zero stands for "no usable shape" and also avoids dividing by a zero height.
  if (widget_ == nullptr || widget_->width() <= 1 || widget_->height() <= 1) return 0;
  return double(widget_->width()) / widget_->height();
}

void FrameShape::takeWidgetShape() {
  const double aspect = widgetAspect();
  if (aspect <= 0) return;
  FrameAspect::set(aspect);
  builtFor_ = aspect;
}

bool FrameShape::rebuildForShownShape() {
  const double aspect = widgetAspect();
  // Relative difference: built for 1.50 and shown at 1.53 is 2% off and stays; 1.60 is about 7%
  // off and goes on to the time check.
  if (aspect <= 0 || builtFor_ <= 0 || std::fabs(aspect / builtFor_ - 1) <= AspectTolerance) return false;
  if (reloader_->lastReloadSeconds() > QuickRebuildSeconds) return false;
  reloader_->reload();
  return true;
}

}  // namespace mrv
