#include "io/GraphFileImport.h"

#include "io/CsvImport.h"
#include "io/FileBytes.h"
#include "io/GraphMLImport.h"
#include "io/NodeLinkJsonImport.h"

namespace mrv {

Graph* importGraphFile(const std::string& path, ImportError& error) {
  if (isDirectory(path)) {
    error = ImportError();
    error.file = path;
    error.message = "it is a directory, not a graph file";
    return nullptr;
  }
  const std::string extension = fileExtension(path);
  if (extension == "graphml" || extension == "xml") return importGraphML(path, error);
  if (extension == "csv") return importCsv(path, "", error);
  if (extension == "json") return importNodeLinkJson(path, error);
  error = ImportError();
  error.file = path;
  error.message = "unknown graph file type '." + extension + "' (known: .graphml, .xml, .csv, .json)";
  return nullptr;
}

}  // namespace mrv
