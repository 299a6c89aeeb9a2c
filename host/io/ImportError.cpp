/*
 * Builds one line from the known parts of an error; a column is shown only when the line is known
 * too.
 */
#include "io/ImportError.h"

namespace mrv {

std::string ImportError::toString() const {
  std::string place = file;
  if (line > 0 && !file.empty()) {
    place += ':' + std::to_string(line);
    if (column > 0) place += ':' + std::to_string(column);
  } else if (line > 0) {
    place = "line " + std::to_string(line);
    if (column > 0) place += ", column " + std::to_string(column);
  }
  return place.empty() ? message : place + ": " + message;
}

}  // namespace mrv
