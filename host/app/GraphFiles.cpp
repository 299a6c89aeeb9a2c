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

bool isCsvFile(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).suffix().compare("csv", Qt::CaseInsensitive) == 0;
}

std::string matchingEdgeTable(const std::string& path) {
  if (!isCsvFile(path)) return std::string();
  const QFileInfo file(QString::fromStdString(path));
  QString stem = file.completeBaseName();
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

DataSet fitStateToGraph(const DataSet& state, const Graph& graph, const std::string& fileName,
                        std::string& message) {
  message.clear();
  ViewSettings s = ViewSettings::of(state);
  s.groupedBy.erase(std::remove_if(s.groupedBy.begin(), s.groupedBy.end(),
                                   [&](const std::string& name) { return !graph.existProperty(name); }),
                    s.groupedBy.end());
  if (s.measures() && dynamic_cast<DoubleProperty*>(graph.getProperty(s.measure)) == nullptr) s.measure = "none";
  const std::string why = whyUnfit(s, graph);
  if (!why.empty()) {
    const std::string first = firstTextProperty(graph);
    s.hierarchyType = ViewSettings::Attributes;
    s.groupedBy = first.empty() ? std::vector<std::string>() : std::vector<std::string>{first};
    message = fileName + " " + why + ": " +
              (first.empty() ? std::string("shown without grouping") : "grouped by '" + first + "' instead");
  }
  return s.writtenInto(state);
}

}  // namespace mrv
