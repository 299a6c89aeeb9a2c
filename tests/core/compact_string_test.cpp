// Texts kept in eight bytes: what goes in comes back, on both sides of the
// seven bytes that fit inline, through copies, moves and the property
// containers that store them.
#include "core/CompactString.h"

#include <gtest/gtest.h>

#include "core/MutableContainer.h"

namespace mrv {
namespace {

const std::string Texts[] = {"",         "a",        "seven b",  "eight by", std::string("nul\0in", 6),
                             "ünïcödé",  std::string(300, 'x'), "sixteen bytes.."};

TEST(CompactString, GivesBackWhatItWasGiven) {
  for (const std::string& text : Texts) {
    const CompactString compact(text);
    EXPECT_EQ(std::string(compact), text);
    EXPECT_EQ(compact.view().size(), text.size());
    EXPECT_EQ(compact.empty(), text.empty());
  }
}

TEST(CompactString, CopiesAndMovesKeepTheirOwnText) {
  for (const std::string& text : Texts) {
    CompactString original(text);
    CompactString copy(original);
    CompactString assigned("other text, long enough for a block");
    assigned = copy;
    original = CompactString("changed");  // the copies must not share its text
    EXPECT_EQ(std::string(copy), text);
    EXPECT_EQ(std::string(assigned), text);
    CompactString moved(std::move(copy));
    EXPECT_EQ(std::string(moved), text);
    EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from text is empty
    moved = moved;              // NOLINT: self-assignment keeps the text
    EXPECT_EQ(std::string(moved), text);
  }
}

TEST(CompactString, ComparesByText) {
  EXPECT_EQ(CompactString("abc"), CompactString(std::string("abc")));
  EXPECT_NE(CompactString("abc"), CompactString("abd"));
  EXPECT_NE(CompactString(std::string(20, 'a')), CompactString(std::string(21, 'a')));
  EXPECT_NE(CompactString(std::string("a\0", 2)), CompactString("a"));
}

// Sparse while few are set, dense once many are, then sparse again when a
// far id is set: every text survives each switch.
TEST(CompactString, TextsSurviveTheContainersSwitches) {
  MutableContainer<std::string> values(std::string("none"));
  for (uint32_t id = 0; id < 100; ++id) values.set(id, Texts[id % std::size(Texts)]);
  values.set(4000000, "far away and long enough");
  for (uint32_t id = 0; id < 100; ++id) EXPECT_EQ(values.get(id), Texts[id % std::size(Texts)]) << id;
  EXPECT_EQ(values.get(4000000), "far away and long enough");
  EXPECT_EQ(values.get(100), "none");
  MutableContainer<std::string> copy = values;
  values.setAll("reset");
  EXPECT_EQ(copy.get(7), Texts[7]);
  EXPECT_EQ(copy.getDefault(), "none");
}

}  // namespace
}  // namespace mrv
