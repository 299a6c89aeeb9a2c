// Any bytes as CSV tables: the bytes before the first NUL are the node
// table, the rest (when there is a NUL) the edge table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Graph.h"
#include "io/CsvImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  const std::string nodes = bytes.substr(0, split);
  const std::string edges = split == std::string::npos ? "" : bytes.substr(split + 1);
  mrv::ImportError error;
  std::unique_ptr<mrv::Graph> graph(mrv::importCsvFromBytes(
      nodes, "nodes.csv", split == std::string::npos ? nullptr : &edges, "edges.csv", error));
  if (!graph && error.message.empty()) __builtin_trap();
  return 0;
}
