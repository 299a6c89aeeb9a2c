/*
 * Splits CSV text into cells held as offsets into it, and finds the offsets that error messages
 * count from. CsvRowScanner::next reads one row by alternating a cell reader with moreCells, which
 * advance the same pos; a cell that is refused makes the row an Error. csvRowExtent walks a row on
 * its own and has no failure result, so it also serves rows the scanner refuses.
 */
#include "io/CsvRowScanner.h"

#include <cstring>

namespace mrv {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

bool pushCell(std::vector<CsvCell>& cells, size_t begin, size_t length, bool quoted, bool doubled) {
  // The bit-fields would silently cut off a larger value, so the cell is refused instead; a length
  // of 4194303 still fits.
  if (begin > CsvCell::MaxBegin || length > CsvCell::MaxLength) return false;
  CsvCell cell;
  cell.begin = begin;
  cell.length = length;
  cell.quoted = quoted ? 1 : 0;
  cell.doubledQuotes = doubled ? 1 : 0;
  cells.push_back(cell);
  return true;
}

}  // namespace

// The result points into source or into scratch and lasts only while that one stays unchanged:
// a""b is copied as a"b, a cell without pairs is not copied.
std::string_view CsvCell::text(std::string_view source, std::string& scratch) const {
  std::string_view raw = source.substr(begin, length);
  if (!doubledQuotes) return raw;
  scratch.clear();
  for (size_t i = 0; i < raw.size(); ++i) {
    scratch.push_back(raw[i]);
    if (raw[i] == '"') ++i;  // the second quote of the pair
  }
  return scratch;
}

CsvRowScanner::Row CsvRowScanner::next(size_t& pos, size_t limit, std::vector<CsvCell>& cells,
                                       size_t& begin) const {
  cells.clear();
  while (pos < limit && (isBlank(text_[pos]) || isLineEnd(text_[pos]))) ++pos;
  // limit bounds only where a row starts; one begun before it is read to its end, even past limit.
  if (pos >= limit || pos >= text_.size()) return Row::None;
  begin = pos;
  for (;;) {
    while (pos < text_.size() && isBlank(text_[pos])) ++pos;
    bool read;
    if (pos < text_.size() && text_[pos] == '"')
      read = quotedCell(pos, cells);
    else
      read = unquotedCell(pos, cells);
    if (!read) return Row::Error;
    if (pos < text_.size() && text_[pos] != ',' && !isLineEnd(text_[pos])) return Row::Error;
    // After a trailing comma the loop runs once more and stores an empty cell, so "a," has two
    // cells.
    if (!moreCells(pos)) return Row::Read;
  }
}

bool CsvRowScanner::quotedCell(size_t& pos, std::vector<CsvCell>& cells) const {
  const size_t begin = pos + 1;
  bool doubled = false;
  size_t at = begin;
  for (;;) {
    const void* quote = at < text_.size() ? std::memchr(text_.data() + at, '"', text_.size() - at) : nullptr;
    if (quote == nullptr) return false;  // still open at the end of the text
    at = static_cast<size_t>(static_cast<const char*>(quote) - text_.data());
    if (at + 1 < text_.size() && text_[at + 1] == '"') {
      doubled = true;
      at += 2;
      continue;
    }
    break;
  }
  // For "a""b" starting at offset 0, begin is 1 and at is 5: the length is 4 with the pair still
  // inside, and pos moves to 6.
  if (!pushCell(cells, begin, at - begin, true, doubled)) return false;
  pos = at + 1;
  while (pos < text_.size() && isBlank(text_[pos])) ++pos;
  return true;
}

bool CsvRowScanner::unquotedCell(size_t& pos, std::vector<CsvCell>& cells) const {
  const size_t begin = pos;
  size_t end = begin;  // past the last byte that is not blank
  for (; pos < text_.size(); ++pos) {
    const char c = text_[pos];
    if (c == ',' || isLineEnd(c)) break;
    if (c == '"') return false;
    // Inner blanks count once another byte follows them, trailing ones do not: a cell of "a b" and
    // two spaces has length 3.
    if (!isBlank(c)) end = pos + 1;
  }
  return pushCell(cells, begin, end - begin, false, false);
}

bool CsvRowScanner::moreCells(size_t& pos) const {
  if (pos >= text_.size()) return false;
  // Of a CRLF only the CR is passed here; the following call of next skips the LF like a blank
  // line.
  const char c = text_[pos++];
  return c == ',';
}

CsvRowExtent csvRowExtent(std::string_view text, size_t offset) {
  CsvRowExtent row{{offset}, text.size()};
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
    // Blanks keep the field start open, so a quote after them still opens a quoted field; after
    // other text it is an ordinary byte.
    if (c != ' ' && c != '\t') atFieldStart = false;
  }
  return row;
}

TextPosition csvCellPosition(std::string_view text, size_t offset, size_t field) {
  if (offset >= text.size()) return positionOfOffset(text, text.size());
  const CsvRowExtent extent = csvRowExtent(text, offset);
  // In "a,b" at offset 0, field 1 is at offset 2 and field 5 falls back to the row's end, 3.
  return positionOfOffset(text, field < extent.fieldStarts.size() ? extent.fieldStarts[field] : extent.end);
}

}  // namespace mrv
