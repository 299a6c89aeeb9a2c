#include "RadixSort.h"

#include <omp.h>

#include <array>
#include <utility>

#include "Parallelism.h"

namespace mrv {

namespace {

// With 256 buckets the write position of every bucket stays in the first
// level cache during a scatter; wider digits save passes but miss on every
// write.
constexpr int DigitBits = 8;
constexpr int KeyBytes = 8;
constexpr uint32_t DigitCount = 1u << DigitBits;
// Below this many keys one thread sorts faster than a team starts.
constexpr size_t ParallelThreshold = 32768;

using Counts = std::array<uint32_t, DigitCount>;

// Bit i set when byte i of the keys is not the same in all of them.
uint32_t varyingBytes(const std::vector<uint64_t>& keys, int threads) {
  const uint64_t first = keys.front();
  uint64_t differ = 0;
  const long n = long(keys.size());
#pragma omp parallel for schedule(static) num_threads(threads) reduction(| : differ)
  for (long i = 0; i < n; ++i) differ |= keys[size_t(i)] ^ first;
  uint32_t mask = 0;
  for (int b = 0; b < KeyBytes; ++b)
    if ((differ >> (b * DigitBits)) & (DigitCount - 1)) mask |= 1u << b;
  return mask;
}

// One stable counting pass per shift, each split between the team: a thread
// counts its contiguous block, the blocks' counts give every thread its
// write positions, and the thread scatters its block. Returns the array
// holding the result (`a` or `b`).
template <typename Item, typename Digit>
std::vector<Item>& sortPasses(std::vector<Item>& a, std::vector<Item>& b, const std::vector<int>& shifts,
                              Digit digitOf, int threads) {
  const size_t n = a.size();
  std::vector<Counts> counts(static_cast<size_t>(threads));
#pragma omp parallel num_threads(threads)
  {
    const size_t team = size_t(omp_get_num_threads()), c = size_t(omp_get_thread_num());
    const size_t lo = n * c / team, hi = n * (c + 1) / team;
    Item* from = a.data();
    Item* to = b.data();
    for (int shift : shifts) {
      Counts own{};
      for (size_t i = lo; i < hi; ++i) ++own[digitOf(from[i], shift)];
      counts[c] = own;
#pragma omp barrier
#pragma omp single
      {
        uint32_t next = 0;
        for (uint32_t d = 0; d < DigitCount; ++d)
          for (size_t k = 0; k < team; ++k) {
            const uint32_t count = counts[k][d];
            counts[k][d] = next;
            next += count;
          }
      }
      own = counts[c];
      for (size_t i = lo; i < hi; ++i) to[own[digitOf(from[i], shift)]++] = from[i];
#pragma omp barrier
      std::swap(from, to);
    }
  }
  return shifts.size() % 2 == 0 ? a : b;
}

}  // namespace

const std::vector<uint32_t>& RadixSorter::order(const std::vector<uint64_t>& keys) {
  const size_t n = keys.size();
  const long count = long(n);
  const int threads = renderThreads(n, ParallelThreshold);
  order_.resize(n);
  uint32_t varying = n < 2 ? 0 : varyingBytes(keys, threads);
  if (varying == 0) {
#pragma omp parallel for schedule(static) num_threads(threads)
    for (long i = 0; i < count; ++i) order_[size_t(i)] = uint32_t(i);
    return order_;
  }
  std::vector<int> bytes;
  for (int b = 0; b < KeyBytes; ++b)
    if (varying & (1u << b)) bytes.push_back(b);
  // The varying bytes go four at a time into 32 bits above the index: one
  // 8-byte item per key, half the memory of a key and index pair. With more
  // than four, the lower four are sorted first and the items of the upper
  // ones are made in that order, which the stable passes then keep.
  packed_.resize(n);
  packedSwap_.resize(n);
  for (size_t first = 0; first < bytes.size(); first += 4) {
    const std::vector<int> group(bytes.begin() + long(first), bytes.begin() + long(std::min(bytes.size(), first + 4)));
#pragma omp parallel for schedule(static) num_threads(threads)
    for (long i = 0; i < count; ++i) {
      const uint32_t index = first == 0 ? uint32_t(i) : order_[size_t(i)];
      const uint64_t key = keys[index];
      uint64_t packed = 0;
      for (size_t j = 0; j < group.size(); ++j) packed |= ((key >> (group[j] * DigitBits)) & 0xff) << (8 * j);
      packed_[size_t(i)] = (packed << 32) | uint64_t(index);
    }
    std::vector<int> shifts;
    for (size_t j = 0; j < group.size(); ++j) shifts.push_back(32 + 8 * int(j));
    const std::vector<uint64_t>& sorted = sortPasses(
        packed_, packedSwap_, shifts, [](uint64_t item, int shift) { return uint32_t(item >> shift) & 0xff; },
        threads);
#pragma omp parallel for schedule(static) num_threads(threads)
    for (long i = 0; i < count; ++i) order_[size_t(i)] = uint32_t(sorted[size_t(i)]);
  }
  return order_;
}

std::vector<uint32_t> stableOrderByKey(const std::vector<uint64_t>& keys) {
  RadixSorter sorter;
  return sorter.order(keys);
}

}  // namespace mrv
