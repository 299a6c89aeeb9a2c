// The allocator of the large arrays: the graph storage, the value arrays of
// properties, the layouts' workspaces. One place decides how their pages come.
//
// Small pages, from malloc. Huge pages would spare TLB misses in random walks
// over such arrays, but on the virtual machines we run on, memory fresh from
// the host costs far more in huge pages: touching a gigabyte takes 1.7 s in
// 2 MiB pages against 0.43 s in 4 KiB ones (0.11 s on 15 threads), and most
// of a job's memory is fresh. bench/README.md has the figures.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace mrv {

template <typename T>
class LargeArrayAllocator {
 public:
  using value_type = T;

  LargeArrayAllocator() = default;
  template <typename U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) {}

  T* allocate(size_t count) {
    void* block = std::malloc(count * sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t) { std::free(block); }

  template <typename U>
  bool operator==(const LargeArrayAllocator<U>&) const { return true; }
  template <typename U>
  bool operator!=(const LargeArrayAllocator<U>&) const { return false; }
};

}  // namespace mrv
