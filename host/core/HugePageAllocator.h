// An allocator for the large arrays of the graph storage. Blocks of a few
// megabytes and more are aligned to 2 MiB and offered to the kernel for
// transparent huge pages: walking a million-node graph in random order then
// misses the TLB far less often. Smaller blocks come from malloc as usual.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace mrv {

template <typename T>
class HugePageAllocator {
 public:
  using value_type = T;
  static constexpr size_t HugePage = size_t(2) << 20;

  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) {}

  T* allocate(size_t count) {
    const size_t bytes = count * sizeof(T);
    void* block = nullptr;
    if (bytes >= 2 * HugePage) {
      block = std::aligned_alloc(HugePage, (bytes + HugePage - 1) / HugePage * HugePage);
      if (block != nullptr) madvise(block, bytes, MADV_HUGEPAGE);
    } else {
      block = std::malloc(bytes);
    }
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t) { std::free(block); }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const { return true; }
  template <typename U>
  bool operator!=(const HugePageAllocator<U>&) const { return false; }
};

}  // namespace mrv
