/*
 * Answers two questions about a texture path and a tint: the multiplied image, and its average
 * colour. Both public lookups take the mutex and go through source(), which turns the spelling
 * into a key and calls load() only for a key not met before. load() has decode() read and check
 * the file, then converts the picture and measures its channel means. The private methods take no
 * lock, so their caller must hold it. A failed load is stored as a Source with a null image, which
 * is why it is neither retried nor reported again before clear().
 */
#include "TextureCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "../core/Morvane.h"

namespace mrv {

namespace {

// Enough for the distinct fill colours of a frame; beyond, the cache starts
// afresh rather than growing without bound.
constexpr size_t MaxTintedImages = 128;

// Widened before multiplying, so the product is computed in 64 bits.
int64_t pixelsOf(const QImage& image) { return int64_t(image.width()) * image.height(); }

// The path every spelling of a file shares; "" when it names nothing.
std::string canonicalPath(const std::string& path) {
  // realpath resolves links and needs the file to exist; on failure source() falls back to the
  // spelling as given.
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// The whole regular file, read without ever waiting for a writer: false
// with `reason` for anything else.
bool readRegularFile(const std::string& path, QByteArray& bytes, std::string& reason) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  // stat follows links, so a link to a regular file passes.
  if (!S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    return false;
  }
  // O_NONBLOCK keeps the open from waiting if the path has become a FIFO, O_NOCTTY keeps a
  // terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of executed
  // programs.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  // The path may have been swapped for something else since the check.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!ok) reason = "not a regular file";
  // The size comes from the open descriptor, not from the first stat. The limit also keeps the
  // narrowing to int below in range.
  if (ok && info.st_size > TextureCache::MaxFileBytes) {
    reason = "larger than " + std::to_string(TextureCache::MaxFileBytes >> 20) + " MB";
    ok = false;
  }
  if (ok) bytes.resize(static_cast<int>(info.st_size));
  // read may deliver less than was asked, so it continues from `done`; an interrupted call is
  // repeated. Bytes appended after fstat are not read. An empty file skips the loop and succeeds
  // here, leaving decode() to refuse it.
  for (qint64 done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      reason = n < 0 ? std::strerror(errno) : "the file shrank while it was read";
      ok = false;
    }
    done += n > 0 ? n : 0;
  }
  ::close(fd);
  return ok;
}

std::string sizeText(const QSize& size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

// One byte per channel, red highest: r=1, g=2, b=3, a=4 gives 0x01020304, so different tints never
// share a key.
uint32_t colorKey(const Color& c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }

// Works on a deep copy, so the cached source stays untouched for other tints. Colours are divided
// by 65025 (255 * 255), with 32512 added to round: channel 128 with tint 128 and alpha 255 gives
// 4210432 / 65025 = 64. The largest product, 255 cubed, fits in 32 bits, and an opaque white tint
// changes nothing.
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

TextureCache::TextureCache(int64_t maxTexturePixels, int64_t maxTotalPixels, int64_t maxTintedPixels)
    : maxTexturePixels_(maxTexturePixels), maxTotalPixels_(maxTotalPixels), maxTintedPixels_(maxTintedPixels) {}

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

bool TextureCache::decode(const std::string& path, QImage& image, std::string& reason) {
  QByteArray bytes;
  if (!readRegularFile(path, bytes, reason)) return false;
  // The buffer refers to `bytes` and the reader to the buffer, so they must be declared in this
  // order. With no file name given, the format is recognised from the content.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The header's size, before a pixel is decoded.
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) {
    reason = reader.canRead() ? "its size cannot be read from its header" : "not a picture in a format this program reads";
    return false;
  }
  const int64_t pixels = int64_t(size.width()) * size.height();
  if (pixels > maxTexturePixels_) {
    reason = sizeText(size) + " pixels, more than the " + std::to_string(maxTexturePixels_) + " a texture may have";
    return false;
  }
  // With the default budgets, four textures of 4096 x 4096 fill the total exactly and the next one
  // is refused.
  if (decodedPixels_ + pixels > maxTotalPixels_) {
    reason = sizeText(size) + " pixels, more than the textures already read leave of the " +
             std::to_string(maxTotalPixels_) + " all may have";
    return false;
  }
  image = reader.read();
  if (image.isNull()) {
    reason = reader.errorString().toStdString();
    return false;
  }
  // The budgets were checked against the header's size, so a picture of another size would escape
  // them.
  if (image.size() != size) {
    reason = "its picture is not of the size its header gives";
    image = QImage();
    return false;
  }
  return true;
}

TextureCache::Source TextureCache::load(const std::string& key, const std::string& path) {
  Source s;
  s.key = key;
  QImage image;
  std::string reason;
  if (!decode(path, image, reason)) {
    warning() << "Warning: texture '" << path << "' cannot be read (" << reason << "); its nodes are drawn without it."
              << std::endl;
    return s;
  }
  // Gives each pixel as one 0xAARRGGBB word, the layout that the sums below and multiplied() rely
  // on.
  s.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Sources are not evicted one by one, so this total only grows until clear().
  decodedPixels_ += pixelsOf(s.image);
  double sum[4] = {0, 0, 0, 0};
  // The shift is 24, 16, 8, 0 for c = 0 to 3, which gives the order a, r, g, b of `mean`.
  for (int y = 0; y < s.image.height(); ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(s.image.constScanLine(y));
    for (int x = 0; x < s.image.width(); ++x)
      for (int c = 0; c < 4; ++c) sum[c] += (row[x] >> (24 - 8 * c)) & 0xff;
  }
  // Not zero, since decode() refuses empty sizes.
  const double n = 255.0 * s.image.width() * s.image.height();
  for (int c = 0; c < 4; ++c) s.mean[c] = sum[c] / n;
  return s;
}

// References to unordered_map elements survive rehashing, so `key` and the returned Source stay
// valid while others are added; clear() ends that.
const TextureCache::Source& TextureCache::source(const std::string& path) {
  auto spelled = keyOfPath_.find(path);
  if (spelled == keyOfPath_.end()) {
    const std::string canonical = canonicalPath(path);
    spelled = keyOfPath_.emplace(path, canonical.empty() ? path : canonical).first;
  }
  const std::string& key = spelled->second;
  auto found = sources_.find(key);
  if (found != sources_.end()) return found->second;
  return sources_.emplace(key, load(key, path)).first->second;
}

const QImage* TextureCache::tinted(const std::string& path, const Color& tint) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Source& s = source(path);
  if (s.image.isNull()) return nullptr;
  const auto key = std::make_pair(s.key, colorKey(tint));
  auto found = tinted_.find(key);
  if (found != tinted_.end()) return &found->second;
  // Checked before the new copy is added. Emptying the map destroys images handed out earlier,
  // hence the short lifetime promised for the returned pointer.
  if (tinted_.size() >= MaxTintedImages || tintedPixels_ + pixelsOf(s.image) > maxTintedPixels_) {
    tinted_.clear();
    tintedPixels_ = 0;
  }
  tintedPixels_ += pixelsOf(s.image);
  return &tinted_.emplace(key, multiplied(s.image, tint)).first->second;
}

bool TextureCache::averageTint(const std::string& path, const Color& tint, Color& average) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Source& s = source(path);
  if (s.image.isNull()) return false;
  const double alpha = s.mean[0] * tint.a / 255.0;
  // For a texture half opaque white and half transparent, all four means are 0.5. A tint of (200,
  // 100, 50, 255) then gives v = 1 and the colour (200, 100, 50) with alpha 128. A wholly
  // transparent texture takes v = 0, avoiding a division by zero.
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
  keyOfPath_.clear();
  sources_.clear();
  tinted_.clear();
  // The totals describe the maps' contents, so they must be reset together with them.
  decodedPixels_ = tintedPixels_ = 0;
}

}  // namespace mrv
