// Texture images by file path, loaded once per process, with the tinted
// copies (texture times the node's fill colour) that glyphs are painted with.
// A file that cannot be read is reported once and then drawn without.
#pragma once

#include <QImage>

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "../core/Color.h"

namespace mrv {

class TextureCache {
 public:
  static TextureCache& instance();

  // The texture multiplied by `tint` (alpha included), premultiplied ARGB32;
  // null when the file cannot be read. The image stays valid until clear().
  const QImage* tinted(const std::string& path, const Color& tint);
  // The average colour of the tinted texture, for glyphs too small to show
  // it; false when the file cannot be read.
  bool averageTint(const std::string& path, const Color& tint, Color& average);
  // Forgets every image and every failure, so that files are read again.
  void clear();

 private:
  struct Source {
    QImage image;  // null when unreadable
    double mean[4] = {0, 0, 0, 0};  // premultiplied channel means in [0, 1]: a, r, g, b
  };
  const Source& source(const std::string& path);

  std::mutex mutex_;
  std::unordered_map<std::string, Source> sources_;
  std::map<std::pair<std::string, uint32_t>, QImage> tinted_;
};

}  // namespace mrv
