/*
 * Maps a regular, non-empty file read-only into memory and unmaps it on destruction; the members
 * change only once the mapping has succeeded.
 */
#include "io/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mrv {

MappedFile::~MappedFile() {
  if (data_ != nullptr) munmap(data_, size_);
}

bool MappedFile::open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool mapped = false;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    // The mapping outlives the descriptor, which is closed below whether or not the file could be
    // mapped.
    void* data = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) {
      data_ = data;
      size_ = static_cast<size_t>(info.st_size);
      // Read on many threads at once: have the kernel bring it all in.
      madvise(data_, size_, MADV_WILLNEED);
      mapped = true;
    }
  }
  ::close(fd);
  return mapped;
}

}  // namespace mrv
