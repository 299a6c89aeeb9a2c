/*
 * Reads a graph by handing the path to the CSV importer or the general one, chosen by file name.
 * An empty path stands for the sample graph.
 */
#include "GraphLoading.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>

#include "core/Graph.h"
#include "io/CsvImport.h"
#include "io/GraphFileImport.h"
#include "io/ImportError.h"

namespace mrv {

std::string sampleGraphPath() {
  // The environment variable wins; otherwise the folder is found relative to the executable, not
  // to the working directory.
  const char* fromEnvironment = std::getenv("MORVANE_EXAMPLES_DIR");
  QDir folder(fromEnvironment != nullptr ? QString::fromLocal8Bit(fromEnvironment)
                                         : QCoreApplication::applicationDirPath() + "/../share/morvane/examples");
  return QDir::cleanPath(folder.filePath("sources.graphml")).toStdString();
}

Graph* loadGraph(const std::string& graphPath, const std::string& edgesPath, std::string& error) {
  const std::string path = graphPath.empty() ? sampleGraphPath() : graphPath;
  ImportError importError;
  Graph* graph = nullptr;
  const bool csv = isCsvFileName(path);
  // Refused before anything is read. This also catches an edge table given without a graph, as the
  // sample is a GraphML file.
  if (!edgesPath.empty() && !csv) {
    error = edgesPath + ": --edges goes with a CSV node table, not with " + path;
    return nullptr;
  }
  graph = csv ? importCsv(path, edgesPath, importError) : importGraphFile(path, importError);
  if (graph == nullptr) error = importError.toString();
  return graph;
}

}  // namespace mrv
