// Reading an importer's input file.
#pragma once

#include <string>

#include "io/ImportError.h"

namespace mrv {

// False with `error` ("FILE: cannot read the file (reason)") when the file
// cannot be read.
bool readInputFile(const std::string& path, std::string& bytes, ImportError& error);

}  // namespace mrv
