// An exception must not leave an OpenMP region (the runtime would end the
// program): the frame's parallel loops keep it and rethrow it on the
// drawing thread once the team is done.
#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>
#include <new>

#include "core/ParallelErrors.h"

namespace mrv {
namespace {

TEST(ParallelErrors, AThrowInsideARegionIsRethrownAfterItOnTheCallingThread) {
  ParallelErrors errors;
  std::atomic<int> done{0};
#pragma omp parallel for num_threads(4)
  for (int i = 0; i < 1000; ++i) {
    errors.guard([&] {
      if (i % 250 == 7) throw std::bad_alloc();
      ++done;
    });
  }
  EXPECT_TRUE(errors.failed());
  EXPECT_EQ(done.load(), 996);
  EXPECT_THROW(errors.rethrow(), std::bad_alloc);
}

TEST(ParallelErrors, NothingIsThrownWhenNoBodyFails) {
  ParallelErrors errors;
#pragma omp parallel num_threads(4)
  errors.guard([] {});
  EXPECT_FALSE(errors.failed());
  EXPECT_NO_THROW(errors.rethrow());
}

}  // namespace
}  // namespace mrv
