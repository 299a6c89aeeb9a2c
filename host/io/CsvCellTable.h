// What the CSV graph builder reads a table through: its column names and
// its cells, row by row. The plain reader (CsvTable, libcsv's rows of strings)
// and the fast one (CsvColumns, cells kept where they are in the text, column
// by column) both offer it, so that one builder makes the graph from either.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io/TextPosition.h"

namespace mrv {

class CsvCellTable {
 public:
  virtual ~CsvCellTable() = default;

  // False for a table without any row: not even the names.
  virtual bool hasNames() const = 0;
  // The cells of the first row.
  virtual const std::vector<std::string>& names() const = 0;
  // Rows after the names.
  virtual size_t dataRows() const = 0;
  // Cell `column` of data row `row` (from 0); "" past the end of a short
  // row. The text may live in `scratch`, which the caller keeps until it is
  // done with the view. Safe to call from several threads, each with its own
  // scratch.
  virtual std::string_view cell(size_t row, size_t column, std::string& scratch) const = 0;
  // The first data row holding more cells than there are names, and how
  // many it holds; false when there is none.
  virtual bool firstOverlongRow(size_t& row, size_t& cells) const = 0;
  // Line and column of cell `field` of row `row`, counting the names as row 0
  // (of the row's end when the row has fewer cells).
  virtual TextPosition cellPosition(size_t row, size_t field) const = 0;
};

}  // namespace mrv
