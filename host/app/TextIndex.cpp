#include "TextIndex.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace mrv {

namespace {

// Until this many rows a column folds equal texts together; past it, a
// column whose texts are mostly distinct (labels, ids) stops looking for
// repeats, which would cost a hash table as large as the texts.
constexpr uint32_t SampleRows = 4096;

class Interner {
 public:
  explicit Interner(size_t expected) : slots_(capacityFor(expected), Empty) {}
  // The code of `text` if seen, else Empty after remembering `code` for it.
  uint32_t findOrAdd(const std::string& texts, const std::vector<uint64_t>& start, std::string_view text,
                     uint32_t code) {
    if (count_ * 2 >= slots_.size()) grow(texts, start);
    size_t i = std::hash<std::string_view>()(text) & (slots_.size() - 1);
    while (slots_[i] != Empty) {
      if (textOf(texts, start, slots_[i]) == text) return slots_[i];
      i = (i + 1) & (slots_.size() - 1);
    }
    slots_[i] = code;
    ++count_;
    return Empty;
  }
  static constexpr uint32_t Empty = 0xFFFFFFFFu;

 private:
  static size_t capacityFor(size_t n) {
    size_t c = 16;
    while (c < n * 2) c *= 2;
    return c;
  }
  static std::string_view textOf(const std::string& texts, const std::vector<uint64_t>& start, uint32_t code) {
    return std::string_view(texts.data() + start[code], start[code + 1] - start[code] - 1);
  }
  void grow(const std::string& texts, const std::vector<uint64_t>& start) {
    std::vector<uint32_t> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, Empty);
    for (uint32_t code : old) {
      if (code == Empty) continue;
      size_t i = std::hash<std::string_view>()(textOf(texts, start, code)) & (slots_.size() - 1);
      while (slots_[i] != Empty) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = code;
    }
  }
  std::vector<uint32_t> slots_;
  size_t count_ = 0;
};

}  // namespace

std::string TextIndex::folded(const std::string& text) {
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (!ascii) return QString::fromUtf8(text.data(), int(text.size())).toLower().toStdString();
  std::string lower = text;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return lower;
}

void TextIndex::append(Column& column, const std::string& folded) {
  if (column.start.empty()) column.start.push_back(0);
  // A text holding '\0' would read as two; such bytes never match a typed needle.
  const size_t at = column.texts.size();
  column.texts += folded;
  for (size_t i = at; i < column.texts.size(); ++i)
    if (column.texts[i] == '\0') column.texts[i] = '\x01';
  column.texts += '\0';
  column.start.push_back(column.texts.size());
}

void TextIndex::build(Column& column) const {
  column.texts.clear();
  column.start.assign(1, 0);
  column.code.clear();
  column.code.reserve(rows_);
  Interner interner(std::min(rows_, SampleRows));
  bool interning = true;
  for (uint32_t row = 0; row < rows_; ++row) {
    const std::string f = folded(column.source(row));
    const uint32_t distinct = uint32_t(column.start.size() - 1);
    if (interning) {
      const uint32_t seen = interner.findOrAdd(column.texts, column.start, f, distinct);
      if (seen != Interner::Empty) {
        column.code.push_back(seen);
        continue;
      }
      if (row + 1 == SampleRows && distinct + 1 > SampleRows / 2) interning = false;
    }
    append(column, f);
    column.code.push_back(distinct);
  }
  // Every row its own text: the codes say nothing.
  if (column.start.size() - 1 == rows_) {
    column.code.clear();
    column.code.shrink_to_fit();
  }
  column.built = true;
}

size_t TextIndex::addColumn(Texts text) {
  columns_.emplace_back();
  columns_.back().source = std::move(text);
  return columns_.size() - 1;
}

void TextIndex::setText(size_t column, uint32_t row, const std::string& text) {
  if (column >= columns_.size() || row >= rows_) return;
  Column& c = columns_[column];
  // A column not read yet reads the new text when it is.
  if (!c.built) return;
  if (c.code.empty()) {
    c.code.resize(rows_);
    for (uint32_t r = 0; r < rows_; ++r) c.code[r] = r;
  }
  c.code[row] = uint32_t(c.start.size() - 1);
  append(c, folded(text));
}

std::vector<char> TextIndex::matchedTexts(const Column& column, const std::string& needle) {
  std::vector<char> matched(column.start.size() - 1, 0);
  const char* base = column.texts.data();
  const char* end = base + column.texts.size();
  const char* at = base;
  size_t k = 0;
  while (at < end) {
    const void* found = memmem(at, size_t(end - at), needle.data(), needle.size());
    if (found == nullptr) break;
    const uint64_t offset = uint64_t(static_cast<const char*>(found) - base);
    // The distinct text holding the match: near the last one when matches
    // are dense, found by bisection when they are far apart.
    for (int steps = 0; steps < 8 && column.start[k + 1] <= offset; ++steps) ++k;
    if (column.start[k + 1] <= offset)
      k = size_t(std::upper_bound(column.start.begin() + long(k), column.start.end(), offset) - column.start.begin()) - 1;
    matched[k] = 1;
    at = base + column.start[k + 1];
  }
  return matched;
}

std::vector<TextIndex::Column*> TextIndex::chosen(const std::vector<size_t>& columns) {
  std::vector<Column*> picked;
  for (size_t k = 0; k < columns_.size(); ++k)
    if (columns.empty() || std::find(columns.begin(), columns.end(), k) != columns.end())
      picked.push_back(&columns_[k]);
  return picked;
}

void TextIndex::prepare(const std::vector<size_t>& columns) {
  // Columns never read are read side by side; a search itself is bound by
  // memory, not by one core.
  std::vector<Column*> unbuilt;
  for (Column* c : chosen(columns))
    if (!c->built) unbuilt.push_back(c);
  const long count = long(unbuilt.size());
#pragma omp parallel for schedule(dynamic, 1) if (rows_ > 100000 && count > 1)
  for (long k = 0; k < count; ++k) build(*unbuilt[size_t(k)]);
}

void TextIndex::find(const std::string& needle, std::vector<char>& hits, const std::vector<size_t>& columns) {
  const std::string folded = TextIndex::folded(needle);
  if (folded.empty() || hits.size() < rows_) return;
  prepare(columns);
  std::vector<std::vector<char>> matched;
  std::vector<const Column*> matching;
  for (const Column* c : chosen(columns)) {
    std::vector<char> m = matchedTexts(*c, folded);
    if (std::find(m.begin(), m.end(), 1) == m.end()) continue;
    matched.push_back(std::move(m));
    matching.push_back(c);
  }
  for (size_t k = 0; k < matching.size(); ++k) {
    const std::vector<char>& m = matched[k];
    const std::vector<uint32_t>& code = matching[k]->code;
    if (code.empty())
      for (uint32_t r = 0; r < rows_; ++r) hits[r] |= m[r];
    else
      for (uint32_t r = 0; r < rows_; ++r) hits[r] |= m[code[r]];
  }
}

}  // namespace mrv
