/*
 * Draws the built edge paths by one of two routes. Without a canvas, paintPath() strokes them one
 * by one through QPainter in graph order. With one, drawInBands() is given callbacks that report a
 * path's rows, gather its data, raster it within a band and prefetch its points. rasterPath()
 * blends premultiplied colours, while paintPath() hands Qt the plain ones.
 */
#include "EdgeRenderer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <cmath>

#include "ColorMath.h"
#include "LineRaster.h"
#include "PixelCanvas.h"

namespace mrv {

namespace {

QColor qcolor(const Color& c) { return QColor(c.r, c.g, c.b, c.a); }

void rasterPath(PixelCanvas& canvas, const EdgePath& path, const Point2* pts, bool antialiased,
                const RowBand& band) {
  const Argb from = premultiplied(path.sourceColor), to = premultiplied(path.targetColor);
  if (path.count == 1) {
    // Tested before the casts, because int() truncates towards zero and would move a dot at -0.5
    // into column 0.
    if (pts[0].x >= 0 && pts[0].y >= 0 && pts[0].x < canvas.width() && pts[0].y < band.end)
      canvas.blend(int(pts[0].x), int(pts[0].y), from, 255, band);
    return;
  }
  // A single colour needs no lengths, which spares the square roots of the gradient below.
  if (from == to) {
    for (uint32_t k = 1; k < path.count; ++k) drawLine(canvas, pts[k - 1], pts[k], from, from, antialiased, band);
    return;
  }
  double total = 0;
  for (uint32_t k = 1; k < path.count; ++k) total += std::hypot(pts[k].x - pts[k - 1].x, pts[k].y - pts[k - 1].y);
  // Coincident points have no length to share out, and the divisions below need a total above
  // zero.
  if (total <= 0) return;
  double done = 0;
  for (uint32_t k = 1; k < path.count; ++k) {
    const double step = std::hypot(pts[k].x - pts[k - 1].x, pts[k].y - pts[k - 1].y);
    // The weight is the share of the length already drawn: for chords of 30 and 10 pixels the
    // joint gets 256 * 30 / 40 = 192 on both sides, so no colour step shows there.
    const Argb ca = mix(from, to, uint32_t(256 * done / total));
    done += step;
    // The cap holds the weight to 256, the most mix() takes; beyond it 256 - t would wrap round.
    const Argb cb = mix(from, to, uint32_t(256 * std::min(1.0, done / total)));
    drawLine(canvas, pts[k - 1], pts[k], ca, cb, antialiased, band);
  }
}

void paintPath(QPainter& painter, const EdgePath& path, const Point2* pts) {
  if (path.count == 1) {
    painter.setPen(QPen(qcolor(path.sourceColor), 0));
    painter.drawPoint(QPointF(pts[0].x, pts[0].y));
    return;
  }
  QPolygonF line;
  line.reserve(int(path.count));
  for (uint32_t k = 0; k < path.count; ++k) line << QPointF(pts[k].x, pts[k].y);
  if (path.sourceColor == path.targetColor) {
    painter.setPen(QPen(qcolor(path.sourceColor), 1));
  } else {
    QLinearGradient gradient(line.first(), line.last());
    gradient.setColorAt(0, qcolor(path.sourceColor));
    gradient.setColorAt(1, qcolor(path.targetColor));
    painter.setPen(QPen(QBrush(gradient), 1));
  }
  painter.drawPolyline(line);
}

}  // namespace

void drawEdgePaths(const EdgePaths& edges, QPainter& painter, PixelCanvas* canvas, bool antialiased,
                   std::vector<EdgeInBand>& storage) {
  if (canvas == nullptr) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    edges.forEach([&](const EdgePath& path, const Point2* pts) { paintPath(painter, path, pts); });
    painter.restore();
    return;
  }
  canvas->drawInBands(
      edges.size(), storage,
      [&](size_t i, float& y0, float& y1) {
        const EdgePath& path = edges.path(i);
        y0 = path.y0;
        y1 = path.y1;
      },
      [&](size_t i) {
        const EdgePath& path = edges.path(i);
        // The path is copied next to its point address, so a band need not search the parts again;
        // the address holds only until the paths are rebuilt.
        return EdgeInBand{path, edges.pointsOf(path, i)};
      },
      [&](const EdgeInBand& e, const RowBand& band) { rasterPath(*canvas, e.path, e.points, antialiased, band); },
      [](const EdgeInBand& e) { __builtin_prefetch(e.points); });
}

}  // namespace mrv
