// A regular file's bytes mapped into memory read-only, for readers that take
// a large file in one view without copying it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mrv {

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  // False when `path` is not a regular file that can be mapped (the caller
  // then reads it the ordinary way, which names the reason).
  bool open(const std::string& path);
  std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace mrv
