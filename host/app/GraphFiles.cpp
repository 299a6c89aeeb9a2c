/*
 * Works out what goes with a graph file: the edge table beside a CSV node table, found by name,
 * and view settings the graph can satisfy. fitStateToGraph first drops missing grouping
 * properties, then checks the hierarchy type, then the measure, and writes the result back into a
 * copy of the given state.
 */
#include "GraphFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "ValueDisplay.h"
#include "ViewSettings.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "core/TreeTest.h"

namespace mrv {

// Only the last suffix counts: "a.CSV" is a CSV file, "a.csv.gz" is not.
bool isCsvFile(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).suffix().compare("csv", Qt::CaseInsensitive) == 0;
}

// "flare-nodes.csv" and "flare.csv" both lead to "flare-edges.csv" in the same folder. The suffix
// is reused as written, so "flare.CSV" looks for "flare-edges.CSV".
std::string matchingEdgeTable(const std::string& path) {
  if (!isCsvFile(path)) return std::string();
  const QFileInfo file(QString::fromStdString(path));
  QString stem = file.completeBaseName();
  // An edge table opened by itself has no partner to look for.
  if (stem.endsWith("-edges", Qt::CaseInsensitive)) return std::string();
  if (stem.endsWith("-nodes", Qt::CaseInsensitive)) stem.chop(6);
  const QFileInfo edges(file.dir(), stem + "-edges." + file.suffix());
  return edges.isFile() ? edges.filePath().toStdString() : std::string();
}

namespace {

// The file's own ids (a CSV table's "id" column) name every node apart:
// grouping on them gives a group per node.
std::string firstTextProperty(const Graph& graph) {
  for (const std::string& name : iterate(graph.getProperties()))
    if (!isVisualProperty(name) && name != "id" && dynamic_cast<StringProperty*>(graph.getProperty(name)) != nullptr)
      return name;
  return std::string();
}

// Why the graph cannot give the asked hierarchy, or empty.
std::string whyUnfit(const ViewSettings& s, const Graph& graph) {
  if (s.hierarchyType == ViewSettings::GraphHierarchy && graph.numberOfSubGraphs() == 0) return "has no subgraphs";
  if (s.hierarchyType == ViewSettings::GraphRelation && !TreeTest::isTree(&graph)) return "is not a tree";
  return std::string();
}

}  // namespace

namespace {

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "'" : ", '") + name + "'";
  return text;
}

}  // namespace

DataSet fitStateToGraph(const DataSet& state, const Graph& graph, const std::string& fileName,
                        std::string& message) {
  message.clear();
  ViewSettings s = ViewSettings::of(state);
  // The names are collected before they are erased below, because the message may have to list
  // them.
  std::vector<std::string> missing;
  for (const std::string& name : s.groupedBy)
    if (!graph.existProperty(name)) missing.push_back(name);
  s.groupedBy.erase(std::remove_if(s.groupedBy.begin(), s.groupedBy.end(),
                                   [&](const std::string& name) { return !graph.existProperty(name); }),
                    s.groupedBy.end());
  std::string why = whyUnfit(s, graph);
  // Grouping on properties that are all gone would show one flat block: as
  // unfit as a hierarchy type the graph cannot give.
  if (why.empty() && s.hierarchyType == ViewSettings::Attributes && s.groupedBy.empty() && !missing.empty())
    why = "has no " + listed(missing);
  if (!why.empty()) {
    // With no text property to fall back on, the grouping is left empty. The message then reads,
    // for example, "a.json has no subgraphs: shown without grouping".
    const std::string first = firstTextProperty(graph);
    s.hierarchyType = ViewSettings::Attributes;
    s.groupedBy = first.empty() ? std::vector<std::string>() : std::vector<std::string>{first};
    message = fileName + " " + why + ": " +
              (first.empty() ? std::string("shown without grouping") : "grouped by '" + first + "' instead");
  }
  // The cast also fails for a property that exists but holds no numbers. The message either starts
  // with the file name or continues the one above: "...; it has no number 'size' to measure by".
  if (s.measures() && dynamic_cast<DoubleProperty*>(graph.getProperty(s.measure)) == nullptr) {
    message += (message.empty() ? fileName + " has" : "; it has") + " no number '" + s.measure + "' to measure by";
    s.measure = "none";
  }
  return s.writtenInto(state);
}

}  // namespace mrv
