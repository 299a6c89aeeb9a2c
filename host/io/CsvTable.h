// A CSV text read into rows of cells with libcsv (quoted fields, embedded
// newlines, CRLF), keeping where each row starts so that errors can name the
// line and column of a cell.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "io/ImportError.h"
#include "io/TextPosition.h"

namespace mrv {

struct CsvTable {
  std::string text;  // the input without its byte order mark
  std::vector<std::vector<std::string>> rows;  // the first row holds the column names
  std::vector<size_t> rowOffsets;              // byte offset in `text` where each row starts

  // Line and column of cell `field` of row `row` (of the row's end when the
  // row has fewer cells).
  TextPosition cellPosition(size_t row, size_t field) const;
};

// Reads `bytes` (UTF-8, an optional byte order mark). False with `error`
// (line, column, reason; the file name left as it was) on bytes that are not
// UTF-8 or broken quoting.
bool readCsvTable(const std::string& bytes, CsvTable& table, ImportError& error);

}  // namespace mrv
