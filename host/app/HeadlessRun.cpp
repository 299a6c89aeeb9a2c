#include "HeadlessRun.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ColourBy.h"
#include "CommandLine.h"
#include "ExitWithoutTeardown.h"
#include "GraphLoading.h"
#include "LabelChoice.h"
#include "LayoutFailures.h"
#include "Legend.h"
#include "MessageBoxLogger.h"
#include "TreeExport.h"
#include "ViewFactory.h"
#include "core/FrameAspect.h"
#include "core/Graph.h"
#include "gui/GlMainView.h"
#include "io/DataSetJson.h"
#include "io/GraphMLExport.h"
#include "io/OutputFile.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

namespace {

struct Output {
  Options::Output kind;
  std::unique_ptr<OutputFile> file;
};

int fail(const std::string& message) {
  std::fprintf(stderr, "morvane: %s\n", message.c_str());
  return 2;
}

Graph* drawnGraph(GlMainView* view) {
  GlMainWidget* widget = view->getGlMainWidget();
  GlGraphComposite* composite = widget != nullptr ? widget->getScene()->getGlGraphComposite() : nullptr;
  return composite != nullptr ? composite->getGraph() : nullptr;
}

// Opens every output; false with `error` for the first that cannot be
// written, or for a file named twice, however spelled (the second write
// would replace the first). A stream or a device may take several.
bool startOutputs(const Options& options, std::vector<Output>& outputs, std::string& error) {
  std::set<std::string> replaced;
  for (const auto& [kind, path] : options.outputs()) {
    const std::string file = OutputFile::replacedFile(path);
    if (!file.empty() && !replaced.insert(file).second) {
      error = path + ": named by two outputs";
      return false;
    }
    outputs.push_back({kind, std::make_unique<OutputFile>(path)});
    if (!outputs.back().file->start(error)) return false;
  }
  return true;
}

bool writeOutput(const Options& options, GlMainView* view, const Graph& input, Output& output, std::string& error) {
  OutputFile& file = *output.file;
  switch (output.kind) {
    case Options::Output::Snapshot: {
      GlMainWidget* widget = view->getGlMainWidget();
      if (widget == nullptr) {
        error = file.path() + ": the view has no scene to draw";
        return false;
      }
      return widget->writeSnapshot(file, file.path(), options.width, options.height, error);
    }
    case Options::Output::DrawnGraph: {
      Graph* drawn = drawnGraph(view);
      if (drawn == nullptr) {
        error = file.path() + ": the view drew no graph";
        return false;
      }
      return writeGraphML(drawn, file, file.path(), error);
    }
    case Options::Output::DrawnTree: {
      std::string text;
      if (!drawnTreeText(*view, input, treeExportFormatOf(file.path()), file.path(), text, error)) return false;
      file.write(text.data(), static_cast<qint64>(text.size()));
      return true;  // a write error is kept for finish()
    }
    case Options::Output::ViewState: {
      const std::string text = dataSetToJson(view->state()) + "\n";
      file.write(text.data(), static_cast<qint64>(text.size()));
      return true;  // a write error is kept for finish()
    }
  }
  return false;
}

bool writesTheDrawing(const Options& options) {
  for (const auto& output : options.outputs())
    if (output.first != Options::Output::ViewState) return true;
  return false;
}

}  // namespace

int runHeadless(const Options& options, Graph* graph, const DataSet& state) {
  std::string error;
  std::vector<Output> outputs;
  if (!startOutputs(options, outputs, error)) return fail(error);
  // Written into the graph before the view reads it; the legend outlives the view.
  LabelChoice labels;
  ColourBy colours;
  Legend legend;
  labels.setGraph(graph), labels.apply(options.label);
  colours.setGraph(graph), colours.apply(options.colorBy);
  legend.setKey(colours.key());
  std::unique_ptr<GlMainView> view(createHierarchyView(error));
  if (!view) return fail(error);
  if (GlMainWidget* widget = view->getGlMainWidget()) widget->resize(options.width, options.height);
  // The layouts that fill their frame take the picture's shape.
  FrameAspect::set(options.width, options.height);
  legend.attachTo(view->getGlMainWidget());
  view->setGraph(graph, false);
  AlgorithmFailures::take();  // only this run's failures count
  view->setState(state);
  // The message box has said what went wrong; what the failed reload left
  // is no picture of the data.
  if (MessageBoxLogger::criticalCount() > 0) return 2;
  const std::string graphFile = options.graphPath.empty() ? sampleGraphPath() : options.graphPath;
  const ReloadFailures failures = reloadFailures(AlgorithmFailures::take(), drawnGraph(view.get()));
  for (const std::string& warning : failures.warnings)
    std::fprintf(stderr, "morvane: %s: %s\n", graphFile.c_str(), warning.c_str());
  // A picture or a drawn graph of a tree no layout placed would show nodes
  // where nothing put them; a view state alone is still what was asked for.
  if (!failures.error.empty()) {
    if (writesTheDrawing(options)) return fail(graphFile + ": " + failures.error);
    std::fprintf(stderr, "morvane: %s: %s\n", graphFile.c_str(), failures.error.c_str());
  }
  // The view leaves the camera where it was when it bundles edges; a picture
  // written without a window must still show the whole tree, as the
  // window's "Center view" would.
  view->centerView(false);

  for (Output& output : outputs)
    if (!writeOutput(options, view.get(), *graph, output, error)) return fail(error);
  for (Output& output : outputs)
    if (!output.file->finish(error)) return fail(error);
  for (Output& output : outputs)
    if (!output.file->commit(error)) return fail(error);
  return exitWithoutTeardown(0);
}

}  // namespace mrv
