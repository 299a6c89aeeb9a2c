/*
 * Maps the id texts of a node table to row numbers, in one of three shapes recorded in kind_. read
 * first tries the ids as plain numbers, in parallel, and falls back to a hash map built row by row
 * when that does not fit; numberRows reads no ids at all. find answers by the shape, so one of the
 * two has to run before it.
 */
#include "io/CsvNodeIds.h"

#include <algorithm>
#include <atomic>

#include "io/ParallelTasks.h"

namespace mrv {

namespace {

constexpr size_t RowsPerRange = 1 << 16;

// An array of ids up to a few times the rows costs less than a hash map.
size_t numberBound(size_t rows) { return 4 * rows + 1024; }

// A failed exchange reloads seen, so the loop ends once another thread has stored something as
// low. Ranges may meet empty ids in any order; the lowest row wins.
void lowerTo(std::atomic<size_t>& value, size_t candidate) {
  size_t seen = value.load();
  while (candidate < seen && !value.compare_exchange_weak(seen, candidate)) {
  }
}

}  // namespace

uint32_t plainNumber(std::string_view text) {
  // A leading zero is refused so that each number has one spelling: "07" and "7" stay different
  // ids. Ten digits cannot overflow the 64-bit sum.
  if (text.empty() || text.size() > 10 || (text[0] == '0' && text.size() > 1)) return CsvNodeIds::NotFound;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return CsvNodeIds::NotFound;
    value = value * 10 + uint64_t(c - '0');
  }
  return value >= CsvNodeIds::NotFound ? CsvNodeIds::NotFound : static_cast<uint32_t>(value);
}

void CsvNodeIds::numberRows(size_t rows) {
  *this = CsvNodeIds();
  kind_ = Kind::RowNumbers;
  rows_ = rows;
}

bool CsvNodeIds::read(size_t rows, const IdOf& idOf, size_t& badRow) {
  *this = CsvNodeIds();
  rows_ = rows;
  bool plain = true;
  const bool read = readPlainNumbers(rows, idOf, badRow, plain);
  // A failure among plain ids is final: badRow is set, and equal numbers mean equal texts, so the
  // hash map would stop at the same row.
  if (plain) return read;
  return readTexts(rows, idOf, badRow);
}

// Plain when every id up to the first empty one is a plain number below the
// bound; the ids are then read in parallel and put in place in row order.
bool CsvNodeIds::readPlainNumbers(size_t rows, const IdOf& idOf, size_t& badRow, bool& plain) {
  std::vector<uint32_t> numbers(rows);
  std::atomic<size_t> firstEmpty{rows};
  std::atomic<bool> allPlain{true};
  const size_t bound = numberBound(rows);
  runOverRanges(rows, RowsPerRange, [&](size_t begin, size_t end) {
    std::string scratch;
    for (size_t r = begin; r < end && allPlain; ++r) {
      const std::string_view id = idOf(r, scratch);
      if (id.empty()) {
        lowerTo(firstEmpty, r);
        return;
      }
      numbers[r] = plainNumber(id);
      if (numbers[r] >= bound) allPlain = false;
    }
  });
  plain = allPlain;
  if (!plain) return false;
  size_t maximum = 0;
  for (size_t r = 0; r < firstEmpty; ++r) maximum = std::max<size_t>(maximum, numbers[r]);
  bool inOrder = true;
  rowOfNumber_.assign(firstEmpty == 0 ? 0 : maximum + 1, NotFound);
  for (size_t r = 0; r < firstEmpty; ++r) {
    uint32_t& slot = rowOfNumber_[numbers[r]];
    // A duplicate found here lies above the first empty id, so it is reported first: ids 5, 5 and
    // an empty one give row 1, not row 2.
    if (slot != NotFound) {
      badRow = r;
      return false;
    }
    slot = static_cast<uint32_t>(r);
    inOrder = inOrder && numbers[r] == r;
  }
  if (firstEmpty < rows) {
    badRow = firstEmpty;
    return false;
  }
  kind_ = inOrder ? Kind::RowNumbers : Kind::Numbers;
  // With ids 0, 1, 2 in order find needs just rows_; the swap gives the array's memory back.
  if (inOrder) std::vector<uint32_t>().swap(rowOfNumber_);
  return true;
}

bool CsvNodeIds::readTexts(size_t rows, const IdOf& idOf, size_t& badRow) {
  kind_ = Kind::Texts;
  rowOfNumber_.clear();
  rowOfText_.reserve(rows);
  std::string scratch;
  for (size_t r = 0; r < rows; ++r) {
    scratch.clear();
    std::string_view id = idOf(r, scratch);
    if (id.empty()) {
      badRow = r;
      return false;
    }
    // An id written into scratch is overwritten by a later row, while the map keeps only a view.
    // The deque owns a copy and does not move its strings as it grows.
    if (!scratch.empty() && id.data() == scratch.data()) id = ownTexts_.emplace_back(id);
    if (!rowOfText_.emplace(id, static_cast<uint32_t>(r)).second) {
      badRow = r;
      return false;
    }
  }
  return true;
}

uint32_t CsvNodeIds::find(std::string_view id) const {
  switch (kind_) {
    case Kind::RowNumbers: {
      const uint32_t number = plainNumber(id);
      return number < rows_ ? number : NotFound;
    }
    case Kind::Numbers: {
      const uint32_t number = plainNumber(id);
      return number < rowOfNumber_.size() ? rowOfNumber_[number] : NotFound;
    }
    case Kind::Texts: {
      const auto found = rowOfText_.find(id);
      return found == rowOfText_.end() ? NotFound : found->second;
    }
  }
  return NotFound;
}

}  // namespace mrv
