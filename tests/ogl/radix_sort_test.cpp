#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "ogl/RadixSort.h"

namespace mrv {
namespace {

struct Random {
  uint64_t state;
  uint64_t next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state ^ (state >> 29);
  }
};

std::vector<uint32_t> referenceOrder(const std::vector<uint64_t>& keys) {
  std::vector<uint32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
  return order;
}

// Keys of `count` elements whose bits outside `varying` are those of `fixed`;
// `distinct` > 0 limits them to that many values, so that equal keys abound.
std::vector<uint64_t> makeKeys(size_t count, uint64_t varying, uint64_t fixed, uint32_t distinct, uint64_t seed) {
  Random random{seed};
  std::vector<uint64_t> pool;
  for (uint32_t k = 0; k < distinct; ++k) pool.push_back((random.next() & varying) | (fixed & ~varying));
  std::vector<uint64_t> keys(count);
  for (uint64_t& key : keys)
    key = distinct > 0 ? pool[random.next() % distinct] : (random.next() & varying) | (fixed & ~varying);
  return keys;
}

struct Case {
  const char* name;
  size_t count;
  uint64_t varying;
  uint32_t distinct;
};

// Small counts take one thread, large ones a team; four varying bytes or
// fewer are packed beside the index, more keep the whole key.
const Case cases[] = {
    {"empty", 0, ~0ull, 0},
    {"one", 1, ~0ull, 0},
    {"all equal", 50000, 0, 0},
    {"low byte", 1000, 0xffull, 0},
    {"low word, one thread", 3000, 0xffffffffull, 0},
    {"low word, a team", 200000, 0xffffffffull, 0},
    {"high word only", 100000, 0xffffffff00000000ull, 0},
    {"scattered bytes", 100000, 0x00ff00ff00ff00ffull, 0},
    {"five bytes", 100000, 0xffffffffffull, 0},
    {"whole key, one thread", 5000, ~0ull, 0},
    {"whole key, a team", 150000, ~0ull, 0},
    {"few values, packed", 120000, 0xffffffffull, 7},
    {"few values, whole key", 120000, ~0ull, 5},
};

TEST(RadixSort, OrdersLikeAStableComparisonSort) {
  uint64_t seed = 1;
  for (const Case& c : cases) {
    const std::vector<uint64_t> keys = makeKeys(c.count, c.varying, 0x5a5a5a5a5a5a5a5aull, c.distinct, seed++);
    EXPECT_EQ(stableOrderByKey(keys), referenceOrder(keys)) << c.name;
  }
}

TEST(RadixSort, ASorterReusedForOtherSizesAndKeysStaysExact) {
  // Working arrays left longer, or filled by another kind of key, by the
  // sort before must not leak into the next.
  RadixSorter sorter;
  uint64_t seed = 100;
  const Case sequence[] = {cases[10], cases[3], cases[5], cases[11], cases[1], cases[8], cases[4]};
  for (const Case& c : sequence) {
    const std::vector<uint64_t> keys = makeKeys(c.count, c.varying, 0x0123456789abcdefull, c.distinct, seed++);
    EXPECT_EQ(sorter.order(keys), referenceOrder(keys)) << c.name;
  }
}

TEST(RadixSort, OrderableBitsCompareAsTheFloats) {
  const float values[] = {-INFINITY, -1e30f, -2.5f, -1e-30f, -0.0f, 0.0f, 1e-30f, 0.5f, 3.0f, 1e30f, INFINITY};
  for (size_t i = 1; i < sizeof values / sizeof values[0]; ++i)
    EXPECT_LE(orderableBits(values[i - 1]), orderableBits(values[i])) << values[i - 1] << " " << values[i];
  EXPECT_LT(orderableBits(-2.5f), orderableBits(-1e-30f));
  EXPECT_LT(orderableBits(0.5f), orderableBits(3.0f));
}

}  // namespace
}  // namespace mrv
