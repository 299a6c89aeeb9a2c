#include "io/CsvColumns.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "io/ParallelTasks.h"

namespace mrv {

namespace {

// Below this a text is read on one thread: starting threads would cost more.
constexpr size_t RunBytes = size_t(1) << 20;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool holdsZeroByte(uint64_t word) { return ((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0; }

// [begin, end) starts at a byte that begins a character and so does `end`:
// a sequence cannot cross it, and the ranges can be checked apart.
bool cleanRange(std::string_view text, size_t begin, size_t end) {
  size_t i = begin;
  while (i < end) {
    if (i + 8 <= end) {
      uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      if ((word & 0x8080808080808080ull) == 0 && !holdsZeroByte(word)) {
        i += 8;
        continue;
      }
    }
    if (text[i] == '\0') return false;
    const size_t length = utf8SequenceLength(text.substr(0, end), i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// About `parts` offsets splitting [from, text end), each moved forward by
// `align` to where a part may begin; the first is `from`, the last the end.
template <typename Align>
std::vector<size_t> splitPoints(std::string_view text, size_t from, size_t parts, Align align) {
  std::vector<size_t> points{from};
  const size_t step = (text.size() - from + parts - 1) / std::max<size_t>(parts, 1);
  for (size_t k = 1; k < parts; ++k) points.push_back(from + k * step);
  std::vector<size_t> aligned(points.size());
  runTasks(points.size(), [&](size_t k) { aligned[k] = k == 0 ? from : align(points[k], k); });
  aligned.push_back(text.size());
  // A part may have been swallowed whole by the one before it.
  for (size_t k = 1; k < aligned.size(); ++k) aligned[k] = std::max(aligned[k], aligned[k - 1]);
  aligned.erase(std::unique(aligned.begin(), aligned.end()), aligned.end());
  return aligned;
}

// Offset of the line holding byte `at`: lines end at line feeds only, as the
// plain reader counts them.
size_t lineStartBefore(std::string_view text, size_t at) {
  const void* feed = at == 0 ? nullptr : memrchr(text.data(), '\n', at);
  return feed == nullptr ? 0 : static_cast<size_t>(static_cast<const char*>(feed) - text.data()) + 1;
}

size_t partsFor(size_t bytes) { return std::max<size_t>(1, std::min(bytes / RunBytes, size_t(importThreads()) * 4)); }

}  // namespace

bool isCleanUtf8(std::string_view text) {
  const std::vector<size_t> points = splitPoints(text, 0, partsFor(text.size()), [&](size_t at, size_t) {
    while (at < text.size() && isContinuation(text[at])) ++at;
    return at;
  });
  std::atomic<bool> clean{true};
  runTasks(points.size() - 1, [&](size_t k) {
    if (clean && !cleanRange(text, points[k], points[k + 1])) clean = false;
  });
  return clean;
}

bool CsvColumns::read(std::string_view bytes) {
  *this = CsvColumns();
  text_ = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
  if (!isCleanUtf8(text_)) return false;
  size_t pos = 0;
  if (!readNames(pos)) return false;
  if (!hasNames_) return true;
  const std::vector<size_t> starts = runStarts(pos);
  std::vector<Run>& runs = runs_;
  runs.resize(starts.size() - 1);
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    runs[k].begin = starts[k];
    runs[k].end = starts[k + 1];
  }
  std::atomic<bool> read{true};
  runTasks(runs.size(), [&](size_t k) {
    if (read && !readRun(runs[k])) read = false;
  });
  if (!read && runs.size() > 1) {
    // A run may have begun inside a quoted cell (a quote out of place
    // earlier puts the split in the wrong place): read it all in one go.
    runs.assign(1, Run());
    runs[0].begin = pos;
    runs[0].end = text_.size();
    read = readRun(runs[0]);
  }
  if (!read) return false;
  numberRows();
  return true;
}

bool CsvColumns::readNames(size_t& pos) {
  std::vector<CsvCell> cells;
  size_t begin = 0;
  const CsvRowScanner::Row row = CsvRowScanner(text_).next(pos, text_.size(), cells, begin);
  if (row == CsvRowScanner::Row::Error) return false;
  hasNames_ = row == CsvRowScanner::Row::Read;
  if (hasNames_) namesOffset_ = lineStartBefore(text_, begin);
  std::string scratch;
  for (const CsvCell& cell : cells) names_.emplace_back(cell.text(text_, scratch));
  return true;
}

// Each run starts after a line feed that ends a row. Outside quoted cells
// quotes come in pairs, so a line feed after an even number of quotes
// (counted from `from`, where a row starts) ends a row. In text where that
// does not hold a run's rows do not meet the next run's first row, and
// read() notices it.
std::vector<size_t> CsvColumns::runStarts(size_t from) const {
  const size_t parts = partsFor(text_.size() - from);
  if (parts == 1) return {from, text_.size()};
  const size_t step = (text_.size() - from + parts - 1) / parts;
  std::vector<size_t> quotes(parts, 0);
  runTasks(parts, [&](size_t k) {
    const size_t begin = std::min(text_.size(), from + k * step), end = std::min(text_.size(), begin + step);
    quotes[k] = static_cast<size_t>(std::count(text_.data() + begin, text_.data() + end, '"'));
  });
  std::vector<bool> oddBefore(parts, false);
  for (size_t k = 1; k < parts; ++k) oddBefore[k] = oddBefore[k - 1] != (quotes[k - 1] % 2 == 1);
  return splitPoints(text_, from, parts, [&](size_t at, size_t k) {
    bool odd = oddBefore[k];
    for (; at < text_.size(); ++at) {
      if (text_[at] == '"') odd = !odd;
      if (text_[at] == '\n' && !odd) return at + 1;
    }
    return text_.size();
  });
}

bool CsvColumns::readRun(Run& run) const {
  const size_t width = names_.size();
  const CsvRowScanner scanner(text_);
  std::vector<CsvCell> cells;
  const CsvCell empty{};
  // No more rows than line ends: room for them all at once, so that the
  // cells are not copied as they grow (what is not used is never touched).
  const char* bytes = text_.data();
  const size_t lineEnds = size_t(std::count(bytes + run.begin, bytes + run.end, '\n')) +
                          size_t(std::count(bytes + run.begin, bytes + run.end, '\r')) + 1;
  run.cells.reserve(lineEnds * width);
  size_t pos = run.begin, begin = run.begin;
  for (;;) {
    const CsvRowScanner::Row row = scanner.next(pos, run.end, cells, begin);
    if (row == CsvRowScanner::Row::None) return true;
    if (row == CsvRowScanner::Row::Error || pos > run.end) return false;
    if (cells.size() > width && run.overlongCells == 0) {
      run.overlongRow = run.rows;
      run.overlongCells = cells.size();
    }
    cells.resize(width, empty);
    run.cells.insert(run.cells.end(), cells.begin(), cells.end());
    ++run.rows;
  }
}

void CsvColumns::numberRows() {
  runFirstRows_.clear();
  for (Run& run : runs_) {
    run.firstRow = rows_;
    runFirstRows_.push_back(rows_);
    if (run.overlongCells != 0 && overlongCells_ == 0) {
      overlongRow_ = rows_ + run.overlongRow;
      overlongCells_ = run.overlongCells;
    }
    rows_ += run.rows;
  }
}

const CsvColumns::Run& CsvColumns::runOf(size_t row) const {
  if (runs_.size() == 1) return runs_.front();
  const auto after = std::upper_bound(runFirstRows_.begin(), runFirstRows_.end(), row);
  return runs_[size_t(after - runFirstRows_.begin()) - 1];
}

std::string_view CsvColumns::cell(size_t row, size_t column, std::string& scratch) const {
  const Run& run = runOf(row);
  return run.cells[(row - run.firstRow) * names_.size() + column].text(text_, scratch);
}

bool CsvColumns::firstOverlongRow(size_t& row, size_t& cells) const {
  if (overlongCells_ == 0) return false;
  row = overlongRow_;
  cells = overlongCells_;
  return true;
}

TextPosition CsvColumns::cellPosition(size_t row, size_t field) const {
  if (!hasNames_ || row > rows_) return csvCellPosition(text_, text_.size(), field);
  if (row == 0) return csvCellPosition(text_, namesOffset_, field);
  const Run& run = runOf(row - 1);
  return csvCellPosition(text_, rowLineStart(run, row - 1 - run.firstRow), field);
}

size_t CsvColumns::rowLineStart(const Run& run, size_t row) const {
  const CsvRowScanner scanner(text_);
  std::vector<CsvCell> cells;
  size_t pos = run.begin, begin = run.begin;
  for (size_t r = 0; r <= row; ++r) scanner.next(pos, run.end, cells, begin);
  return lineStartBefore(text_, begin);
}

}  // namespace mrv
