// The rows of a node table by the ids that name them, for finding the ends of
// edges. Ids that are all small whole numbers written plainly ("0", "17", no
// sign, space or leading zero: the row numbers a table without an id column
// stands for, or what most exports write) index an array; any other ids go
// through a hash map of views into the table's text.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <absl/container/flat_hash_map.h>

namespace mrv {

class CsvNodeIds {
 public:
  static constexpr uint32_t NotFound = 0xFFFFFFFFu;
  // The id text of a row; it may live in the scratch (see CsvCellTable::cell).
  using IdOf = std::function<std::string_view(size_t row, std::string& scratch)>;

  // Rows named by their number from 0.
  void numberRows(size_t rows);
  // Reads every row's id. False at the first row, in row order, whose id
  // is empty or names an earlier row too: `badRow` tells which.
  bool read(size_t rows, const IdOf& idOf, size_t& badRow);
  // The row named `id`, or NotFound. Safe from several threads.
  uint32_t find(std::string_view id) const;

 private:
  bool readPlainNumbers(size_t rows, const IdOf& idOf, size_t& badRow, bool& plain);
  bool readTexts(size_t rows, const IdOf& idOf, size_t& badRow);

  enum class Kind { RowNumbers, Numbers, Texts } kind_ = Kind::RowNumbers;
  size_t rows_ = 0;
  std::vector<uint32_t> rowOfNumber_;  // Numbers: the row of each id, NotFound for none
  absl::flat_hash_map<std::string_view, uint32_t> rowOfText_;
  std::deque<std::string> ownTexts_;  // ids that were unquoted into a scratch
};

// The value of `text` when it is a whole number written plainly below
// 2^32 - 1, else CsvNodeIds::NotFound.
uint32_t plainNumber(std::string_view text);

}  // namespace mrv
