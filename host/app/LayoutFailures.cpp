#include "LayoutFailures.h"

#include "core/Graph.h"
#include "gui/GlMainView.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

namespace {

const char* const Bundling = "Edge bundling";

Graph* shownGraph(GlMainView* view) {
  GlMainWidget* widget = view->getGlMainWidget();
  GlGraphComposite* composite = widget != nullptr ? widget->getScene()->getGlGraphComposite() : nullptr;
  return composite != nullptr ? composite->getGraph() : nullptr;
}

}  // namespace

ReloadFailures reloadFailures(const std::vector<AlgorithmFailure>& failures, const Graph* drawn) {
  ReloadFailures sorted;
  const bool somethingToDraw = drawn != nullptr && drawn->numberOfNodes() > 0;
  for (const AlgorithmFailure& failure : failures) {
    if (failure.algorithm == Bundling) {
      // An empty graph has no edge to bundle: nothing is lost.
      if (failure.graphNodes > 0)
        sorted.warnings.push_back("edge bundling failed, the edges are drawn straight: " + failure.message);
      continue;
    }
    if (somethingToDraw && sorted.error.empty())
      sorted.error = "the layout \"" + failure.algorithm + "\" could not place the tree: " + failure.message;
  }
  return sorted;
}

LayoutFailureNotice::LayoutFailureNotice(GlMainView* view, Report report, QObject* parent)
    : QObject(parent), view_(view), report_(std::move(report)) {
  // The view asks for a redraw at the end of every reload: by then its
  // layout has run and any failure is recorded.
  connect(view, &View::drawNeededSignal, this, [this]() { reloaded(); });
}

void LayoutFailureNotice::reloaded() {
  std::vector<AlgorithmFailure> failures = AlgorithmFailures::take();
  if (failures.empty()) return;
  const ReloadFailures sorted = reloadFailures(failures, shownGraph(view_));
  for (const std::string& warning : sorted.warnings) report_(QString::fromStdString(warning), false);
  if (sorted.error.empty()) return;
  if (GlMainWidget* widget = view_->getGlMainWidget()) widget->setGraph(nullptr);
  report_(QString::fromStdString(sorted.error), true);
}

}  // namespace mrv
