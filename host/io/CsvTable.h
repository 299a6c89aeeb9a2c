// A CSV text read into rows of cells with libcsv (quoted fields, embedded
// newlines, CRLF), keeping where each row starts so that errors can name the
// line and column of a cell. The plain reader: every rule of the format is
// libcsv's, and every error is named from here (the fast reader, CsvColumns,
// hands bad input over to it).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "io/CsvCellTable.h"
#include "io/ImportError.h"
#include "io/TextPosition.h"

namespace mrv {

struct CsvTable : CsvCellTable {
  std::string text;  // the input without its byte order mark
  std::vector<std::vector<std::string>> rows;  // the first row holds the column names
  std::vector<size_t> rowOffsets;              // byte offset in `text` where each row starts

  bool hasNames() const override { return !rows.empty(); }
  const std::vector<std::string>& names() const override { return rows.front(); }
  size_t dataRows() const override { return rows.empty() ? 0 : rows.size() - 1; }
  std::string_view cell(size_t row, size_t column, std::string& scratch) const override;
  bool firstOverlongRow(size_t& row, size_t& cells) const override;
  TextPosition cellPosition(size_t row, size_t field) const override;
};

// Reads `bytes` (UTF-8, an optional byte order mark). False with `error`
// (line, column, reason; the file name left as it was) on bytes that are not
// UTF-8, a NUL character or broken quoting.
bool readCsvTable(std::string_view bytes, CsvTable& table, ImportError& error);

}  // namespace mrv
