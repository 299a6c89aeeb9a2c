// The application's command line.
#pragma once

#include <QStringList>

#include <string>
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
  bool listPlugins = false;
  std::string pluginDir;

  // True when no window is needed.
  bool headless() const {
    return !snapshotPath.empty() || !exportDrawnPath.empty() || !saveStatePath.empty() || listPlugins;
  }
};

// Parses the arguments of `app`. On bad usage returns false with `error` set
// (one line, without the "morvane: " prefix). --help and --version print and
// set `exitNow`.
bool parseCommandLine(const QStringList& arguments, Options& options, std::string& error, bool& exitNow);

}  // namespace mrv
