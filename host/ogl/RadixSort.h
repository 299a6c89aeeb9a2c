// Stable ordering of many elements by a 64-bit key, in linear time: a
// least-significant-digit radix sort on 8-bit digits that skips the digits
// every key shares (a 2D drawing has one z for all nodes), each pass split
// between threads.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace mrv {

// Keeps its working arrays from one sort to the next, so that sorting the
// nodes of every frame does not allocate (and fault in) fresh memory.
class RadixSorter {
 public:
  // Indices 0..keys.size()-1 by increasing key; equal keys keep index
  // order. Valid until the next call.
  const std::vector<uint32_t>& order(const std::vector<uint64_t>& keys);

 private:
  std::vector<uint64_t> packed_, packedSwap_;  // varying key bits above the index
  std::vector<uint32_t> order_;
};

// Indices 0..keys.size()-1 by increasing key; equal keys keep index order.
std::vector<uint32_t> stableOrderByKey(const std::vector<uint64_t>& keys);

// Bits of a float that compare as unsigned integers the way the floats
// compare (negative values below positive ones).
inline uint32_t orderableBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

}  // namespace mrv
