// The search index answers what a plain scan of every text answers, for
// columns of repeated values and of distinct ones, in any case, after edits.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TextIndex.h"

namespace mrv {
namespace {

std::string lower(const std::string& s) {
  std::string l = s;
  for (char& c : l) c = char(std::tolower(static_cast<unsigned char>(c)));
  return l;
}

// Hits of the plain scan.
std::vector<char> scan(const std::vector<std::vector<std::string>>& columns, const std::string& needle) {
  std::vector<char> hits(columns.empty() ? 0 : columns[0].size(), 0);
  for (const auto& column : columns)
    for (size_t r = 0; r < column.size(); ++r)
      if (!needle.empty() && lower(column[r]).find(lower(needle)) != std::string::npos) hits[r] = 1;
  return hits;
}

std::vector<char> indexed(TextIndex& index, const std::string& needle, const std::vector<size_t>& columns = {}) {
  std::vector<char> hits(index.rows(), 0);
  index.find(needle, hits, columns);
  return hits;
}

// 9000 rows: a column of 40 repeated values, and a column of texts nearly
// all distinct (past the point where the index stops folding repeats).
std::vector<std::vector<std::string>> generated() {
  std::mt19937 random(3);
  std::vector<std::vector<std::string>> columns(2);
  for (int r = 0; r < 9000; ++r) {
    columns[0].push_back("Group " + std::to_string(random() % 40));
    columns[1].push_back("Item-" + std::to_string(random() % 100000) + (r % 7 == 0 ? "XyZ" : ""));
  }
  return columns;
}

TEST(TextIndex, AgreesWithAPlainScanForManyNeedles) {
  const auto columns = generated();
  TextIndex index(9000);
  for (const auto& column : columns) index.addColumn([&column](uint32_t r) { return column[r]; });
  for (const std::string needle : {"group 1", "GROUP 39", "item-12", "xyz", "-", "3", "p 7", "nothing", "m-9XY"})
    EXPECT_EQ(indexed(index, needle), scan(columns, needle)) << needle;
}

TEST(TextIndex, SearchesOnlyTheColumnsAskedFor) {
  const auto columns = generated();
  TextIndex index(9000);
  for (const auto& column : columns) index.addColumn([&column](uint32_t r) { return column[r]; });
  EXPECT_EQ(indexed(index, "xyz", {0}), std::vector<char>(9000, 0));
  EXPECT_EQ(indexed(index, "xyz", {1}), scan({columns[1]}, "xyz"));
}

TEST(TextIndex, AnEditIsFoundAndTheOldTextIsNot) {
  std::vector<std::string> column{"red", "red", "blue"};
  TextIndex index(3);
  index.addColumn([&column](uint32_t r) { return column[r]; });
  EXPECT_EQ(indexed(index, "red"), (std::vector<char>{1, 1, 0}));
  index.setText(0, 1, "Green");
  EXPECT_EQ(indexed(index, "red"), (std::vector<char>{1, 0, 0}));
  EXPECT_EQ(indexed(index, "gree"), (std::vector<char>{0, 1, 0}));

  // A column not read yet reads the texts as they are when it is.
  std::vector<std::string> late{"a", "b"};
  TextIndex fresh(2);
  fresh.addColumn([&late](uint32_t r) { return late[r]; });
  late[1] = "abc";
  fresh.setText(0, 1, "abc");
  EXPECT_EQ(indexed(fresh, "bc"), (std::vector<char>{0, 1}));
}

TEST(TextIndex, CaseIsIgnoredBeyondAscii) {
  std::vector<std::string> column{"Ärger", "ÉCOLE", "plain"};
  TextIndex index(3);
  index.addColumn([&column](uint32_t r) { return column[r]; });
  EXPECT_EQ(indexed(index, "ärg"), (std::vector<char>{1, 0, 0}));
  EXPECT_EQ(indexed(index, "École"), (std::vector<char>{0, 1, 0}));
}

TEST(TextIndex, AnEmptyNeedleOrAMatchAcrossTwoRowsFindsNothing) {
  std::vector<std::string> column{"ab", "cd"};
  TextIndex index(2);
  index.addColumn([&column](uint32_t r) { return column[r]; });
  EXPECT_EQ(indexed(index, ""), (std::vector<char>{0, 0}));
  EXPECT_EQ(indexed(index, "bc"), (std::vector<char>{0, 0}));
}

}  // namespace
}  // namespace mrv
