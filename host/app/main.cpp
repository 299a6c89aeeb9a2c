// morvane: opens a graph in the Hierarchy explorer, in a window or headless.
#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>

#include "ColourBy.h"
#include "CommandLine.h"
#include "GraphLoading.h"
#include "HeadlessRun.h"
#include "LabelChoice.h"
#include "MainWindow.h"
#include "MessageBoxLogger.h"
#include "OpenMpWaitPolicy.h"
#include "PluginListing.h"
#include "QtMessages.h"
#include "Version.h"
#include "ViewFactory.h"
#include "ViewState.h"
#include "core/Graph.h"
#include "gui/GlMainView.h"

namespace {

// Start-up failures end here: one line on standard error and exit status 2.
int usageError(const std::string& message) {
  std::fprintf(stderr, "morvane: %s\n", message.c_str());
  return 2;
}

// A variable set to an empty text counts as unset.
bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Only the X11 and Wayland platforms need a display server; offscreen, vnc,
// minimal and the like draw without one.
bool displayAvailable() {
  const std::string platform = environmentSet("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  // rfind from position 0 is a prefix test, so "wayland-egl" counts as Wayland as well.
  if (platform.rfind("xcb", 0) == 0) return environmentSet("DISPLAY");
  if (platform.rfind("wayland", 0) == 0) return environmentSet("WAYLAND_DISPLAY");
  if (!platform.empty()) return true;
  // With no platform named, either kind of display will do.
  return environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY");
}

// Headless runs need no display: Qt's offscreen platform draws the same
// pictures.
void chooseHeadlessPlatform(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // A platform the user has set is kept. Otherwise "offscreen" makes displayAvailable answer true
  // without a display, so this has to run before that check and before QApplication reads the
  // variable.
  if (mrv::runsWithoutWindow(arguments) && std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Takes over `graph` from the caller: it is deleted here when no view can be made, and passed on
// to the window otherwise.
int runWindow(const mrv::Options& options, mrv::Graph* graph, const mrv::DataSet& state) {
  std::string error;
  mrv::GlMainView* view = mrv::createHierarchyView(error);
  if (view == nullptr) {
    delete graph;
    return usageError(error);
  }
  mrv::MainWindow window(options, graph, view, state);
  window.show();
  return QApplication::exec();
}

int runMorvane(int argc, char** argv) {
  std::unique_ptr<QApplication> app;
  {
    mrv::PlatformStartGuard guard;
    app = std::make_unique<QApplication>(argc, argv);
  }
  QApplication::setApplicationName("morvane");
  QApplication::setOrganizationName("morvane");
  QApplication::setApplicationVersion(MORVANE_RELEASE);

  mrv::Options options;
  std::string error;
  bool exitNow = false;
  if (!mrv::parseCommandLine(QApplication::arguments(), options, error, exitNow)) return usageError(error);
  if (exitNow) return 0;
  if (!mrv::loadPlugins(options.pluginDir, error)) return usageError(error);
  if (options.listPlugins) {
    mrv::listPlugins(std::cout);
    if (options.outputs().empty()) return 0;
  }

  mrv::applySampleGraphDefaults(options);
  mrv::DataSet state;
  if (!mrv::buildViewState(options, state, error)) return usageError(error);
  std::unique_ptr<mrv::Graph> graph(mrv::loadGraph(options.graphPath, options.edgesPath, error));
  if (!graph) return usageError(error);
  const std::string graphFile = options.graphPath.empty() ? mrv::sampleGraphPath() : options.graphPath;
  if (!mrv::checkViewOptions(options, *graph, graphFile, error)) return usageError(error);
  if (!mrv::LabelChoice::check(*graph, options.label, graphFile, error) ||
      !mrv::ColourBy::check(*graph, options.colorBy, graphFile, error))
    return usageError(error);

  if (options.headless()) {
    mrv::MessageBoxLogger::install();
    return mrv::runHeadless(options, graph.get(), state);
  }
  return runWindow(options, graph.release(), state);
}

}  // namespace

int main(int argc, char** argv) {
  mrv::restartWithSleepingOpenMpWorkers(argv);
  chooseHeadlessPlatform(argc, argv);
  if (!displayAvailable())
    return usageError(
        "no display available to open a window; use --snapshot FILE.png to render the view "
        "without one");
  // A graph larger than the memory the process may have fails the run, once
  // the outputs' half-written files are gone, instead of ending it unheard.
  try {
    return runMorvane(argc, argv);
  } catch (const std::bad_alloc&) {
    return usageError(
        "out of memory: the graph needs more than this process may use; files being written were left as "
        "they were");
  }
}
