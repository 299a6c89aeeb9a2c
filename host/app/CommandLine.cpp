/*
 * Turns the argument list into an Options value, or into a one-line error text. One table of
 * options, built by addOptions(), serves two readers: parseCommandLine() fills and checks
 * everything, while runsWithoutWindow() reads just enough to tell whether a display is needed.
 * Checking stops at the first error, in the order hierarchy, layout, output file names, size, so
 * one run reports one problem. Whether files exist or properties are in the graph is not looked at
 * here, as no graph is loaded yet.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>

#include "TreeExport.h"
#include "ogl/Snapshot.h"

namespace mrv {

namespace {

const char* const Layouts[] = {"Squarified Tree Map", "Geo Treemap", "SunBurst",
                               "Bubble Tree",         "Improved Walker", "Tree Radial"};

// The pattern allows at most five digits a side, so toInt() cannot overflow. "1200x900" gives 1200
// and 900; "0x900" and "20000x900" match the pattern but fail the range check, with width and
// height already overwritten by then.
bool parseSize(const QString& text, int& width, int& height) {
  QRegularExpression pattern("^([0-9]{1,5})x([0-9]{1,5})$");
  auto match = pattern.match(text);
  if (!match.hasMatch()) return false;
  width = match.captured(1).toInt();
  height = match.captured(2).toInt();
  return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// The comparison is exact, capitals and spaces included: "SunBurst" is known, "sunburst" is not.
bool knownLayout(const std::string& name) {
  for (const char* layout : Layouts)
    if (name == layout) return true;
  return false;
}

// Both parsers are set up here, so that they accept the same arguments. An option added to this
// table also has to be read into Options, or it is accepted without effect.
void addOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      "Opens a graph in the Hierarchy explorer: derives a tree from it, lays the tree out and draws it.");
  parser.addPositionalArgument("GRAPH", "Graph file (GraphML, GEXF, DOT, GML, node-link JSON or a CSV node "
                                        "table; each also gzip-compressed); the sample graph when omitted.");
  parser.addOptions({
      {"edges", "Edge table (CSV) for a CSV node table.", "EDGES.csv"},
      {"hierarchy", "How the tree is derived: attributes, graph-hierarchy or graph-relation.", "TYPE"},
      {"properties", "Comma-separated properties to group on (attributes hierarchy), in order.", "A,B,..."},
      {"layout", "Tree layout: \"Squarified Tree Map\", \"Geo Treemap\", \"SunBurst\", \"Bubble Tree\", "
                 "\"Improved Walker\" or \"Tree Radial\".",
       "NAME"},
      {"measure", "Double property that weights the tree's leaves.", "NAME"},
      {"bundle", "Bundle the graph's own edges over the tree."},
      {"label", "Show the values of this property as the nodes' labels.", "NAME"},
      {"color-by", "Colour the nodes by the values of this property, with a legend; \"depth\" (the default) "
                   "keeps the view's own styling.",
       "NAME"},
      {"state", "Restore this view state (JSON) before applying the other options.", "STATE.json"},
      {"save-state", "Write the view state (JSON) and exit.", "STATE.json"},
      {"snapshot", "Render the view to this PNG, SVG or PDF file and exit.", "FILE.png|FILE.svg|FILE.pdf"},
      {"size", "Snapshot size in pixels (default 1200x900).", "WxH"},
      {"export-drawn", "Write the drawn graph (GraphML) and exit.", "FILE.graphml"},
      {"export-tree", "Write the drawn tree as nested JSON (d3-hierarchy) or a CSV table of its nodes, and exit.",
       "FILE.json|FILE.csv"},
      {"list-plugins", "List the registered plugins and exit."},
      {"plugins", "Folder of plugin libraries to load.", "DIR"},
  });
  parser.addHelpOption();
  parser.addVersionOption();
}

bool readHierarchy(const QCommandLineParser& parser, Options& options, std::string& error) {
  // Without the option the hierarchy stays as it was in options, which is empty by default.
  if (!parser.isSet("hierarchy")) return true;
  options.hierarchy = parser.value("hierarchy").toStdString();
  if (options.hierarchy == "attributes" || options.hierarchy == "graph-hierarchy" ||
      options.hierarchy == "graph-relation")
    return true;
  error = "--hierarchy: unknown type '" + options.hierarchy +
          "' (expected attributes, graph-hierarchy or graph-relation)";
  return false;
}

bool readOutputs(const QCommandLineParser& parser, Options& options, std::string& error) {
  // Every path is stored before the first check can return. runsWithoutWindow() ignores the result
  // and relies on this: a snapshot name with an unknown ending still counts as an output there.
  options.snapshotPath = parser.value("snapshot").toStdString();
  options.exportDrawnPath = parser.value("export-drawn").toStdString();
  options.exportTreePath = parser.value("export-tree").toStdString();
  options.saveStatePath = parser.value("save-state").toStdString();
  options.statePath = parser.value("state").toStdString();
  options.listPlugins = parser.isSet("list-plugins");
  options.pluginDir = parser.value("plugins").toStdString();
  if (!options.snapshotPath.empty() && snapshotFormatOf(options.snapshotPath) == SnapshotFormat::Unknown) {
    error = "--snapshot: " + options.snapshotPath + ": the file name must end with .png, .svg or .pdf";
    return false;
  }
  if (!options.exportTreePath.empty() && treeExportFormatOf(options.exportTreePath) == TreeExportFormat::Unknown) {
    error = "--export-tree: " + options.exportTreePath + ": the file name must end with .json or .csv";
    return false;
  }
  // Without --size the defaults in Options stand.
  if (parser.isSet("size") && !parseSize(parser.value("size"), options.width, options.height)) {
    error = "--size: '" + parser.value("size").toStdString() + "' is not WIDTHxHEIGHT (for example 1200x900)";
    return false;
  }
  return true;
}

}  // namespace

bool parseCommandLine(const QStringList& arguments, Options& options, std::string& error, bool& exitNow) {
  exitNow = false;
  QCommandLineParser parser;
  addOptions(parser);
  // parse() expects the program's name as the first argument and skips it; a list without it would
  // lose its first real argument.
  if (!parser.parse(arguments)) {
    error = parser.errorText().toStdString();
    return false;
  }
  // parse(), unlike process(), neither prints nor exits for --help and --version, so both are
  // handled by hand. They return before options is touched, so the caller has to look at exitNow
  // before using it.
  if (parser.isSet("help")) {
    std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
    exitNow = true;
    return true;
  }
  if (parser.isSet("version")) {
    std::printf("morvane %s\n", QCoreApplication::applicationVersion().toLocal8Bit().constData());
    exitNow = true;
    return true;
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.size() > 1) {
    error = "too many graph files: " + positional.join(' ').toStdString();
    return false;
  }
  if (!positional.isEmpty()) options.graphPath = positional.first().toStdString();
  options.edgesPath = parser.value("edges").toStdString();
  if (!readHierarchy(parser, options, error)) return false;
  // Tells an empty list from no list: with --properties "" the vector is empty but this is true.
  options.propertiesGiven = parser.isSet("properties");
  // "A, B,,C" gives A, B and C. The names are appended to what options already holds, so pass in a
  // fresh Options.
  for (const QString& p : parser.value("properties").split(',', Qt::SkipEmptyParts))
    options.properties.push_back(p.trimmed().toStdString());
  options.layout = parser.value("layout").toStdString();
  if (parser.isSet("layout") && !knownLayout(options.layout)) {
    error = "--layout: unknown layout '" + options.layout + "'";
    return false;
  }
  options.measure = parser.value("measure").toStdString();
  options.bundle = parser.isSet("bundle");
  options.label = parser.value("label").toStdString();
  options.colorBy = parser.value("color-by").toStdString();
  return readOutputs(parser, options, error);
}

// Parses on its own, without touching the caller's Options, so it can run ahead of
// parseCommandLine().
bool runsWithoutWindow(const QStringList& arguments) {
  QCommandLineParser parser;
  addOptions(parser);
  if (!parser.parse(arguments) || parser.isSet("help") || parser.isSet("version")) return true;
  Options options;
  std::string ignored;
  // The error is dropped, since parseCommandLine() makes the same checks and returns it; only the
  // paths and listPlugins matter to headless().
  readOutputs(parser, options, ignored);
  return options.headless();
}

}  // namespace mrv
