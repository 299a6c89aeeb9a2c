// What the user must learn when the view's layout failed.
//
// The view goes on after a failed layout and draws what the run left: every
// node where the working copy put it, which is no picture of the data (a tree
// whose measure cannot be laid out, a hierarchy type that builds no tree).
// The host reads the failures recorded during a reload: a failed layout of a
// graph that has something to draw is an error (no output in a run without a
// window, an empty scene and a message in the window); a failed bundling only
// leaves the edges straight, which is said and accepted.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "core/AlgorithmFailures.h"

namespace mrv {

class Graph;
class GlMainView;

struct ReloadFailures {
  std::string error;                  // empty when the picture can be shown
  std::vector<std::string> warnings;  // one line each
};

// Sorts the failures of one reload of a view that drew `drawn`.
ReloadFailures reloadFailures(const std::vector<AlgorithmFailure>& failures, const Graph* drawn);

// In the window: after each reload of the view, empties the scene on an
// error and hands the text to `report`; warnings go to `report` too.
class LayoutFailureNotice : public QObject {
 public:
  using Report = std::function<void(const QString& text, bool error)>;
  LayoutFailureNotice(GlMainView* view, Report report, QObject* parent);

 private:
  void reloaded();
  GlMainView* view_;
  Report report_;
};

}  // namespace mrv
