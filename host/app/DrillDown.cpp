/*
 * Keeps a stack of steps into the picture, each with the node looked into and the camera from
 * before the step. A double-click is resolved to a node by targetOf(), and lookInto() pushes a
 * step and flies to a camera fitted around that node's subtree. Going up, home or to a crumb pops
 * steps and flies back to a stored camera. The top of the stack is the only record of the current
 * node; crumbs and paths are worked out from it and the tree on demand. A redrawn picture empties
 * the stack.
 */
#include "DrillDown.h"

#include <cmath>

#include "CameraFlight.h"
#include "Picture.h"
#include "SceneEvents.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "ogl/GlMainWidget.h"
#include "ogl/VisualProperties.h"

namespace mrv {

namespace {

struct Box {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void add(double x, double y) {
    // One NaN or infinite coordinate would otherwise spoil the fit for the whole subtree.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  // Holds until a first point is added, as x0 starts at +infinity and x1 at -infinity; a single
  // point is not empty.
  bool empty() const { return x1 < x0; }
};

void addNode(Box& box, const VisualProperties& p, node n) {
  if (p.nodeShape(n) == NodeShape::Polygon && !p.nodePolygon(n).empty()) {
    for (const Coord& c : p.nodePolygon(n)) box.add(c.x, c.y);
    return;
  }
  // Sizes may be negative, hence the fabs: the box needs the extent on both sides of the centre.
  const Coord c = p.position(n);
  const Size s = p.nodeSize(n);
  box.add(c.x - std::fabs(s.x) / 2, c.y - std::fabs(s.y) / 2);
  box.add(c.x + std::fabs(s.x) / 2, c.y + std::fabs(s.y) / 2);
}

}  // namespace

DrillDown::DrillDown(Picture* picture, SceneEvents* events, CameraFlight* flight, QObject* parent)
    : QObject(parent), picture_(picture), flight_(flight) {
  connect(events, &SceneEvents::doubleClicked, this, &DrillDown::doubleClicked);
  connect(picture, &Picture::redrawn, this, &DrillDown::forget);
}

// Asks the tree rather than listing trail_, because one step can go down several levels at once.
std::vector<node> DrillDown::path() {
  return current().isValid() ? picture_->tree().pathTo(current()) : std::vector<node>();
}

std::vector<node> DrillDown::crumbNodes() {
  const node root = picture_->tree().soleRoot();
  // The first entry is there even when it is invalid, so crumbs() may call front(), and level k of
  // the bar is nodes[k].
  std::vector<node> nodes{root};
  for (node n : path())
    if (n != root) nodes.push_back(n);
  return nodes;
}

QStringList DrillDown::crumbs() {
  Graph* drawn = picture_->drawnGraph();
  auto* label = drawn != nullptr ? dynamic_cast<StringProperty*>(drawn->getProperty("viewLabel")) : nullptr;
  auto labelOf = [&](node n) {
    const std::string text = label != nullptr && drawn->isElement(n) ? label->getNodeValue(n) : std::string();
    return text.empty() ? QString("#%1").arg(n.id) : QString::fromStdString(text);
  };
  const std::vector<node> nodes = crumbNodes();
  QStringList texts;
  if (nodes.front().isValid()) {
    texts << labelOf(nodes.front());
  } else {
    const std::string name = picture_->inputGraph() != nullptr ? picture_->inputGraph()->getName() : std::string();
    texts << (name.empty() || name == "unnamed" ? QString("All") : QString::fromStdString(name));
  }
  for (size_t k = 1; k < nodes.size(); ++k) texts << labelOf(nodes[k]);
  return texts;
}

Camera DrillDown::cameraOnSubtree(node n) {
  GlMainWidget* scene = picture_->scene();
  Camera camera = scene != nullptr ? scene->getScene()->getCamera() : Camera();
  Graph* drawn = picture_->drawnGraph();
  const PictureTree& tree = picture_->tree();
  if (scene == nullptr || drawn == nullptr || !tree.holds(n)) return camera;
  const VisualProperties p = VisualProperties::of(*drawn);
  Box box;
  const std::vector<node>& order = tree.depthFirst();
  // A subtree is one unbroken run of the depth-first order, from the node's own position up to,
  // not including, subtreeEnd().
  for (uint32_t k = tree.positionOf(n), end = tree.subtreeEnd(n); k < end; ++k) addNode(box, p, order[k]);
  if (box.empty()) return camera;
  camera.setViewport(scene->width(), scene->height());
  camera.fitTo(Vec3f(float(box.x0), float(box.y0), 0), Vec3f(float(box.x1), float(box.y1), 0));
  return camera;
}

void DrillDown::doubleClicked(const QPoint& position) {
  GlMainWidget* scene = picture_->scene();
  if (scene == nullptr) return;
  node n;
  edge e;
  if (scene->pickNodesEdges(position.x(), position.y(), n, e) && n.isValid()) lookInto(targetOf(n));
}

node DrillDown::targetOf(node picked) {
  const PictureTree& tree = picture_->tree();
  if (!tree.holds(picked) || !tree.isLeaf(picked)) return picked;
  // The first node on the way to the leaf below where the view is: below
  // the node looked into, or below the one root that is the whole picture.
  const std::vector<node> way = tree.pathTo(picked);
  // For a leaf L under root R by way of A and B, the way is R, A, B, L. From the whole picture
  // first is 1 and gives A; with A looked into it is 2 and gives B. With L itself looked into,
  // first is past the end and L is returned, which lookInto() then ignores.
  size_t first = !way.empty() && way.front() == tree.soleRoot() ? 1 : 0;
  for (size_t k = 0; k < way.size(); ++k)
    if (way[k] == current()) first = k + 1;
  return first < way.size() ? way[first] : picked;
}

void DrillDown::lookInto(node n) {
  GlMainWidget* scene = picture_->scene();
  if (scene == nullptr || !picture_->tree().holds(n) || n == current()) return;
  // The camera has to be stored before flyTo() starts to move it.
  trail_.push_back({n, scene->getScene()->getCamera()});
  flyTo(cameraOnSubtree(n));
  emit pathChanged();
}

void DrillDown::goUp() {
  if (trail_.empty()) return;
  const Camera before = trail_.back().before;
  trail_.pop_back();
  flyTo(before);
  emit pathChanged();
}

void DrillDown::goHome() {
  if (trail_.empty()) return;
  // The oldest step holds the camera from before the first look inside; the later ones are dropped
  // unused.
  const Camera before = trail_.front().before;
  trail_.clear();
  flyTo(before);
  emit pathChanged();
}

void DrillDown::goToCrumb(int level) {
  const std::vector<node> nodes = crumbNodes();
  if (level <= 0) {
    goHome();
    return;
  }
  if (size_t(level) >= nodes.size()) return;
  const node target = nodes[size_t(level)];
  if (target == current()) return;
  // Back to where the steps in below the crumb started, as if the crumb's
  // node had been the one looked into from there.
  const PictureTree& tree = picture_->tree();
  // The trail is not empty here: with no step taken there is just one crumb, and the level check
  // above has returned.
  Camera before = trail_.front().before;
  // Say A and then C were looked into, with B between them. Crumb B drops the step to C, keeps A,
  // and pushes B with the camera from before C, so that going up from B returns there. Crumb A
  // also drops C, but A is then current and its old camera is flown to.
  while (!trail_.empty() && !tree.isAncestorOrSelf(trail_.back().into, target)) {
    before = trail_.back().before;
    trail_.pop_back();
  }
  if (current() == target) {
    flyTo(before);
  } else {
    trail_.push_back({target, before});
    flyTo(cameraOnSubtree(target));
  }
  emit pathChanged();
}

void DrillDown::flyTo(const Camera& camera) { flight_->fly(picture_->scene(), camera); }

void DrillDown::forget() {
  // A reload fits the camera to the new picture; the trail meant the old one.
  if (trail_.empty()) return;
  trail_.clear();
  emit pathChanged();
}

}  // namespace mrv
