#include "ViewReloader.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include "BusyIndicator.h"
#include "Picture.h"
#include "core/Graph.h"
#include "gui/GlMainView.h"

namespace mrv {

namespace {

// A picture this large takes long enough to rebuild that the indicator is
// shown before the work, when there was no earlier reload to judge by.
constexpr unsigned LargeGraphNodes = 200000;

}  // namespace

ViewReloader::ViewReloader(GlMainView* view, Picture* picture, BusyIndicator* busy, QObject* parent)
    : QObject(parent), view_(view), picture_(picture), busy_(busy) {}

bool ViewReloader::expectLong(const Graph* shown) const {
  // The last reload of the same graph is the best guess; a new graph is
  // judged by its size.
  if (shown == view_->graph() && lastReloadSeconds_ > 0) return lastReloadSeconds_ * 1000 > BusyIndicator::ShowAfterMs;
  return shown != nullptr && shown->numberOfNodes() >= LargeGraphNodes;
}

void ViewReloader::run(const QString& what, const std::function<void()>& work) { run(what, work, view_->graph()); }

void ViewReloader::run(const QString& what, const std::function<void()>& work, const Graph* shown) {
  // Inside other work (an edit that reloads): timed and told as part of it.
  if (running_) {
    work();
    return;
  }
  running_ = true;
  const bool announced = expectLong(shown);
  if (announced) busy_->beginBlocking(what);
  const unsigned before = picture_->generation();
  QElapsedTimer timer;
  timer.start();
  work();
  running_ = false;
  lastSeconds_ = double(timer.nsecsElapsed()) / 1e9;
  if (announced) busy_->end();
  picture_->refresh();
  const bool reloaded = picture_->generation() != before;
  if (reloaded) lastReloadSeconds_ = lastSeconds_;
  emit finished(what, lastSeconds_, reloaded);
}

void ViewReloader::showGraph(Graph* graph, const DataSet* state) {
  run(
      "Building the view",
      [&] {
        view_->setGraph(graph, state == nullptr);
        if (state != nullptr) view_->setState(*state);
      },
      graph);
}

void ViewReloader::setState(const DataSet& state) {
  run("Building the view", [&] { view_->setState(state); });
}

void ViewReloader::applySettings() {
  run("Applying the settings", [this] { view_->applySettings(); });
}

void ViewReloader::reload() {
  run("Rebuilding the view", [this] { QMetaObject::invokeMethod(view_, "reload", Qt::DirectConnection); });
}

}  // namespace mrv
