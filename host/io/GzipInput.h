// Gzip-compressed input: graph files are often kept as FILE.graphml.gz and
// the like, and every reader takes them as they are.
#pragma once

#include <cstddef>
#include <string>

namespace mrv {

// The largest text a compressed file may expand to: past it the file is
// refused rather than allowed to fill the memory.
constexpr size_t MaxInflatedBytes = size_t(1) << 31;

// True when `bytes` start with the gzip magic number.
bool isGzip(const std::string& bytes);

// Inflates every gzip member of `compressed` into `text`. False with `reason`
// ("the compressed data is corrupt (invalid block type)", "it ends before
// the compressed data does", ...) on damaged or truncated data, data after
// the last member, or a text past `limit` bytes.
bool gunzip(const std::string& compressed, std::string& text, std::string& reason,
            size_t limit = MaxInflatedBytes);

}  // namespace mrv
