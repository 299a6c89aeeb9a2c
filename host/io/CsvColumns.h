// The fast CSV reader: the text is read where it lies (a file mapping or the
// caller's bytes) on several threads at once, each taking a run of whole rows,
// and every cell is kept as a CsvCell, column by column. No string is made
// for a cell; the builder reads each one once, as a number or as a text.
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
  std::string_view cell(size_t row, size_t column, std::string& scratch) const override {
    return cells_[column * rows_ + row].text(text_, scratch);
  }
  bool firstOverlongRow(size_t& row, size_t& cells) const override;
  TextPosition cellPosition(size_t row, size_t field) const override;

 private:
  struct Run;  // the rows one thread read
  bool readNames(size_t& pos);
  std::vector<size_t> runStarts(size_t from) const;
  bool readRun(Run& run) const;
  void gather(std::vector<Run>& runs);

  std::string_view text_;
  bool hasNames_ = false;
  std::vector<std::string> names_;
  size_t rows_ = 0;
  std::vector<CsvCell> cells_;  // column by column, rows_ cells each
  // Where each row's line starts (the names' first), as the plain reader
  // counts, for error positions.
  std::vector<size_t> rowOffsets_;
  size_t overlongRow_ = 0, overlongCells_ = 0;  // overlongCells_ 0: none
};

// True when `text` is well-formed UTF-8 without a NUL; read on several
// threads for long texts.
bool isCleanUtf8(std::string_view text);

}  // namespace mrv
