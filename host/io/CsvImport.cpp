#include "io/CsvImport.h"

#include "io/CsvColumns.h"
#include "io/CsvGraphBuilder.h"
#include "io/CsvTable.h"
#include "io/GzipInput.h"
#include "io/ImportFile.h"
#include "io/MappedFile.h"

namespace mrv {

namespace {

// A table's bytes: mapped from its file, or read the ordinary way when the
// file cannot be mapped (which names the reason when it cannot be read) or
// is gzip-compressed (which inflates it).
struct TableBytes {
  MappedFile mapping;
  std::string copy;
  std::string_view bytes;

  bool load(const std::string& path, ImportError& error) {
    if (mapping.open(path) && !isGzip(std::string(mapping.bytes().substr(0, 2)))) {
      bytes = mapping.bytes();
      return true;
    }
    if (!readInputFile(path, copy, error)) return false;
    bytes = copy;
    return true;
  }
};

bool readPlain(std::string_view bytes, const std::string& name, CsvTable& table, ImportError& error) {
  if (readCsvTable(bytes, table, error)) return true;
  error.file = name;
  return false;
}

// The fast reader declines what is not clean CSV; libcsv's reader then
// finds the same error the import has always named.
Graph* importPlain(std::string_view nodes, const std::string& nodesName, const std::string_view* edges,
                   const std::string& edgesName, ImportError& error) {
  CsvTable nodeTable, edgeTable;
  if (!readPlain(nodes, nodesName, nodeTable, error)) return nullptr;
  if (edges && !readPlain(*edges, edgesName, edgeTable, error)) return nullptr;
  return buildCsvGraph(nodeTable, nodesName, edges ? &edgeTable : nullptr, edgesName, error);
}

}  // namespace

Graph* importCsvFromText(std::string_view nodes, const std::string& nodesName, const std::string_view* edges,
                         const std::string& edgesName, ImportError& error) {
  error = ImportError();
  CsvColumns nodeColumns, edgeColumns;
  if (!nodeColumns.read(nodes) || (edges && !edgeColumns.read(*edges)))
    return importPlain(nodes, nodesName, edges, edgesName, error);
  return buildCsvGraph(nodeColumns, nodesName, edges ? &edgeColumns : nullptr, edgesName, error);
}

Graph* importCsvFromBytes(const std::string& nodes, const std::string& nodesName, const std::string* edges,
                          const std::string& edgesName, ImportError& error) {
  const std::string_view edgeText = edges ? std::string_view(*edges) : std::string_view();
  return importCsvFromText(nodes, nodesName, edges ? &edgeText : nullptr, edgesName, error);
}

Graph* importCsv(const std::string& nodesPath, const std::string& edgesPath, ImportError& error) {
  error = ImportError();
  TableBytes nodes, edges;
  if (!nodes.load(nodesPath, error)) return nullptr;
  if (!edgesPath.empty() && !edges.load(edgesPath, error)) return nullptr;
  return importCsvFromText(nodes.bytes, nodesPath, edgesPath.empty() ? nullptr : &edges.bytes, edgesPath, error);
}

}  // namespace mrv
