#include "RadixSort.h"

#include <array>
#include <utility>

namespace mrv {

namespace {

// With 256 buckets the write position of every bucket stays in the first
// level cache during a scatter; wider digits save passes but miss on every
// write.
constexpr int DigitBits = 8;
constexpr int Passes = (64 + DigitBits - 1) / DigitBits;
constexpr uint32_t DigitCount = 1u << DigitBits;

struct KeyedIndex {
  uint64_t key;
  uint32_t index;
};

uint32_t digitOf(uint64_t key, int pass) { return uint32_t(key >> (pass * DigitBits)) & (DigitCount - 1); }

using Histograms = std::vector<std::array<uint32_t, DigitCount>>;

// The counts of every digit position in one read of the keys.
Histograms countDigits(const std::vector<uint64_t>& keys) {
  Histograms counts(Passes);
  for (auto& c : counts) c.fill(0);
  for (uint64_t key : keys)
    for (int pass = 0; pass < Passes; ++pass) ++counts[pass][digitOf(key, pass)];
  return counts;
}

// A digit that every key shares cannot change the order: its pass is skipped.
bool isShared(const std::array<uint32_t, DigitCount>& counts, size_t n) {
  for (uint32_t c : counts)
    if (c != 0) return c == n;
  return true;
}

void scatter(const std::vector<KeyedIndex>& from, std::vector<KeyedIndex>& to, int pass,
             std::array<uint32_t, DigitCount> counts) {
  uint32_t offset = 0;
  for (uint32_t& c : counts) {
    const uint32_t n = c;
    c = offset;
    offset += n;
  }
  for (const KeyedIndex& k : from) to[counts[digitOf(k.key, pass)]++] = k;
}

}  // namespace

std::vector<uint32_t> stableOrderByKey(const std::vector<uint64_t>& keys) {
  const size_t n = keys.size();
  std::vector<uint32_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = uint32_t(i);
  if (n < 2) return order;
  const Histograms counts = countDigits(keys);
  std::vector<int> passes;
  for (int pass = 0; pass < Passes; ++pass)
    if (!isShared(counts[pass], n)) passes.push_back(pass);
  if (passes.empty()) return order;
  std::vector<KeyedIndex> a(n), b(n);
  for (size_t i = 0; i < n; ++i) a[i] = {keys[i], uint32_t(i)};
  for (int pass : passes) {
    scatter(a, b, pass, counts[pass]);
    std::swap(a, b);
  }
  for (size_t i = 0; i < n; ++i) order[i] = a[i].index;
  return order;
}

}  // namespace mrv
