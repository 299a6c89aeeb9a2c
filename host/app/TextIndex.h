// Case-insensitive substring search over columns of texts, one text per row
// and column, as a person types: each column keeps its distinct texts folded
// to lower case in one buffer, so a search scans the buffer once (a repeated
// group value is scanned once, not once per row) and then marks the rows
// whose text matched. A column is read at the first search that needs it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mrv {

class TextIndex {
 public:
  using Texts = std::function<std::string(uint32_t row)>;

  explicit TextIndex(uint32_t rows = 0) : rows_(rows) {}

  uint32_t rows() const { return rows_; }
  size_t columns() const { return columns_.size(); }
  // Adds a column with `text(row)` for every row, read when a search first
  // needs it; returns its number.
  size_t addColumn(Texts text);
  void setText(size_t column, uint32_t row, const std::string& text);

  // Sets hits[row] for every row whose text in one of `columns` (every
  // column when empty) holds `needle`, ignoring case; leaves the other
  // entries alone. `hits` has rows() entries. An empty needle matches nothing.
  void find(const std::string& needle, std::vector<char>& hits, const std::vector<size_t>& columns = {});
  // Reads the columns a search of `columns` (every column when empty) needs.
  void prepare(const std::vector<size_t>& columns = {});

  static std::string folded(const std::string& text);

 private:
  struct Column {
    Texts source;
    bool built = false;
    std::string texts;            // the distinct folded texts, each followed by '\0'
    std::vector<uint64_t> start;  // where each distinct text starts, then the end
    std::vector<uint32_t> code;   // each row's text; empty when row i has text i
  };
  void build(Column& column) const;
  std::vector<Column*> chosen(const std::vector<size_t>& columns);
  static void append(Column& column, const std::string& folded);
  // For each distinct text of the column, whether it holds `needle`.
  static std::vector<char> matchedTexts(const Column& column, const std::string& needle);

  uint32_t rows_;
  std::vector<Column> columns_;
};

}  // namespace mrv
