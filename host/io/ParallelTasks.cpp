#include "io/ParallelTasks.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "core/ParallelErrors.h"

namespace mrv {

unsigned int importThreads() {
  // Asked once: the C library reads the count from a system file each time,
  // and a table of 100,000 columns asks for every column.
  static const unsigned int threads = [] {
    const unsigned int hardware = std::thread::hardware_concurrency();
    return std::max(1u, std::min(hardware == 0 ? 1u : hardware, 16u));
  }();
  return threads;
}

void runTasks(size_t count, const std::function<void(size_t)>& task, unsigned int threads) {
  if (threads == 0) threads = importThreads();
  if (count <= 1) {
    if (count == 1) task(0);
    return;
  }
  const size_t helpers = std::min<size_t>(threads, count) - 1;
  if (helpers == 0) {
    for (size_t i = 0; i < count; ++i) task(i);
    return;
  }
  std::atomic<size_t> next{0};
  ParallelErrors errors;
  auto work = [&] {
    errors.guard([&] {
      for (size_t i = next++; i < count && !errors.failed(); i = next++) task(i);
    });
  };
  std::vector<std::thread> team;
  team.reserve(helpers);
  for (size_t t = 0; t < helpers; ++t) team.emplace_back(work);
  work();
  for (std::thread& thread : team) thread.join();
  errors.rethrow();
}

void runOverRanges(size_t count, size_t grain, const std::function<void(size_t, size_t)>& range) {
  if (count == 0) return;
  grain = std::max<size_t>(grain, 1);
  // A few ranges per thread even out threads slowed by others' work.
  const size_t parts = std::max<size_t>(1, std::min(count / grain, size_t(importThreads()) * 4));
  const size_t step = (count + parts - 1) / parts;
  runTasks(parts, [&](size_t part) {
    const size_t begin = part * step;
    if (begin < count) range(begin, std::min(count, begin + step));
  });
}

}  // namespace mrv
