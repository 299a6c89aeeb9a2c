// Everything the window asks of the view that rebuilds its picture (a new
// graph, a restored state, applied settings, the view's own reload entry,
// an edit the view watches) goes through here: timed, announced in the
// status bar when long, and followed by the picture's catching up.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "core/DataSet.h"

namespace mrv {

class BusyIndicator;
class GlMainView;
class Graph;
class Picture;

class ViewReloader : public QObject {
  Q_OBJECT
 public:
  ViewReloader(GlMainView* view, Picture* picture, BusyIndicator* busy, QObject* parent);

  // Shows `graph`, with `state` when given, else the view's own settings.
  void showGraph(Graph* graph, const DataSet* state);
  void setState(const DataSet& state);
  // The view's applySettings: a reload only when its settings changed.
  void applySettings();
  // The view's own reload entry (its "reload" slot), as a change of a
  // property it watches starts it.
  void reload();
  // Any other work that may make the view reload.
  void run(const QString& what, const std::function<void()>& work);

  double lastSeconds() const { return lastSeconds_; }
  // The last work that gave a new picture.
  double lastReloadSeconds() const { return lastReloadSeconds_; }

 signals:
  // Work that went through here is done; `reloaded` tells whether the view
  // drew a new picture.
  void finished(const QString& what, double seconds, bool reloaded);

 private:
  void run(const QString& what, const std::function<void()>& work, const Graph* shown);
  bool expectLong(const Graph* shown) const;

  GlMainView* view_;
  Picture* picture_;
  BusyIndicator* busy_;
  double lastSeconds_ = 0;
  double lastReloadSeconds_ = 0;
  bool running_ = false;
};

}  // namespace mrv
