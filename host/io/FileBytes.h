// Whole-file reads and all-or-nothing writes.
#pragma once

#include <string>

namespace mrv {

// Reads the whole file. False with `reason` ("No such file or directory")
// when it is missing, not a regular file or unreadable.
bool readFileBytes(const std::string& path, std::string& bytes, std::string& reason);

// Writes `bytes` to a temporary file in the target's folder and renames it
// over `path`, so `path` holds either its old content or all of `bytes`, and
// a failed write leaves no file behind.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// "nodes" for "data/nodes.csv": the file name without folder and extension.
std::string fileStem(const std::string& path);
// Lower-case extension without the dot ("graphml"), or "".
std::string fileExtension(const std::string& path);

}  // namespace mrv
