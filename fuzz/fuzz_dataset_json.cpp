// Any bytes as a DataSet file: a DataSet or an error; what reads writes
// back to text that reads as the same DataSet.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/DataSet.h"
#include "io/DataSetJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  mrv::DataSet read;
  std::string error;
  if (!mrv::dataSetFromJson(bytes, read, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  mrv::DataSet again;
  if (!mrv::dataSetFromJson(mrv::dataSetToJson(read), again, error)) __builtin_trap();
  if (mrv::dataSetToJson(again) != mrv::dataSetToJson(read)) __builtin_trap();
  return 0;
}
