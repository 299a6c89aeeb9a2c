#include "HeadlessRun.h"

#include <QFile>
#include <QSize>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ColourBy.h"
#include "CommandLine.h"
#include "LabelChoice.h"
#include "Legend.h"
#include "ViewFactory.h"
#include "core/Graph.h"
#include "gui/GlMainView.h"
#include "io/DataSetJson.h"
#include "io/GraphMLExport.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

namespace {

class OutputFiles {
 public:
  void written(const std::string& path) { paths_.push_back(path); }
  void removeAll() {
    for (const std::string& p : paths_) QFile::remove(QString::fromStdString(p));
  }

 private:
  std::vector<std::string> paths_;
};

int fail(const std::string& message, OutputFiles& outputs) {
  outputs.removeAll();
  std::fprintf(stderr, "morvane: %s\n", message.c_str());
  return 2;
}

// The renderer's messages name the file already; others get it in front.
std::string named(const std::string& path, const std::string& message) {
  return message.find(path) != std::string::npos ? message : path + ": " + message;
}

Graph* drawnGraph(GlMainView* view) {
  GlMainWidget* widget = view->getGlMainWidget();
  GlGraphComposite* composite = widget != nullptr ? widget->getScene()->getGlGraphComposite() : nullptr;
  return composite != nullptr ? composite->getGraph() : nullptr;
}

}  // namespace

int runHeadless(const Options& options, Graph* graph, const DataSet& state) {
  OutputFiles outputs;
  std::string error;
  // Written into the graph before the view reads it; the legend outlives the view.
  LabelChoice labels;
  ColourBy colours;
  Legend legend;
  labels.setGraph(graph), labels.apply(options.label);
  colours.setGraph(graph), colours.apply(options.colorBy);
  legend.setKey(colours.key());
  std::unique_ptr<GlMainView> view(createHierarchyView(error));
  if (!view) return fail(error, outputs);
  if (GlMainWidget* widget = view->getGlMainWidget()) widget->resize(options.width, options.height);
  legend.attachTo(view->getGlMainWidget());
  view->setGraph(graph, false);
  view->setState(state);
  // The view leaves the camera where it was when it bundles edges; a picture
  // written without a window must still show the whole tree, as the
  // window's "Center view" would.
  view->centerView(false);

  if (!options.snapshotPath.empty()) {
    GlMainWidget* widget = view->getGlMainWidget();
    if (widget == nullptr || !widget->saveSnapshot(options.snapshotPath, options.width, options.height, error))
      return fail(named(options.snapshotPath, error), outputs);
    outputs.written(options.snapshotPath);
  }
  if (!options.exportDrawnPath.empty()) {
    Graph* drawn = drawnGraph(view.get());
    if (drawn == nullptr) return fail(options.exportDrawnPath + ": the view drew no graph", outputs);
    if (!exportGraphML(drawn, options.exportDrawnPath, error))
      return fail(named(options.exportDrawnPath, error), outputs);
    outputs.written(options.exportDrawnPath);
  }
  if (!options.saveStatePath.empty()) {
    if (!writeDataSetFile(view->state(), options.saveStatePath, error))
      return fail(named(options.saveStatePath, error), outputs);
    outputs.written(options.saveStatePath);
  }
  return 0;
}

}  // namespace mrv
