/*
 * Reads whole files into memory and takes path names apart. Reading checks the kind of file with
 * stat() before opening it, and `bytes` is assigned only once all has gone well.
 */
#include "io/FileBytes.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace mrv {

bool readFileBytes(const std::string& path, std::string& bytes, std::string& reason) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    reason = "it is a directory";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = std::strerror(errno);
    return false;
  }
  std::ostringstream content;
  // A file whose size is given as 0 yields empty bytes without a read; streaming an empty buffer
  // would set failbit on `content`.
  if (info.st_size > 0) content << in.rdbuf();
  if (in.bad()) {
    reason = "read error";
    return false;
  }
  bytes = content.str();
  return true;
}

bool isDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string fileStem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  // A leading dot belongs to the name: ".profile" stays whole, while "a.tar.gz" gives "a.tar".
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string fileExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder, so "data.v2/nodes" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace mrv
