// Maps from element ids to values: reads of unset entries, dense and sparse
// storage behind the same answers, setAll.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "core/MutableContainer.h"
#include "core/Node.h"

namespace mrv {
namespace {

struct FillCase {
  const char* name;
  std::vector<uint32_t> ids;  // set in this order, each to id * 2 + 1
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class MutableContainerFill : public ::testing::TestWithParam<FillCase> {};

// Whatever storage the pattern leads to, every id reads what was set or the default.
TEST_P(MutableContainerFill, ReadsWhatWasSetAndTheDefaultElsewhere) {
  MutableContainer<double> map(-1.0);
  std::map<uint32_t, double> expected;
  for (uint32_t id : GetParam().ids) {
    map.set(id, id * 2.0 + 1);
    expected[id] = id * 2.0 + 1;
  }
  for (auto [id, value] : expected) EXPECT_EQ(map.get(id), value) << id;
  for (uint32_t probe : {0u, 1u, 2u, 17u, 999u, 1000u, 50000u, 4000000001u, 0xFFFFFFFEu})
    if (expected.count(probe) == 0) {
      EXPECT_EQ(map.get(probe), -1.0) << probe;
    }
}

std::vector<uint32_t> range(uint32_t from, uint32_t to) {
  std::vector<uint32_t> ids;
  for (uint32_t i = from; i < to; ++i) ids.push_back(i);
  return ids;
}

std::vector<uint32_t> concat(std::vector<uint32_t> a, const std::vector<uint32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, MutableContainerFill,
    ::testing::Values(FillCase{"Sequential", range(0, 1000)}, FillCase{"Few", {3, 10, 5}},
                      FillCase{"FarApart", {3, 1000000, 4000000000u}},
                      // Dense first, then one id near 2^32: must not allocate up to it.
                      FillCase{"DenseThenFar", concat(range(0, 200), {4000000000u})},
                      FillCase{"FarThenDense", concat({4000000000u}, range(0, 200))},
                      FillCase{"Descending", {500, 400, 300, 200, 100, 99, 98, 97, 96, 95, 94, 93, 92, 91, 90, 89,
                                              88, 87, 86, 85, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MutableContainer, SetAllForgetsEveryValue) {
  MutableContainer<int> map(0);
  for (uint32_t i = 0; i < 100; ++i) map.set(i, 7);
  map.set(100000, 9);
  map.setAll(3);
  EXPECT_EQ(map.get(5), 3);
  EXPECT_EQ(map.get(100000), 3);
  EXPECT_EQ(map.getDefault(), 3);
  map.set(5, 4);
  EXPECT_EQ(map.get(5), 4);
  EXPECT_EQ(map.get(6), 3);
}

TEST(MutableContainer, ResetReadsTheDefaultAgainInBothStorages) {
  MutableContainer<std::string> sparse(std::string("none"));
  sparse.set(7, "seven");
  sparse.reset(7);
  EXPECT_EQ(sparse.get(7), "none");
  MutableContainer<std::string> dense(std::string("none"));
  for (uint32_t i = 0; i < 100; ++i) dense.set(i, "x");
  dense.reset(50);
  EXPECT_EQ(dense.get(50), "none");
  EXPECT_EQ(dense.get(51), "x");
}

TEST(MutableContainer, ReserveDenseKeepsTheDefault) {
  MutableContainer<int> map(8);
  map.set(2, 1);
  map.reserveDense(1000);
  EXPECT_EQ(map.get(2), 1);
  EXPECT_EQ(map.get(999), 8);
  map.set(999, 2);
  EXPECT_EQ(map.get(999), 2);
}

TEST(MutableContainer, BooleansAreStoredAndReadAsBooleans) {
  MutableContainer<bool> flags(false);
  for (uint32_t i = 0; i < 64; i += 2) flags.set(i, true);
  for (uint32_t i = 0; i < 64; ++i) EXPECT_EQ(flags.get(i), i % 2 == 0) << i;
  flags.setAll(true);
  EXPECT_TRUE(flags.get(1));
  EXPECT_TRUE(flags.getDefault());
}

TEST(MutableContainer, NodeMapsStartInvalidAfterSetAll) {
  MutableContainer<node> map;
  map.setAll(node());
  map.set(4, node(9));
  EXPECT_EQ(map.get(4), node(9));
  EXPECT_FALSE(map.get(5).isValid());
  ElementMap<node, edge> typed;
  typed.setAll(edge());
  typed.set(node(3), edge(1));
  EXPECT_EQ(typed.get(node(3)), edge(1));
  EXPECT_FALSE(typed.get(node(2)).isValid());
}

TEST(ElementSet, KeepsPositionsThroughSwapRemoval) {
  ElementSet<node> set;
  for (uint32_t i = 0; i < 50; ++i) EXPECT_TRUE(set.add(node(i * 3)));
  EXPECT_FALSE(set.add(node(3)));
  EXPECT_TRUE(set.remove(node(0)));
  EXPECT_FALSE(set.remove(node(0)));
  EXPECT_EQ(set.size(), 49u);
  for (uint32_t p = 0; p < set.size(); ++p) EXPECT_EQ(set.position(set.list()[p]), p);
  EXPECT_FALSE(set.contains(node(0)));
  EXPECT_TRUE(set.contains(node(147)));
  EXPECT_FALSE(set.contains(node(4000000000u)));
  set.clear();
  EXPECT_FALSE(set.contains(node(3)));
  EXPECT_EQ(set.size(), 0u);
}

}  // namespace
}  // namespace mrv
