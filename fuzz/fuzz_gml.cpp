// Any bytes as a GML file: a graph or an error, never a crash or a leak;
// what imports also exports and imports again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzRoundTrip.h"
#include "io/GmlImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  mrv::ImportError error;
  std::unique_ptr<mrv::Graph> graph(mrv::importGmlFromBytes(bytes, "fuzz.gml", error));
  checkImported(graph, error);
  return 0;
}
