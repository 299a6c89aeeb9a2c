// Reads CSV rows by libcsv's rules in strict mode (the rules CsvTable gets from
// libcsv itself), without copying a byte: each cell is where it lies in the text.
//   A row ends at CR or LF; blank lines make no row. Spaces and tabs around an
//   unquoted cell are dropped; inside it they stay. A quoted cell runs to the
//   quote that closes it (commas and line breaks included, a doubled quote
//   standing for one); only spaces and tabs may follow it before the comma
//   or the row's end. A quote inside an unquoted cell, text after a closing
//   quote and a quoted cell still open at the end of the text are errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/TextPosition.h"

namespace mrv {

// Where a cell's text lies. Eight bytes, as a table keeps one per cell.
struct CsvCell {
  static constexpr uint64_t MaxBegin = (uint64_t(1) << 40) - 1;
  static constexpr uint64_t MaxLength = (uint64_t(1) << 22) - 1;
  uint64_t begin : 40;   // offset of the text (inside the quotes of a quoted cell)
  uint64_t length : 22;
  uint64_t quoted : 1;
  uint64_t doubledQuotes : 1;  // the text holds "" pairs, each standing for one quote

  // The cell's text; a cell with doubled quotes is written into `scratch`.
  std::string_view text(std::string_view source, std::string& scratch) const;
};

class CsvRowScanner {
 public:
  enum class Row { Read, None, Error };

  explicit CsvRowScanner(std::string_view text) : text_(text) {}

  // Reads the row that starts first at or after `pos`, if it starts before
  // `limit`, into `cells` (emptied first), and moves `pos` past its end;
  // `begin` is where the row starts. None: only blank lines before `limit`
  // (pos is moved to the first byte not skipped). Error: a syntax error, or
  // a cell too long for a CsvCell.
  Row next(size_t& pos, size_t limit, std::vector<CsvCell>& cells, size_t& begin) const;

 private:
  bool quotedCell(size_t& pos, std::vector<CsvCell>& cells) const;
  bool unquotedCell(size_t& pos, std::vector<CsvCell>& cells) const;
  // After a cell: at a comma (true, another cell follows) or at the row's
  // end (false); pos is moved past either.
  bool moreCells(size_t& pos) const;

  std::string_view text_;
};

// Where the fields of the row starting at `offset` start and where the row
// ends, read the way libcsv reads them (a quoted field runs to the quote that
// closes it, line breaks included): what error messages count from.
struct CsvRowExtent {
  std::vector<size_t> fieldStarts;
  size_t end;  // offset of the row's line break, or of the end of the text
};
CsvRowExtent csvRowExtent(std::string_view text, size_t offset);
// Line and column of field `field` of the row starting at `offset` (of the
// row's end when it has fewer fields; of the text's end when `offset` is).
TextPosition csvCellPosition(std::string_view text, size_t offset, size_t field);

}  // namespace mrv
