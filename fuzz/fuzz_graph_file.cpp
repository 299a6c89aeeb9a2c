// Any bytes as a graph file of unknown kind, compressed or not: inflated
// when they are gzip, the format chosen by content, then read. A graph or an
// error, never a crash, a leak or an unbounded inflation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzRoundTrip.h"
#include "io/GraphFileImport.h"
#include "io/GzipInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (mrv::isGzip(bytes)) {
    std::string text, reason;
    if (!mrv::gunzip(bytes, text, reason, 1 << 22)) {
      if (reason.empty()) __builtin_trap();
      return 0;
    }
    bytes.swap(text);
  }
  mrv::ImportError error;
  std::unique_ptr<mrv::Graph> graph(mrv::importGraphFileFromBytes(bytes, "fuzz.graph", error));
  checkImported(graph, error);
  return 0;
}
