// Any bytes as CSV tables: the bytes before the first NUL are the node
// table, the rest (when there is a NUL) the edge table. Besides the import
// itself, the fast reader must read every table the plain one reads to the
// same cells, and decline every table the plain one refuses.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Graph.h"
#include "io/CsvColumns.h"
#include "io/CsvImport.h"
#include "io/CsvTable.h"

namespace {

bool sameCells(const mrv::CsvCellTable& a, const mrv::CsvCellTable& b) {
  if (a.hasNames() != b.hasNames()) return false;
  if (!a.hasNames()) return true;
  if (a.names() != b.names() || a.dataRows() != b.dataRows()) return false;
  std::string scratchA, scratchB;
  for (size_t r = 0; r < a.dataRows(); ++r)
    for (size_t c = 0; c < a.names().size(); ++c)
      if (a.cell(r, c, scratchA) != b.cell(r, c, scratchB)) return false;
  size_t rowA = 0, cellsA = 0, rowB = 0, cellsB = 0;
  const bool overlongA = a.firstOverlongRow(rowA, cellsA), overlongB = b.firstOverlongRow(rowB, cellsB);
  return overlongA == overlongB && rowA == rowB && cellsA == cellsB;
}

void compareReaders(const std::string& text) {
  mrv::CsvTable plain;
  mrv::CsvColumns fast;
  mrv::ImportError error;
  const bool plainRead = mrv::readCsvTable(text, plain, error);
  if (fast.read(text) != plainRead) __builtin_trap();
  if (plainRead && !sameCells(fast, plain)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  const std::string nodes = bytes.substr(0, split);
  const std::string edges = split == std::string::npos ? "" : bytes.substr(split + 1);
  compareReaders(nodes);
  if (split != std::string::npos) compareReaders(edges);
  mrv::ImportError error;
  std::unique_ptr<mrv::Graph> graph(mrv::importCsvFromBytes(
      nodes, "nodes.csv", split == std::string::npos ? nullptr : &edges, "edges.csv", error));
  if (!graph && error.message.empty()) __builtin_trap();
  return 0;
}
