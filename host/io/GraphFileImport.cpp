/*
 * Turns the bytes of a graph file into a Graph by handing them to the reader that fits their
 * format. importGraphFile loads a path and passes the bytes on to importGraphFileFromBytes, which
 * settles the format and calls one importer. Null means failure, and the caller's ImportError then
 * holds the reason.
 */
#include "io/GraphFileImport.h"

#include "io/CsvImport.h"
#include "io/DotImport.h"
#include "io/FileBytes.h"
#include "io/GexfImport.h"
#include "io/GmlImport.h"
#include "io/GraphFormat.h"
#include "io/GraphMLImport.h"
#include "io/ImportFile.h"
#include "io/NodeLinkJsonImport.h"

namespace mrv {

namespace {

Graph* unknownFormat(const std::string& fileName, ImportError& error) {
  // Assigning a fresh ImportError first clears whatever an earlier import left in the caller's
  // object.
  error = ImportError();
  error.file = fileName;
  error.message =
      "not a graph file this program reads: expected GraphML (<graphml>), GEXF (<gexf>), DOT "
      "(graph or digraph {...}), GML (graph [...]), node-link JSON ({\"nodes\": [...]}) or a CSV node table "
      "(.csv), each also gzip-compressed";
  return nullptr;
}

}  // namespace

Graph* importGraphFileFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error) {
  GraphFormat format = graphFormatOfContent(bytes);
  // The name only breaks a tie: DOT text in a file called a.json still goes to the DOT reader. A
  // CSV table is reached only through this line, since content detection does not return Csv.
  if (format == GraphFormat::Unknown) format = graphFormatOfName(fileName);
  switch (format) {
    case GraphFormat::GraphML:
      return importGraphMLFromBytes(bytes, fileName, error);
    case GraphFormat::Gexf:
      return importGexfFromBytes(bytes, fileName, error);
    case GraphFormat::Dot:
      return importDotFromBytes(bytes, fileName, error);
    case GraphFormat::Gml:
      return importGmlFromBytes(bytes, fileName, error);
    case GraphFormat::NodeLinkJson:
      return importNodeLinkJsonFromBytes(bytes, fileName, error);
    case GraphFormat::Csv:
      return importCsvFromBytes(bytes, fileName, nullptr, "", error);
    default:
      return unknownFormat(fileName, error);
  }
}

Graph* importGraphFile(const std::string& path, ImportError& error) {
  if (isDirectory(path)) {
    error = ImportError();
    error.file = path;
    error.message = "it is a directory, not a graph file";
    return nullptr;
  }
  std::string bytes;
  if (!readInputFile(path, bytes, error)) return nullptr;
  // The path doubles as the file name, so its extension is there to fall back on.
  return importGraphFileFromBytes(bytes, path, error);
}

bool isCsvFileName(const std::string& path) { return graphFormatOfName(path) == GraphFormat::Csv; }

}  // namespace mrv
