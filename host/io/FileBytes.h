// Whole-file reads (writes go through OutputFile.h).
#pragma once

#include <string>

namespace mrv {

// Reads the whole file. False with `reason` ("No such file or directory",
// "it is a directory") when it is missing, not a regular file or unreadable.
// Anything but a regular file is refused before it is opened, so that a
// FIFO cannot make the read wait for ever.
bool readFileBytes(const std::string& path, std::string& bytes, std::string& reason);

// Whether `path` names a directory (its links followed).
bool isDirectory(const std::string& path);

// "nodes" for "data/nodes.csv": the file name without folder and extension.
std::string fileStem(const std::string& path);
// Lower-case extension without the dot ("graphml"), or "".
std::string fileExtension(const std::string& path);

}  // namespace mrv
