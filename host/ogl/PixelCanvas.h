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

  // Calls draw(item, band) with item = makeItem(i) for every element i in
  // [0, count) whose rows (rowRange(i, y0, y1)) meet a band, each band on
  // its own task and in element order, in parallel when the count makes it
  // worth it. The items of all bands are made first, band after band, into
  // `storage` (kept by the caller from frame to frame): a band then reads
  // its elements in a row, where reading them through indices would miss
  // the cache on nearly every one. `prefetch(item)` is given the item a few
  // places ahead of the one drawn, to ask for what it points to.
  template <typename Item, typename RowRange, typename MakeItem, typename Draw, typename Prefetch>
  void drawInBands(size_t count, std::vector<Item>& storage, RowRange rowRange, MakeItem makeItem, Draw draw,
                   Prefetch prefetch) const {
    const int threads = renderThreads(count, 2048);
    const int tasks = threads == 1 ? 1 : std::max(1, std::min(height_, 2 * threads));
    if (tasks == 1) {
      const RowBand all{0, height_};
      for (size_t i = 0; i < count; ++i) draw(makeItem(i), all);
      return;
    }
    const std::vector<size_t> offsets = fillBands(count, tasks, threads, storage, rowRange, makeItem);
    const int rows = (height_ + tasks - 1) / tasks;
    constexpr size_t Ahead = 8;
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
    for (int t = 0; t < tasks; ++t) {
      const RowBand band{t * rows, std::min(height_, (t + 1) * rows)};
      if (band.begin >= band.end) continue;
      const size_t end = offsets[t + 1];
      for (size_t k = offsets[t]; k < end; ++k) {
        if (k + Ahead < end) prefetch(storage[k + Ahead]);
        draw(storage[k], band);
      }
    }
  }

 private:
  // Fills `storage` with the items of every band, band after band and in
  // element order within a band; returns where each band starts, then the
  // total. Two parallel passes over contiguous chunks of the elements: one
  // counting each chunk's members of every band, one writing them where the
  // counts of the chunks before put them.
  template <typename Item, typename RowRange, typename MakeItem>
  std::vector<size_t> fillBands(size_t count, int tasks, int threads, std::vector<Item>& storage,
                                RowRange rowRange, MakeItem makeItem) const {
    const int rows = (height_ + tasks - 1) / tasks;
    auto bandOf = [&](float y) {
      if (!(y >= 0)) return 0;  // also NaN
      if (y >= float(height_)) return tasks - 1;
      return std::min(tasks - 1, int(y) / rows);
    };
    // counts[c * tasks + b]: members of band b in chunk c, then where they go.
    std::vector<size_t> counts(size_t(threads) * tasks, 0);
    std::vector<size_t> offsets(size_t(tasks) + 1, 0);
#pragma omp parallel num_threads(threads)
    {
      // The team may be smaller than asked for.
      const int team = omp_get_num_threads(), c = omp_get_thread_num();
      auto chunkBegin = [&](int k) { return count * size_t(k) / size_t(team); };
      // Counted apart from the shared table, which would bounce between
      // the threads' caches.
      std::vector<size_t> own(size_t(tasks), 0);
      for (size_t i = chunkBegin(c), end = chunkBegin(c + 1); i < end; ++i) {
        float y0, y1;
        rowRange(i, y0, y1);
        for (int b = bandOf(y0 - 1), e = bandOf(y1 + 1); b <= e; ++b) ++own[b];
      }
      std::copy(own.begin(), own.end(), counts.begin() + ptrdiff_t(c) * tasks);
#pragma omp barrier
#pragma omp single
      {
        size_t next = 0;
        for (int b = 0; b < tasks; ++b) {
          offsets[b] = next;
          for (int k = 0; k < team; ++k) {
            const size_t n = counts[size_t(k) * tasks + b];
            counts[size_t(k) * tasks + b] = next;
            next += n;
          }
        }
        offsets[tasks] = next;
        // Resized, not cleared: only the items past the last frame's are
        // value-initialised.
        storage.resize(next);
      }
      std::copy(counts.begin() + ptrdiff_t(c) * tasks, counts.begin() + ptrdiff_t(c + 1) * tasks, own.begin());
      for (size_t i = chunkBegin(c), end = chunkBegin(c + 1); i < end; ++i) {
        float y0, y1;
        rowRange(i, y0, y1);
        const int b0 = bandOf(y0 - 1), b1 = bandOf(y1 + 1);
        if (b0 > b1) continue;
        const Item item = makeItem(i);
        for (int b = b0; b <= b1; ++b) storage[own[b]++] = item;
      }
    }
    return offsets;
  }

  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, stride_ = 0;
};

}  // namespace mrv
