// Any bytes as a node-link JSON file: a graph or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Graph.h"
#include "io/NodeLinkJsonImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  mrv::ImportError error;
  std::unique_ptr<mrv::Graph> graph(mrv::importNodeLinkJsonFromBytes(bytes, "fuzz.json", error));
  if (!graph && error.message.empty()) __builtin_trap();
  return 0;
}
