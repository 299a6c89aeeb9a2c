/*
 * Works out the process's resource folders and holds its warning stream. A folder comes from its
 * environment variable when that is set and not empty, else from a path relative to the library
 * file that dladdr reports. The bitmap folder is computed once, during static initialisation; the
 * plugin folder anew on each call.
 */
#include "Morvane.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace mrv {

namespace {

namespace fs = std::filesystem;

// Anything defined in this library locates it through dladdr.
const int libraryAnchor = 0;

fs::path coreLibraryFolder() {
  Dl_info info;
  if (dladdr(&libraryAnchor, &info) == 0 || info.dli_fname == nullptr) return fs::path();
  std::error_code error;
  fs::path file = fs::absolute(info.dli_fname, error);
  return error ? fs::path(info.dli_fname).parent_path() : file.parent_path();
}

std::string withSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string environmentFolder(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? withSeparator(value) : std::string();
}

std::string besideCoreLibrary(const fs::path& relative) {
  // With the library in /usr/lib, "../share/morvane/bitmaps" becomes /usr/share/morvane/bitmaps/;
  // this works on the text alone, so the folder need not exist.
  return withSeparator((coreLibraryFolder() / relative).lexically_normal().string());
}

std::string initialBitmapDir() {
  std::string folder = environmentFolder("MORVANE_BITMAP_DIR");
  return folder.empty() ? besideCoreLibrary("../share/morvane/bitmaps") : folder;
}

// Returns the pointer by reference so that setWarningOutput can replace it; the stream is not
// owned and must outlive its use here.
std::ostream*& warningStream() {
  static std::ostream* stream = &std::cerr;
  return stream;
}

}  // namespace

std::string MorvaneBitmapDir = initialBitmapDir();

std::string defaultPluginDir() {
  std::string folder = environmentFolder("MORVANE_PLUGIN_DIR");
  return folder.empty() ? besideCoreLibrary("morvane") : folder;
}

std::ostream& warning() { return *warningStream(); }

void setWarningOutput(std::ostream& stream) { warningStream() = &stream; }

}  // namespace mrv
