// What touching fresh memory costs here, in small pages and in transparent
// huge pages, on one thread and on several: the figures behind
// LargeArrayAllocator's choice of small pages. Every region stays mapped to
// the end, so each measurement gets memory the process never had; on a
// virtual machine that is memory the host may still have to provide.
//
//   build/bin/bench_page_touch [MEGABYTES]     (default 512 per measurement)
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

double secondsPerGigabyte(size_t bytes, bool huge, int threads) {
  const auto start = std::chrono::steady_clock::now();
  void* region = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) return -1;
  madvise(region, bytes, huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
  char* bytesOf = static_cast<char*>(region);
  std::vector<std::thread> team;
  for (int t = 0; t < threads; ++t)
    team.emplace_back([=] {
      for (size_t i = bytes / threads * t, end = bytes / threads * (t + 1); i < end; i += 4096) bytesOf[i] = 1;
    });
  for (std::thread& thread : team) thread.join();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count() * double(size_t(1) << 30) / double(bytes);
}

}  // namespace

int main(int argc, char** argv) {
  const size_t bytes = size_t(argc > 1 ? std::atoi(argv[1]) : 512) << 20;
  const int wide = int(std::min(15u, std::max(1u, std::thread::hardware_concurrency())));
  std::printf("pages   threads  seconds per GB\n");
  for (int threads : {1, wide}) {
    std::printf("4 KiB   %7d  %.3f\n", threads, secondsPerGigabyte(bytes, false, threads));
    std::printf("2 MiB   %7d  %.3f\n", threads, secondsPerGigabyte(bytes, true, threads));
  }
}
