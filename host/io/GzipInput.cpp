/*
 * Recognises gzip data by its first two bytes and inflates it in memory through zlib. gunzip()
 * opens one Inflater and lets it run over the whole input, member after member, appending to the
 * same text. Any failure clears the text, so a caller never sees partial output.
 */
#include "io/GzipInput.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace mrv {

bool isGzip(const std::string& bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

namespace {

// One inflate stream over the whole input; members follow one another.
class Inflater {
 public:
  Inflater() = default;
  // zlib's internal state belongs to this one stream; a copy would end it twice.
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  ~Inflater() {
    if (open_) inflateEnd(&stream_);
  }

  bool open(std::string& reason) {
    // 16 + MAX_WBITS: a gzip header and trailer, not a bare zlib stream.
    if (inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK) return open_ = true;
    reason = "zlib cannot start";
    return false;
  }

  bool run(const std::string& in, std::string& out, size_t limit, std::string& reason) {
    size_t consumed = 0;
    const size_t chunk = 1 << 16;
    for (;;) {
      // zlib counts input in a uInt, so a longer input is fed in several pieces.
      const size_t feed = std::min<size_t>(in.size() - consumed, UINT_MAX);
      stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data() + consumed));
      stream_.avail_in = static_cast<uInt>(feed);
      const size_t before = out.size();
      out.resize(before + chunk);
      stream_.next_out = reinterpret_cast<Bytef*>(&out[before]);
      stream_.avail_out = static_cast<uInt>(chunk);
      const int status = inflate(&stream_, Z_NO_FLUSH);
      // Cuts the buffer back to what was written: 1000 bytes of output leave avail_out at 64536,
      // and the text grows by 1000.
      out.resize(before + chunk - stream_.avail_out);
      consumed += feed - stream_.avail_in;
      // Tested after every chunk, so the text exceeds the limit by at most 64 KiB before it is
      // refused.
      if (out.size() > limit) {
        reason = "it expands past " + (limit >= (1u << 20) ? std::to_string(limit >> 20) + " MiB"
                                                           : std::to_string(limit) + " bytes");
        return false;
      }
      if (status == Z_STREAM_END) {
        if (consumed == in.size()) return true;
        if (!isGzip(in.substr(consumed, 2))) {
          reason = "it holds data after the compressed stream";
          return false;
        }
        // The reset keeps the gzip setting and lets the next member's header be read; output
        // continues after the previous member's.
        inflateReset(&stream_);
        continue;
      }
      // Z_BUF_ERROR means no progress was possible. With all input consumed the data is truncated;
      // otherwise the next round supplies more input and fresh output space.
      if (status == Z_BUF_ERROR && consumed == in.size()) {
        reason = "it ends before the compressed data does";
        return false;
      }
      if (status != Z_OK && status != Z_BUF_ERROR) {
        reason = std::string("the compressed data is corrupt (") +
                 (stream_.msg ? stream_.msg : "zlib error") + ")";
        return false;
      }
    }
  }

 private:
  z_stream stream_{};
  bool open_ = false;
};

}  // namespace

bool gunzip(const std::string& compressed, std::string& text, std::string& reason, size_t limit) {
  text.clear();
  Inflater inflater;
  if (!inflater.open(reason) || !inflater.run(compressed, text, limit, reason)) {
    text.clear();
    return false;
  }
  return true;
}

}  // namespace mrv
