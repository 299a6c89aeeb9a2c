// Three figures of a drawn graph's bundled edges, measured with the
// renderer's own curves and pixels:
//   - the share of edges whose drawn curve turns through at most 1.5 pi in
//     total (the sum of the absolute turns between its chords);
//   - the number of bends, and of points of the drawn curves, outside the
//     bounds of the nodes;
//   - the ink: pixels the edges cover at the given size, over the pixels
//     the same edges cover drawn straight; once as the renderer draws them
//     (antialiased: any touched pixel counts), once as lines one pixel wide.
//
//   morvane GRAPH ... --bundle --export-drawn drawn.graphml
//   bench_bundling_figures drawn.graphml [WIDTHxHEIGHT [EDGES.png [SCENE.png]]]
// (default 1600x1000; EDGES.png receives the bundled edges as measured,
// SCENE.png the whole drawing with its edges shown, as the window shows it
// once edges are switched on, which the view switches off for tree maps)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/Graph.h"
#include "core/Properties.h"
#include "io/GraphFileImport.h"
#include "ogl/Camera.h"
#include "ogl/EdgeCurve.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/RenderFrame.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

double totalTurn(const std::vector<mrv::Point2>& curve) {
  double turn = 0;
  double previous = NAN;
  for (size_t i = 1; i < curve.size(); ++i) {
    const double dx = curve[i].x - curve[i - 1].x, dy = curve[i].y - curve[i - 1].y;
    if (dx * dx + dy * dy < 1e-12) continue;
    const double heading = std::atan2(dy, dx);
    if (!std::isnan(previous)) turn += std::fabs(std::remainder(heading - previous, 2 * Pi));
    previous = heading;
  }
  return turn;
}

int inkedPixels(mrv::Graph* graph, const mrv::Camera& camera, int width, int height, const char* save,
                bool nodes = false) {
  mrv::GlGraphComposite composite(graph);
  mrv::GlGraphRenderingParameters parameters;
  parameters.setDisplayNodes(nodes);
  parameters.setViewNodeLabel(nodes);
  parameters.setDisplayEdges(true);
  composite.setRenderingParameters(parameters);
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  composite.draw(painter, camera);
  painter.end();
  if (save != nullptr) image.save(QString::fromLocal8Bit(save));
  int inked = 0;
  for (int y = 0; y < height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) inked += qGray(row[x]) < 250 ? 1 : 0;
  }
  return inked;
}

// Pixels covered by the polylines drawn one pixel wide without smoothing.
class LineInk {
 public:
  LineInk(int width, int height) : width_(width), height_(height), bitmap_(size_t(width) * height, 0) {}
  void add(const std::vector<mrv::Point2>& line) {
    for (size_t i = 1; i < line.size(); ++i) plot(line[i - 1], line[i]);
  }
  size_t covered() const {
    size_t n = 0;
    for (uint8_t v : bitmap_) n += v;
    return n;
  }

