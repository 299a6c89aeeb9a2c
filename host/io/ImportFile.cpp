/*
 * Loads a file and inflates it if its bytes start as gzip; the error is reset first, so after
 * success it holds just the path.
 */
#include "io/ImportFile.h"

#include "io/FileBytes.h"
#include "io/GzipInput.h"

namespace mrv {

bool readInputFile(const std::string& path, std::string& bytes, ImportError& error) {
  std::string reason;
  error = ImportError();
  error.file = path;
  if (!readFileBytes(path, bytes, reason)) {
    error.message = "cannot read the file (" + reason + ")";
    return false;
  }
  if (!isGzip(bytes)) return true;
  std::string text;
  if (!gunzip(bytes, text, reason)) {
    error.message = "cannot read the gzip-compressed file (" + reason + ")";
    return false;
  }
  bytes.swap(text);
  return true;
}

}  // namespace mrv
