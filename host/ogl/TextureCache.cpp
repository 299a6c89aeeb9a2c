#include "TextureCache.h"

#include <QImageReader>
#include <QString>

#include <algorithm>

#include "../core/Morvane.h"

namespace mrv {

namespace {

// Enough for the distinct fill colours of a frame; beyond, the cache starts
// afresh rather than growing without bound.
constexpr size_t MaxTintedImages = 128;

uint32_t colorKey(const Color& c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }

QImage multiplied(const QImage& texture, const Color& tint) {
  QImage out = texture.copy();
  const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const uint32_t p = row[x];
      // Premultiplied channels scale by the tint's colour and by its alpha.
      const uint32_t a = ((p >> 24) * ta + 127) / 255;
      const uint32_t r = (((p >> 16) & 0xff) * tr * ta + 32512) / 65025;
      const uint32_t g = (((p >> 8) & 0xff) * tg * ta + 32512) / 65025;
      const uint32_t b = ((p & 0xff) * tb * ta + 32512) / 65025;
      row[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  return out;
}

}  // namespace

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

const TextureCache::Source& TextureCache::source(const std::string& path) {
  auto found = sources_.find(path);
  if (found != sources_.end()) return found->second;
  Source s;
  QImageReader reader(QString::fromStdString(path));
  QImage image = reader.read();
  if (image.isNull()) {
    warning() << "Warning: texture '" << path << "' cannot be read (" << reader.errorString().toStdString()
              << "); its nodes are drawn without it." << std::endl;
  } else {
    s.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum[4] = {0, 0, 0, 0};
    for (int y = 0; y < s.image.height(); ++y) {
      auto* row = reinterpret_cast<const uint32_t*>(s.image.constScanLine(y));
      for (int x = 0; x < s.image.width(); ++x)
        for (int c = 0; c < 4; ++c) sum[c] += (row[x] >> (24 - 8 * c)) & 0xff;
    }
    const double n = 255.0 * s.image.width() * s.image.height();
    for (int c = 0; c < 4; ++c) s.mean[c] = sum[c] / n;
  }
  return sources_.emplace(path, std::move(s)).first->second;
}

const QImage* TextureCache::tinted(const std::string& path, const Color& tint) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Source& s = source(path);
  if (s.image.isNull()) return nullptr;
  const auto key = std::make_pair(path, colorKey(tint));
  auto found = tinted_.find(key);
  if (found != tinted_.end()) return &found->second;
  if (tinted_.size() >= MaxTintedImages) tinted_.clear();
  return &tinted_.emplace(key, multiplied(s.image, tint)).first->second;
}

bool TextureCache::averageTint(const std::string& path, const Color& tint, Color& average) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Source& s = source(path);
  if (s.image.isNull()) return false;
  const double alpha = s.mean[0] * tint.a / 255.0;
  auto channel = [&](double premultipliedMean, uint8_t t) {
    // Back from premultiplied: the mean colour of the opaque parts.
    const double v = s.mean[0] > 0 ? premultipliedMean / s.mean[0] : 0;
    return uint8_t(std::min(255.0, v * t + 0.5));
  };
  average = Color(channel(s.mean[1], tint.r), channel(s.mean[2], tint.g), channel(s.mean[3], tint.b),
                  uint8_t(std::min(255.0, alpha * 255 + 0.5)));
  return true;
}

void TextureCache::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  sources_.clear();
  tinted_.clear();
}

}  // namespace mrv
