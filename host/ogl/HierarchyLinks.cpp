#include "HierarchyLinks.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "LabelContrast.h"
#include "LinkCurve.h"
#include "NodeProjection.h"
#include "Parallelism.h"

namespace mrv {

namespace {

constexpr uint32_t None = LaidOutTree::NoParent;
constexpr size_t ParallelThreshold = 4096;

struct LinkBuilder {
  const RenderFrame& frame;
  const LaidOutTree& tree;
  Point2 centre;
  Color colour;
  EdgePaths::Part& out;

  void prefetch(uint32_t child) const {
    if (frame.properties.layout == nullptr) return;
    __builtin_prefetch(&frame.properties.layout->getNodeValue(tree.nodeOf[child]));
    __builtin_prefetch(&frame.properties.layout->getNodeValue(tree.nodeOf[tree.parent[child]]));
  }

  void add(uint32_t child) {
    const Point2 a = frame.mapping.map(frame.properties.position(tree.nodeOf[tree.parent[child]]));
    const Point2 b = frame.mapping.map(frame.properties.position(tree.nodeOf[child]));
    const LinkControls c = tree.drawing == LaidOutTree::Drawing::LinksRadial ? radialLink(centre, a, b)
                                                                              : horizontalLink(a, b);
    // A cubic lies inside the box of its control points.
    const double x0 = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x}), x1 = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
    const double y0 = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y}), y1 = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
    if (!std::isfinite(x0 + x1 + y0 + y1)) return;
    if (!meetsViewport(float(x0), float(y0), float(x1), float(y1), frame.width, frame.height)) return;
    EdgePath path;
    path.pos = child;
    path.first = uint32_t(out.points.size());
    path.sourceColor = path.targetColor = colour;
    if (x1 - x0 < 1 && y1 - y0 < 1)
      out.points.push_back({(x0 + x1) / 2, (y0 + y1) / 2});
    else
      appendCubic(c, out.points);
    path.count = uint32_t(out.points.size()) - path.first;
    path.y0 = float(y0);
    path.y1 = float(y1);
    out.paths.push_back(path);
  }
};

}  // namespace

Color HierarchyLinks::colourOver(const Color& background) {
  // d3's links: a dark grey at 40 % over a light background.
  return relativeLuminance(background) > 0.4 ? Color(85, 85, 85, 100) : Color(200, 200, 200, 100);
}

void HierarchyLinks::select(const Graph& graph, const std::shared_ptr<const LaidOutTree>& tree) {
  tree_ = tree;
  stamp_ = graph.structureStamp();
  children_.clear();
  const LaidOutTree& t = *tree;
  const uint32_t bound = graph.nodeIdBound();
  // The tree index of every node the graph still holds.
  std::vector<uint32_t> indexOf(bound, None);
  for (uint32_t i = 0; i < t.nodeOf.size(); ++i) {
    const node n = t.nodeOf[i];
    if (n.id < bound && graph.isElement(n)) indexOf[n.id] = i;
  }
  std::vector<uint8_t> joined(t.nodeOf.size(), 0);
  for (edge e : graph.edges()) {
    const auto& [s, d] = graph.ends(e);
    const uint32_t a = s.id < bound ? indexOf[s.id] : None, b = d.id < bound ? indexOf[d.id] : None;
    if (a == None || b == None) continue;
    if (t.parent[b] == a) joined[b] = 1;
    if (t.parent[a] == b) joined[a] = 1;
  }
  auto held = [&](uint32_t i) { return t.nodeOf[i].id < bound && indexOf[t.nodeOf[i].id] == i; };
  for (uint32_t i = 0; i < t.nodeOf.size(); ++i) {
    const uint32_t p = t.parent[i];
    if (p != None && p < t.nodeOf.size() && !joined[i] && held(i) && held(p)) children_.push_back(i);
  }
}

bool HierarchyLinks::build(const RenderFrame& frame, EdgePaths& paths) {
  std::shared_ptr<const LaidOutTree> tree = findLaidOutTree(&frame.graph);
  if (tree == nullptr || !drawsLinks(tree->drawing) || frame.properties.layout == nullptr) {
    paths.reset(0);
    paths.index();
    return false;
  }
  if (tree != tree_ || !(frame.graph.structureStamp() == stamp_)) select(frame.graph, tree);
  const Point2 centre = frame.mapping.map(Coord(tree->centreX, tree->centreY, 0));
  const Color colour = colourOver(frame.parameters.getBackgroundColor());
  const size_t count = children_.size();
  const int threads = renderThreads(count, ParallelThreshold);
  std::vector<EdgePaths::Part>& parts = paths.reset(size_t(threads));
  constexpr size_t Ahead = 16;
#pragma omp parallel num_threads(threads)
  {
    // Blocks in thread order, as the edges are built.
    const size_t team = size_t(omp_get_num_threads()), t = size_t(omp_get_thread_num());
    LinkBuilder builder{frame, *tree, centre, colour, parts[t]};
    for (size_t i = count * t / team, end = count * (t + 1) / team; i < end; ++i) {
      if (i + Ahead < end) builder.prefetch(children_[i + Ahead]);
      builder.add(children_[i]);
    }
  }
  paths.index();
  return count > 0;
}

}  // namespace mrv
