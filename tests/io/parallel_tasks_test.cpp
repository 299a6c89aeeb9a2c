// Tasks of an import run on threads of their own: a task that throws (a
// table too large for the memory left, say) must reach the caller as the
// exception it threw, not end the program from a worker thread.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>

#include "io/ParallelTasks.h"

namespace mrv {
namespace {

TEST(ParallelTasks, ATaskThatThrowsReachesTheCallerAndStopsTheOthers) {
  for (unsigned int threads : {1u, 4u}) {
    std::atomic<size_t> ran{0};
    EXPECT_THROW(runTasks(
                     10000,
                     [&](size_t i) {
                       ++ran;
                       if (i == 3) throw std::bad_alloc();
                     },
                     threads),
                 std::bad_alloc)
        << threads << " threads";
    EXPECT_LT(ran.load(), 10000u) << "the tasks after the failure went on, " << threads << " threads";
  }
}

TEST(ParallelTasks, EveryTaskRunsOnceWhenNoneThrows) {
  std::vector<std::atomic<int>> runs(5000);
  runOverRanges(runs.size(), 7, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) ++runs[i];
  });
  for (size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << i;
  EXPECT_THROW(runOverRanges(100, 1,
                             [](size_t begin, size_t) {
                               if (begin >= 50) throw std::runtime_error("range");
                             }),
               std::runtime_error);
}

}  // namespace
}  // namespace mrv
