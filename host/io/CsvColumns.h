// The fast CSV reader: the text is read where it lies (a file mapping or the
// caller's bytes) on several threads at once, each taking a run of whole rows,
// and every cell is kept as a CsvCell, in the run that read it. No string is
// made for a cell; the builder reads each one once, as a number or as a text.
//   It reads exactly what the plain reader (CsvTable, libcsv) reads, to the
// same cells; on input it does not take (bad UTF-8, a NUL, broken quoting, a
// cell past 4 MiB) it answers false, and the plain reader names the error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/CsvCellTable.h"
#include "io/CsvRowScanner.h"

namespace mrv {

class CsvColumns : public CsvCellTable {
 public:
  // Reads `bytes` (an optional byte order mark is skipped), which must
  // outlive the table. False when the plain reader has to tell what is wrong.
  bool read(std::string_view bytes);

  bool hasNames() const override { return hasNames_; }
  const std::vector<std::string>& names() const override { return names_; }
  size_t dataRows() const override { return rows_; }
  std::string_view cell(size_t row, size_t column, std::string& scratch) const override;
  bool firstOverlongRow(size_t& row, size_t& cells) const override;
  TextPosition cellPosition(size_t row, size_t field) const override;

 private:
  // The rows one thread read. Kept as they are: gathering them into one
  // array would hold every cell twice for a moment.
  struct Run {
    size_t begin = 0, end = 0;  // bytes of the text
    size_t firstRow = 0, rows = 0;
    std::vector<CsvCell> cells;  // row by row, names_.size() cells each
    size_t overlongRow = 0, overlongCells = 0;  // overlongCells 0: none
  };
  bool readNames(size_t& pos);
  std::vector<size_t> runStarts(size_t from) const;
  bool readRun(Run& run) const;
  // Where the line of a run's row starts, as the plain reader counts: read
  // again from the run's start, as only errors ask.
  size_t rowLineStart(const Run& run, size_t row) const;
  void numberRows();
  const Run& runOf(size_t row) const;

  std::string_view text_;
  bool hasNames_ = false;
  std::vector<std::string> names_;
  size_t namesOffset_ = 0;
  size_t rows_ = 0;
  std::vector<Run> runs_;
  std::vector<size_t> runFirstRows_;
  size_t overlongRow_ = 0, overlongCells_ = 0;  // overlongCells_ 0: none
};

// True when `text` is well-formed UTF-8 without a NUL; read on several
// threads for long texts.
bool isCleanUtf8(std::string_view text);

}  // namespace mrv