 private:
  void plot(mrv::Point2 a, mrv::Point2 b) {
    int x = int(std::lround(a.x)), y = int(std::lround(a.y));
    const int tx = int(std::lround(b.x)), ty = int(std::lround(b.y));
    const int dx = std::abs(tx - x), dy = -std::abs(ty - y), sx = x < tx ? 1 : -1, sy = y < ty ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      if (x >= 0 && y >= 0 && x < width_ && y < height_) bitmap_[size_t(y) * width_ + size_t(x)] = 1;
      if (x == tx && y == ty) break;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
  }
  int width_, height_;
  std::vector<uint8_t> bitmap_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DRAWN.graphml [WIDTHxHEIGHT [EDGES.png [SCENE.png]]]\n", argv[0]);
    return 2;
  }
  int width = 1600, height = 1000;
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "bad size '%s'\n", argv[2]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  mrv::ImportError error;
  std::unique_ptr<mrv::Graph> graph(mrv::importGraphFile(argv[1], error));
  if (!graph) {
    std::fprintf(stderr, "%s: cannot read the drawn graph\n", argv[1]);
    return 2;
  }
  // The camera a snapshot uses: the drawing fitted into the picture.
  mrv::Camera camera;
  camera.setViewport(width, height);
  mrv::Vec3f min, max;
  mrv::GlGraphComposite(graph.get()).boundingBox(min, max);
  camera.fitTo(min, max);
  const mrv::GlGraphRenderingParameters defaults;
  const mrv::RenderFrame frame(*graph, camera, defaults);
  const mrv::VisualProperties& p = frame.properties;

  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (mrv::node n : graph->nodes()) {
    const mrv::Coord c = p.position(n);
    const mrv::Size s = p.nodeSize(n);
    x0 = std::min(x0, double(c.x) - s.x / 2), x1 = std::max(x1, double(c.x) + s.x / 2);
    y0 = std::min(y0, double(c.y) - s.y / 2), y1 = std::max(y1, double(c.y) + s.y / 2);
  }
  // The same bounds in pixels, a quarter pixel of slack for rounding.
  const mrv::Point2 corner0 = frame.mapping.map(mrv::Coord(float(x0), float(y0), 0));
  const mrv::Point2 corner1 = frame.mapping.map(mrv::Coord(float(x1), float(y1), 0));
  const double px0 = std::min(corner0.x, corner1.x) - 0.25, px1 = std::max(corner0.x, corner1.x) + 0.25;
  const double py0 = std::min(corner0.y, corner1.y) - 0.25, py1 = std::max(corner0.y, corner1.y) + 0.25;
  size_t edges = 0, gentle = 0, bends = 0, outside = 0, curveOutside = 0;
  std::vector<mrv::Point2> control, curve;
  LineInk bundledLines(width, height), straightLines(width, height);
  for (mrv::edge e : graph->edges()) {
    const auto& ends = graph->ends(e);
    control.clear();
    control.push_back(frame.mapping.map(p.position(ends.first)));
    for (const mrv::Coord& b : p.bends(e)) {
      control.push_back(frame.mapping.map(b));
      ++bends;
      outside += b.x < x0 || b.x > x1 || b.y < y0 || b.y > y1 ? 1 : 0;
    }
    control.push_back(frame.mapping.map(p.position(ends.second)));
    mrv::edgeCurvePoints(p.edgeShape(e), control, curve);
    for (const mrv::Point2& q : curve) curveOutside += q.x < px0 || q.x > px1 || q.y < py0 || q.y > py1 ? 1 : 0;
    bundledLines.add(curve);
    straightLines.add({control.front(), control.back()});
    ++edges;
    gentle += totalTurn(curve) <= 1.5 * Pi ? 1 : 0;
  }
  const char* save = argc > 3 ? argv[3] : nullptr;
  const int bundledInk = inkedPixels(graph.get(), camera, width, height, save);
  if (argc > 4) inkedPixels(graph.get(), camera, width, height, argv[4], true);
  if (p.layout != nullptr)
    for (mrv::edge e : graph->edges()) p.layout->setEdgeValue(e, std::vector<mrv::Coord>());
  const int straightInk = inkedPixels(graph.get(), camera, width, height, nullptr);
  std::printf("edges\t%zu\nturning at most 1.5 pi\t%.2f%%\nbends\t%zu\nbends outside the nodes' bounds\t%zu\n",
              edges, edges ? 100.0 * gentle / edges : 100.0, bends, outside);
  std::printf("curve points outside the nodes' bounds\t%zu\n", curveOutside);
  std::printf("ink bundled / straight, as drawn\t%d / %d = %.3f\n", bundledInk, straightInk,
              straightInk ? double(bundledInk) / straightInk : 0.0);
  const size_t bundledPixels = bundledLines.covered(), straightPixels = straightLines.covered();
  std::printf("ink bundled / straight, 1 px lines\t%zu / %zu = %.3f\n", bundledPixels, straightPixels,
              straightPixels ? double(bundledPixels) / double(straightPixels) : 0.0);
  return 0;
}
