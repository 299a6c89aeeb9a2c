// The application's command line.
#pragma once

#include <QStringList>

#include <string>
#include <utility>
#include <vector>

class QCoreApplication;

namespace mrv {

struct Options {
  std::string graphPath;  // empty: the sample graph
  std::string edgesPath;
  std::string hierarchy;  // "", "attributes", "graph-hierarchy", "graph-relation"
  std::vector<std::string> properties;
  bool propertiesGiven = false;
  std::string layout;
  std::string measure;
  bool bundle = false;
  // The property shown as labels and the one nodes are coloured by; empty:
  // the file's own labels, and "depth" (the view's own styling).
  std::string label;
  std::string colorBy;
  std::string statePath;
  std::string saveStatePath;
  std::string snapshotPath;
  int width = 1200, height = 900;
  std::string exportDrawnPath;
  std::string exportTreePath;
  bool listPlugins = false;
  std::string pluginDir;

  enum class Output { Snapshot, DrawnGraph, DrawnTree, ViewState };
  // The files the run writes, in the order it writes them.
  std::vector<std::pair<Output, std::string>> outputs() const {
    std::vector<std::pair<Output, std::string>> files;
    if (!snapshotPath.empty()) files.emplace_back(Output::Snapshot, snapshotPath);
    if (!exportDrawnPath.empty()) files.emplace_back(Output::DrawnGraph, exportDrawnPath);
    if (!exportTreePath.empty()) files.emplace_back(Output::DrawnTree, exportTreePath);
    if (!saveStatePath.empty()) files.emplace_back(Output::ViewState, saveStatePath);
    return files;
  }
  // True when no window is needed.
  bool headless() const { return !outputs().empty() || listPlugins; }
};

// Parses the arguments of `app`. On bad usage returns false with `error` set
// (one line, without the "morvane: " prefix). --help and --version print and
// set `exitNow`.
bool parseCommandLine(const QStringList& arguments, Options& options, std::string& error, bool& exitNow);

// Whether the arguments ask for a run without a window (Options::headless(),
// --help, --version), before any application object exists. Bad usage
// answers true: the run only reports it, which needs no display.
bool runsWithoutWindow(const QStringList& arguments);


}  // namespace mrv
