// One frame of a large graph at 1200 x 900: nodes at random places in a
// square, sized so that most are below a pixel and the rest a few pixels to a
// dozen, every node labelled, as many edges as nodes. "local" edges join
// neighbours (as a layout leaves them); "random" edges join any two nodes and
// cross the whole picture, the worst case for the line drawing. And a tidy
// tree drawn left to right whose links come from its recorded tree, as the
// view leaves it once it removed the hierarchy's edges.
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_frame
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Graph.h"
#include "core/LaidOutTree.h"
#include "core/Properties.h"
#include "core/Shapes.h"
#include "ogl/Camera.h"
#include "ogl/GlGraphComposite.h"

namespace mrv {
namespace {

constexpr int Width = 1200, Height = 900;
constexpr double Side = 1000;  // scene units of the square

struct Random {
  uint64_t state;
  double unit() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return double(state >> 11) * 0x1.0p-53;
  }
  uint32_t below(uint32_t n) { return uint32_t(unit() * n) % n; }
};

enum EdgeKind { LocalEdges = 0, RandomEdges = 1 };

struct Scene {
  std::unique_ptr<Graph> graph;
  Camera camera;
};

// Targets among the nodes of the same or a neighbouring grid cell.
std::vector<node> localTargets(const std::vector<node>& nodes, const std::vector<Coord>& at, Random& random) {
  const int cells = std::max(1, int(std::sqrt(nodes.size() / 4.0)));
  auto cellOf = [&](const Coord& c) {
    const int x = std::min(cells - 1, int(c.x / Side * cells)), y = std::min(cells - 1, int(c.y / Side * cells));
    return std::pair<int, int>(x, y);
  };
  std::vector<std::vector<uint32_t>> grid(size_t(cells) * cells);
  for (uint32_t i = 0; i < nodes.size(); ++i) {
    auto [x, y] = cellOf(at[i]);
    grid[size_t(y) * cells + x].push_back(i);
  }
  std::vector<node> targets(nodes.size());
  for (uint32_t i = 0; i < nodes.size(); ++i) {
    auto [x, y] = cellOf(at[i]);
    const int nx = std::clamp(x + int(random.below(3)) - 1, 0, cells - 1);
    const int ny = std::clamp(y + int(random.below(3)) - 1, 0, cells - 1);
    const auto& cell = grid[size_t(ny) * cells + nx];
    targets[i] = cell.empty() ? nodes[i] : nodes[cell[random.below(uint32_t(cell.size()))]];
  }
  return targets;
}

Scene makeScene(uint32_t count, EdgeKind kind) {
  Scene s;
  s.graph.reset(newGraph());
  Graph& g = *s.graph;
  auto* layout = g.getProperty<LayoutProperty>("viewLayout");
  auto* size = g.getProperty<SizeProperty>("viewSize");
  auto* color = g.getProperty<ColorProperty>("viewColor");
  auto* border = g.getProperty<ColorProperty>("viewBorderColor");
  auto* borderWidth = g.getProperty<DoubleProperty>("viewBorderWidth");
  auto* shape = g.getProperty<IntegerProperty>("viewShape");
  auto* label = g.getProperty<StringProperty>("viewLabel");
  auto* fontSize = g.getProperty<IntegerProperty>("viewFontSize");
  border->setAllNodeValue(Color(30, 30, 30));
  borderWidth->setAllNodeValue(1);
  fontSize->setAllNodeValue(12);
  Random random{count * 2654435761ull + kind};
  std::vector<node> nodes;
  g.addNodes(count, &nodes);
  std::vector<Coord> at(count);
  const int shapes[] = {NodeShape::Circle, NodeShape::Square, NodeShape::Window};
  for (uint32_t i = 0; i < count; ++i) {
    at[i] = Coord(float(random.unit() * Side), float(random.unit() * Side), 0);
    // Log-uniform from 0.2 to 15 scene units: 0.16 to 12 pixels once fitted.
    const float side = float(0.2 * std::exp(random.unit() * std::log(75.0)));
    layout->setNodeValue(nodes[i], at[i]);
    size->setNodeValue(nodes[i], Size(side, side, 1));
    color->setNodeValue(nodes[i], Color(uint8_t(random.below(256)), uint8_t(random.below(256)), 180, 255));
    shape->setNodeValue(nodes[i], shapes[random.below(3)]);
    label->setNodeValue(nodes[i], "node " + std::to_string(i));
  }
  const std::vector<node> targets = kind == LocalEdges ? localTargets(nodes, at, random) : std::vector<node>();
  for (uint32_t i = 0; i < count; ++i) {
    const node target = kind == LocalEdges ? targets[i] : nodes[random.below(count)];
    const edge e = g.addEdge(nodes[i], target);
    color->setEdgeValue(e, Color(90, 90, 90, 120));
  }
  s.camera.setViewport(Width, Height);
  s.camera.fitTo(Vec3f(0, 0, 0), Vec3f(float(Side), float(Side), 0));
  return s;
}

const Scene& sceneFor(uint32_t count, EdgeKind kind) {
  static std::map<std::pair<uint32_t, int>, Scene> scenes;
  auto key = std::make_pair(count, int(kind));
  auto found = scenes.find(key);
  if (found == scenes.end()) found = scenes.emplace(key, makeScene(count, kind)).first;
  return found->second;
}

// Draws the scene in every iteration; with `scaledLabels`, labels at their
// node's size, all of them that fit.
void drawFrames(benchmark::State& state, const Scene& scene, const Camera& camera, bool scaledLabels) {
  GlGraphComposite composite(scene.graph.get());
  if (scaledLabels) {
    GlGraphRenderingParameters parameters;
    parameters.setLabelScaled(true);
    parameters.setLabelsDensity(100);
    composite.setRenderingParameters(parameters);
  }
  QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    composite.draw(painter, camera);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_Frame(benchmark::State& state) {
  const Scene& scene = sceneFor(uint32_t(state.range(0)), EdgeKind(state.range(1)));
  drawFrames(state, scene, scene.camera, false);
  state.SetLabel(state.range(1) == LocalEdges ? "local edges" : "random edges");
  state.counters["nodes"] = double(state.range(0));
}

BENCHMARK(BM_Frame)
    ->ArgsProduct({{100000, 1000000}, {LocalEdges, RandomEdges}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The frame of local edges with every node a disc of one size (2 pixels),
// as a tidy or radial tree draws them: every name goes beside its node.
const Scene& pointSceneFor(uint32_t count) {
  static std::map<uint32_t, Scene> scenes;
  auto found = scenes.find(count);
  if (found == scenes.end()) {
    Scene s = makeScene(count, LocalEdges);
    s.graph->getProperty<IntegerProperty>("viewShape")->setAllNodeValue(NodeShape::Circle);
    s.graph->getProperty<SizeProperty>("viewSize")->setAllNodeValue(Size(2.5f, 2.5f, 1));
    found = scenes.emplace(count, std::move(s)).first;
  }
  return found->second;
}

// The same frames with labels scaled to their nodes, as the hierarchy view
// draws them: labels inside glyphs (mixed shapes) or beside point-like
// nodes (discs), window bands measured.
void BM_FrameScaledLabels(benchmark::State& state) {
  const Scene& scene = state.range(1) == 0 ? sceneFor(uint32_t(state.range(0)), LocalEdges)
                                           : pointSceneFor(uint32_t(state.range(0)));
  drawFrames(state, scene, scene.camera, true);
  state.SetLabel(state.range(1) == 0 ? "mixed shapes, scaled labels" : "discs, scaled labels beside");
  state.counters["nodes"] = double(state.range(0));
}

BENCHMARK(BM_FrameScaledLabels)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// A complete tree of `branching` children a node, levels left to right
// and each level's nodes spread evenly down the square, a parent in the
// middle of its children: as the tidy tree lays out a balanced tree. No
// edges; the recorded tree gives the links. Discs, every node named.
Scene treeScene(uint32_t branching, uint32_t levels) {
  Scene s;
  s.graph.reset(newGraph());
  Graph& g = *s.graph;
  auto tree = std::make_shared<LaidOutTree>();
  tree->drawing = LaidOutTree::Drawing::LinksLeftToRight;
  std::vector<uint32_t> levelStart{0};
  uint32_t width = 1;
  for (uint32_t d = 0; d < levels; ++d, width *= branching) levelStart.push_back(levelStart.back() + width);
  const uint32_t count = levelStart.back();
  g.addNodes(count, &tree->nodeOf);
  tree->parent.resize(count);
  auto* layout = g.getProperty<LayoutProperty>("viewLayout");
  auto* label = g.getProperty<StringProperty>("viewLabel");
  g.getProperty<IntegerProperty>("viewShape")->setAllNodeValue(NodeShape::Circle);
  g.getProperty<SizeProperty>("viewSize")->setAllNodeValue(Size(0.5f, 0.5f, 1));
  g.getProperty<IntegerProperty>("viewFontSize")->setAllNodeValue(12);
  for (uint32_t d = 0, w = 1; d < levels; ++d, w *= branching)
    for (uint32_t k = 0; k < w; ++k) {
      const uint32_t i = levelStart[d] + k;
      tree->parent[i] = d == 0 ? LaidOutTree::NoParent : levelStart[d - 1] + k / branching;
      layout->setNodeValue(tree->nodeOf[i], Coord(float(Side * d / (levels - 1)), float(Side * (k + 0.5) / w), 0));
      label->setNodeValue(tree->nodeOf[i], "node " + std::to_string(i));
    }
  recordLaidOutTree(&g, tree);
  s.camera.setViewport(Width, Height);
  s.camera.fitTo(Vec3f(0, 0, 0), Vec3f(float(Side), float(Side), 0));
  return s;
}

// The whole tree in view, then zoomed in 64 times on its middle, where the
// links of the deepest levels are long and most are culled.
void BM_FrameTreeLinks(benchmark::State& state) {
  static std::map<int64_t, Scene> scenes;
  const int64_t levels = state.range(0);
  auto found = scenes.find(levels);
  if (found == scenes.end()) found = scenes.emplace(levels, treeScene(10, uint32_t(levels))).first;
  const Scene& scene = found->second;
  Camera camera = scene.camera;
  if (state.range(1) != 0) camera.zoomAround(64, Width / 2.0, Height / 2.0);
  drawFrames(state, scene, camera, true);
  state.SetLabel(state.range(1) == 0 ? "whole tree, links and names" : "zoomed in 64x, links and names");
  state.counters["nodes"] = double(scene.graph->numberOfNodes());
}

// 111,111 and 1,111,111 nodes.
BENCHMARK(BM_FrameTreeLinks)
    ->ArgsProduct({{6, 7}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace mrv

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
