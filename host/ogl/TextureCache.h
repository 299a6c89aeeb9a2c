// Texture images by file path, loaded once per process, with the tinted
// copies (texture times the node's fill colour) that glyphs are painted with.
//
// A "viewTexture" value comes from the input file, so the path is opened as
// an untrusted one:
//   - only a regular file is read, checked before it is opened and again on
//     the open descriptor (opened without blocking), so that a path to a FIFO
//     or a device cannot make a frame wait;
//   - at most MaxFileBytes of it are read;
//   - the image's size is read from its header before anything is decoded,
//     and an image over MaxTexturePixels (4096 x 4096) is refused, as is one
//     that would take the decoded textures past MaxTotalPixels (4 x that,
//     256 MB at 4 bytes a pixel);
//   - each file is decoded once, whatever the spelling of its path (it is
//     known by its canonical path);
//   - the tinted copies are kept within MaxTintedPixels (256 MB as well):
//     past that the cache of copies starts afresh.
// A texture that is refused or cannot be read is reported once, naming the
// path, and its nodes are drawn without it.
#pragma once

#include <QImage>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "../core/Color.h"

namespace mrv {

class TextureCache {
 public:
  static constexpr int64_t MaxTexturePixels = 4096LL * 4096;
  static constexpr int64_t MaxTotalPixels = 4 * MaxTexturePixels;
  static constexpr int64_t MaxTintedPixels = 4 * MaxTexturePixels;
  static constexpr int64_t MaxFileBytes = 64LL * 1024 * 1024;

  // The renderer's cache, with the budgets above.
  static TextureCache& instance();
  // A cache of its own, with other budgets of pixels.
  explicit TextureCache(int64_t maxTexturePixels = MaxTexturePixels, int64_t maxTotalPixels = MaxTotalPixels,
                        int64_t maxTintedPixels = MaxTintedPixels);

  // The texture multiplied by `tint` (alpha included), premultiplied ARGB32;
  // null when the file cannot be read. The image stays valid until clear()
  // or the next call.
  const QImage* tinted(const std::string& path, const Color& tint);
  // The average colour of the tinted texture, for glyphs too small to show
  // it; false when the file cannot be read.
  bool averageTint(const std::string& path, const Color& tint, Color& average);
  // Forgets every image and every failure, so that files are read again.
  void clear();

 private:
  struct Source {
    std::string key;  // the canonical path, or the path as given when it has none
    QImage image;     // null when refused or unreadable
    double mean[4] = {0, 0, 0, 0};  // premultiplied channel means in [0, 1]: a, r, g, b
  };
  const Source& source(const std::string& path);
  Source load(const std::string& key, const std::string& path);
  bool decode(const std::string& path, QImage& image, std::string& reason);

  std::mutex mutex_;
  std::unordered_map<std::string, std::string> keyOfPath_;  // each spelling met, to its key
  std::unordered_map<std::string, Source> sources_;          // by key
  std::map<std::pair<std::string, uint32_t>, QImage> tinted_;
  const int64_t maxTexturePixels_, maxTotalPixels_, maxTintedPixels_;
  int64_t decodedPixels_ = 0, tintedPixels_ = 0;
};

}  // namespace mrv
