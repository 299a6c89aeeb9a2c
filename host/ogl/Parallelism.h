// How many threads a frame's parallel loops use. Past eight, the loops are
// bound by memory bandwidth and the extra threads mostly wait; on a machine
// shared with other work they also take time from the drawing thread.
#pragma once

#include <omp.h>

#include <algorithm>
#include <cstddef>

namespace mrv {

constexpr int MaxRenderThreads = 8;

// One thread below `threshold` elements of work, where starting threads
// costs more than it saves.
inline int renderThreads(size_t work, size_t threshold) {
  if (work < threshold) return 1;
  return std::max(1, std::min(omp_get_max_threads(), MaxRenderThreads));
}

}  // namespace mrv
