#include "io/ImportFile.h"

#include "io/FileBytes.h"

namespace mrv {

bool readInputFile(const std::string& path, std::string& bytes, ImportError& error) {
  std::string reason;
  if (readFileBytes(path, bytes, reason)) return true;
  error = ImportError();
  error.file = path;
  error.message = "cannot read the file (" + reason + ")";
  return false;
}

}  // namespace mrv
