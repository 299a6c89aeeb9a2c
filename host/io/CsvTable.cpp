#include "io/CsvTable.h"

#include <csv.h>

#include <algorithm>
#include <memory>

namespace mrv {

namespace {

struct RowExtent {
  std::vector<size_t> fieldStarts;
  size_t end;  // offset of the row's line break, or of the end of the text
};

// Where the fields of the row starting at `offset` start and where the row
// ends, read the way libcsv reads them (a quoted field runs to the quote that
// closes it, line breaks included).
RowExtent scanRow(const std::string& text, size_t offset) {
  RowExtent row{{offset}, text.size()};
  bool quoted = false;
  bool atFieldStart = true;
  for (size_t i = offset; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') ++i;
        else quoted = false;
      }
      continue;
    }
    if (c == '"' && atFieldStart) {
      quoted = true;
    } else if (c == ',') {
      row.fieldStarts.push_back(i + 1);
      atFieldStart = true;
      continue;
    } else if (c == '\n' || c == '\r') {
      row.end = i;
      break;
    }
    if (c != ' ' && c != '\t') atFieldStart = false;
  }
  return row;
}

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
  size_t offset = table.rows.empty() ? 0 : scanRow(table.text, table.rowOffsets.back()).end;
  while (offset < table.text.size() && (table.text[offset] == '\n' || table.text[offset] == '\r')) ++offset;
  return offset;
}

}  // namespace

TextPosition CsvTable::cellPosition(size_t row, size_t field) const {
  if (row >= rowOffsets.size()) return positionOfOffset(text, text.size());
  const RowExtent extent = scanRow(text, rowOffsets[row]);
  return positionOfOffset(text, field < extent.fieldStarts.size() ? extent.fieldStarts[field] : extent.end);
}

bool readCsvTable(const std::string& bytes, CsvTable& table, ImportError& error) {
  table = CsvTable();
  table.text = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
  const std::string& text = table.text;
  size_t bad = findInvalidUtf8(text);
  if (bad != std::string::npos) {
    setError(error, text, bad, "invalid UTF-8 byte");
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
    const RowExtent open = scanRow(text, unfinishedRowOffset(table));
    setError(error, text, open.fieldStarts.back(), "quoted field not closed before the end of the file");
    return false;
  }
  return true;
}

}  // namespace mrv
