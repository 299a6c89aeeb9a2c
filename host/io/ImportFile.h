// Reading an importer's input file.
#pragma once

#include <string>

#include "io/ImportError.h"

namespace mrv {

// Reads the file, inflating it when it is gzip-compressed (known by its
// first bytes, whatever its name). False with `error` ("FILE: cannot read
// the file (reason)", "FILE: cannot read the gzip-compressed file (reason)")
// when it cannot be read.
bool readInputFile(const std::string& path, std::string& bytes, ImportError& error);

}  // namespace mrv
