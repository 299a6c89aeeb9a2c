// Direct access to the pixels of a QImage in Format_ARGB32_Premultiplied, for
// the elements too small or too many to hand to QPainter one by one. Work is
// split into horizontal bands, one per task: every drawing call is limited to
// the rows of its band, so threads never write the same pixel and each pixel
// still sees the elements in drawing order.
#pragma once

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ColorMath.h"
#include "Parallelism.h"

class QPainter;

namespace mrv {

struct RowBand {
  int begin, end;  // rows [begin, end)
};

class PixelCanvas {
 public:
  PixelCanvas() = default;
  PixelCanvas(uint32_t* pixels, int width, int height, int stride)
      : pixels_(pixels), width_(width), height_(height), stride_(stride) {}

  // The canvas of the image `painter` draws on, when it can be written
  // directly: a premultiplied ARGB32 image, no transform, no clipping.
  static bool ofPainter(QPainter& painter, PixelCanvas& canvas);

  int width() const { return width_; }
  int height() const { return height_; }

  // Blends `color` scaled by `coverage` (0..255) at (x, y) when the pixel is
  // inside the image and the band.
  void blend(int x, int y, Argb color, uint32_t coverage, const RowBand& band) {
    if (x < 0 || x >= width_ || y < band.begin || y >= band.end || coverage == 0) return;
    uint32_t& dst = pixels_[size_t(y) * stride_ + x];
    const Argb src = coverage >= 255 ? color : scaled(color, coverage);
    dst = (src >> 24) == 255 ? src : over(dst, src);
  }
  uint32_t* row(int y) const { return pixels_ + size_t(y) * stride_; }
  // Blends on a pixel already known to be inside the image and the band.
  void blendInside(int x, int y, Argb src) {
    uint32_t& dst = pixels_[size_t(y) * stride_ + x];
    dst = (src >> 24) == 255 ? src : over(dst, src);
  }

  // Calls draw(i, band) for every element i in [0, count) whose rows
  // (rowRange(i, y0, y1)) meet a band, each band on its own task and in
  // element order, in parallel when the count makes it worth it.
  template <typename RowRange, typename Draw>
  void drawInBands(size_t count, RowRange rowRange, Draw draw) const {
    const int threads = renderThreads(count, 2048);
    const int tasks = threads == 1 ? 1 : std::max(1, std::min(height_, 2 * threads));
    if (tasks == 1) {
      const RowBand all{0, height_};
      for (size_t i = 0; i < count; ++i) draw(i, all);
      return;
    }
    const int rows = (height_ + tasks - 1) / tasks;
    auto bandOf = [&](float y) {
      if (!(y >= 0)) return 0;  // also NaN
      if (y >= float(height_)) return tasks - 1;
      return std::min(tasks - 1, int(y) / rows);
    };
    // Element lists per band (compressed rows), so that a band reads only
    // the elements that reach it.
    std::vector<uint32_t> offsets(tasks + 1, 0);
    for (size_t i = 0; i < count; ++i) {
      float y0, y1;
      rowRange(i, y0, y1);
      for (int b = bandOf(y0 - 1), e = bandOf(y1 + 1); b <= e; ++b) ++offsets[b + 1];
    }
    for (int t = 0; t < tasks; ++t) offsets[t + 1] += offsets[t];
    std::vector<uint32_t> members(offsets[tasks]);
    std::vector<uint32_t> fill(offsets.begin(), offsets.end() - 1);
    for (size_t i = 0; i < count; ++i) {
      float y0, y1;
      rowRange(i, y0, y1);
      for (int b = bandOf(y0 - 1), e = bandOf(y1 + 1); b <= e; ++b) members[fill[b]++] = uint32_t(i);
    }
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
    for (int t = 0; t < tasks; ++t) {
      const RowBand band{t * rows, std::min(height_, (t + 1) * rows)};
      if (band.begin >= band.end) continue;
      for (uint32_t k = offsets[t]; k < offsets[t + 1]; ++k) draw(size_t(members[k]), band);
    }
  }

 private:
  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, stride_ = 0;
};

}  // namespace mrv
