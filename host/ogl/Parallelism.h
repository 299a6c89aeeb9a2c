// How many threads a frame's parallel loops use. Past eight, the loops are
// bound by memory bandwidth and the extra threads mostly wait; on a machine
// shared with other work they also take time from the drawing thread.
#pragma once

#include <omp.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "../core/ParallelErrors.h"

namespace mrv {

constexpr int MaxRenderThreads = 8;

// One thread below `threshold` elements of work, where starting threads
// costs more than it saves.
inline int renderThreads(size_t work, size_t threshold) {
  if (work < threshold) return 1;
  return std::max(1, std::min(omp_get_max_threads(), MaxRenderThreads));
}

// One flag per element, test(i) for each i below `count`, on the frame's
// threads past `threshold` elements; an exception a test throws is thrown
// again once the team is done.
template <typename Test>
std::vector<char> flagsOf(size_t count, size_t threshold, const Test& test) {
  std::vector<char> flags(count, 0);
  const int64_t n = int64_t(count);
  ParallelErrors errors;
#pragma omp parallel for schedule(dynamic, 2048) num_threads(renderThreads(count, threshold))
  for (int64_t i = 0; i < n; ++i) errors.guard([&] { flags[size_t(i)] = test(size_t(i)) ? 1 : 0; });
  errors.rethrow();
  return flags;
}

}  // namespace mrv
