#include "io/CsvTable.h"

#include "io/CsvRowScanner.h"

#include <csv.h>

#include <algorithm>
#include <memory>

namespace mrv {

namespace {

struct CsvReadState {
  CsvTable* table;
  std::vector<size_t> lineStarts;  // of every line fed so far
  std::vector<std::string> row;
};

void onField(void* data, size_t length, void* user) {
  auto* state = static_cast<CsvReadState*>(user);
  std::string cell(static_cast<const char*>(data), length);
  if (state->row.empty()) {
    // The row began as many lines above as its first cell holds newlines.
    size_t newlines = static_cast<size_t>(std::count(cell.begin(), cell.end(), '\n'));
    size_t line = state->lineStarts.size() - 1;
    state->table->rowOffsets.push_back(state->lineStarts[line >= newlines ? line - newlines : 0]);
  }
  state->row.push_back(std::move(cell));
}

void onRowEnd(int, void* user) {
  auto* state = static_cast<CsvReadState*>(user);
  state->table->rows.push_back(std::move(state->row));
  state->row.clear();
}

void setError(ImportError& error, const std::string& text, size_t offset, const std::string& message) {
  TextPosition pos = positionOfOffset(text, offset);
  error.set(pos.line, pos.column, message);
}

// Start of the row that was still open at the end of the text: the first
// line with content after the last complete row.
size_t unfinishedRowOffset(const CsvTable& table) {
  if (table.rowOffsets.size() == table.rows.size() + 1) return table.rowOffsets.back();
  size_t offset = table.rows.empty() ? 0 : csvRowExtent(table.text, table.rowOffsets.back()).end;
  while (offset < table.text.size() && (table.text[offset] == '\n' || table.text[offset] == '\r')) ++offset;
  return offset;
}

}  // namespace

std::string_view CsvTable::cell(size_t row, size_t column, std::string&) const {
  const std::vector<std::string>& cells = rows[row + 1];
  return column < cells.size() ? std::string_view(cells[column]) : std::string_view();
}

bool CsvTable::firstOverlongRow(size_t& row, size_t& cells) const {
  for (size_t r = 1; r < rows.size(); ++r)
    if (rows[r].size() > rows[0].size()) {
      row = r - 1;
      cells = rows[r].size();
      return true;
    }
  return false;
}

TextPosition CsvTable::cellPosition(size_t row, size_t field) const {
  return csvCellPosition(text, row < rowOffsets.size() ? rowOffsets[row] : text.size(), field);
}

bool readCsvTable(std::string_view bytes, CsvTable& table, ImportError& error) {
  table = CsvTable();
  table.text = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
  const std::string& text = table.text;
  // libcsv would keep a NUL as any other byte, and the text would end there
  // for whatever reads it as a C string later.
  const size_t bad = findInvalidUtf8(text), nul = text.find('\0');
  if (bad != std::string::npos || nul != std::string::npos) {
    setError(error, text, std::min(bad, nul), nul < bad ? "NUL character (U+0000) in the text" : "invalid UTF-8 byte");
    return false;
  }
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    error.message = "cannot start the CSV reader";
    return false;
  }
  std::unique_ptr<csv_parser, void (*)(csv_parser*)> owner(&parser, csv_free);
  CsvReadState state{&table, {}, {}};
  // Fed a line at a time, so that the callbacks know which line they are on.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    state.lineStarts.push_back(start);
    size_t read = csv_parse(&parser, text.data() + start, end - start, onField, onRowEnd, &state);
    if (read != end - start) {
      std::string reason = csv_error(&parser) == CSV_EPARSE ? "malformed quoting: a quote inside a field must be "
                                                              "doubled and a quoted field must end at a comma or "
                                                              "the end of the line"
                                                            : csv_strerror(csv_error(&parser));
      setError(error, text, start + read, reason);
      return false;
    }
    start = end;
  }
  if (state.lineStarts.empty()) state.lineStarts.push_back(0);
  if (csv_fini(&parser, onField, onRowEnd, &state) != 0) {
    const CsvRowExtent open = csvRowExtent(text, unfinishedRowOffset(table));
    setError(error, text, open.fieldStarts.back(), "quoted field not closed before the end of the file");
    return false;
  }
  return true;
}

}  // namespace mrv
