#include "GlMainWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <utility>

#include "../core/Graph.h"
#include "../core/GraphEvent.h"
#include "../core/Iterator.h"
#include "../core/PropertyInterface.h"
#include "EdgeGeometry.h"
#include "ElementPicker.h"
#include "GlGraphComposite.h"
#include "RenderFrame.h"
#include "Snapshot.h"
#include "io/OutputFile.h"

namespace mrv {

namespace {

QColor qcolor(const Color& c) { return QColor(c.r, c.g, c.b, c.a); }

}  // namespace

GlMainWidget::GlMainWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  scene_.getCamera().setViewport(width(), height());
}

GlMainWidget::~GlMainWidget() { stopObserving(); }

void GlMainWidget::setGraph(Graph* graph) {
  stopObserving();
  pickIndex_.clear();
  emphasis_ = SceneEmphasis();
  scene_.setGraph(graph);
  if (graph != nullptr) observeGraph(graph);
  draw(true);
}

void GlMainWidget::setForeground(Foreground foreground) {
  foreground_ = std::move(foreground);
  update();
}

void GlMainWidget::observeGraph(Graph* graph) {
  observedGraph_ = graph;
  // Observed, not listened to: a rebuild of a million elements then costs
  // the graph one queued notice instead of a call per element.
  graph->addObserver(this);
  observeVisibleProperties();
}

void GlMainWidget::observeVisibleProperties() {
  // Inherited properties are drawn as well, so they are observed as well.
  for (PropertyInterface* property : iterate(observedGraph_->getObjectProperties()))
    if (observedProperties_.insert(property).second) property->addObserver(this);
}

void GlMainWidget::stopObserving() {
  for (Observable* property : observedProperties_) property->removeObserver(this);
  observedProperties_.clear();
  if (observedGraph_ != nullptr) {
    observedGraph_->removeObserver(this);
    observedGraph_ = nullptr;
  }
}

void GlMainWidget::treatEvents(const std::vector<Event>& events) {
  if (movesNodes(events)) pickIndex_.clear();
  // A held batch carries one notice per sender, so an added property is
  // found by looking, not by reading the batch. A deleted one has already
  // left observedProperties_ through observableDestroyed.
  if (observedGraph_ != nullptr) observeVisibleProperties();
  // Qt merges the update requests of a batch into one repaint.
  update();
}

bool GlMainWidget::movesNodes(const std::vector<Event>& events) const {
  // A selection or a colour changes no node's place: a million-node index
  // is not rebuilt for it.
  static const std::set<std::string> geometry = {"viewLayout", "viewSize", "viewShape", "viewPolygonCoords"};
  for (const Event& event : events) {
    const auto* property = dynamic_cast<const PropertyInterface*>(event.sender());
    if (property == nullptr || geometry.count(property->getName()) > 0) return true;
  }
  return false;
}

void GlMainWidget::setEmphasis(SceneEmphasis emphasis) {
  emphasis_ = std::move(emphasis);
  update();
}

void GlMainWidget::observableDestroyed(Observable* object) {
  if (object == observedGraph_) {
    // The registration on the graph is already gone; the properties of an
    // ancestor graph are still alive and must be left.
    observedGraph_ = nullptr;
    stopObserving();
    pickIndex_.clear();
    emphasis_ = SceneEmphasis();
    scene_.setGraph(nullptr);
    update();
    return;
  }
  if (observedProperties_.erase(object) > 0) {
    pickIndex_.clear();
    update();
  }
}

void GlMainWidget::draw(bool graphChanged) {
  pendingGraphChanged_ = pendingGraphChanged_ || graphChanged;
  update();
}

void GlMainWidget::redraw() { update(); }

void GlMainWidget::paintEvent(QPaintEvent*) {
  const QSize size = this->size();
  if (frame_.size() != size) frame_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  if (!frame_.isNull()) {
    scene_.getCamera().setViewport(size.width(), size.height());
    QPainter imagePainter(&frame_);
    render(imagePainter, size.width(), size.height());
    imagePainter.end();
    QPainter widgetPainter(this);
    widgetPainter.drawImage(0, 0, frame_);
  }
  const bool graphChanged = pendingGraphChanged_;
  pendingGraphChanged_ = false;
  emit viewDrawn(this, graphChanged);
}

void GlMainWidget::resizeEvent(QResizeEvent* event) {
  // The centre stays where it was: resizing shows more or less around it.
  scene_.getCamera().setViewport(event->size().width(), event->size().height());
  QWidget::resizeEvent(event);
}

void GlMainWidget::render(QPainter& painter, int width, int height) const {
  Camera camera = scene_.getCamera();
  camera.setViewport(width, height);
  render(painter, camera);
}

void GlMainWidget::render(QPainter& painter, const Camera& camera) const {
  const GlGraphComposite* composite = scene_.getGlGraphComposite();
  const Color background = composite ? composite->getRenderingParameters().getBackgroundColor()
                                     : GlGraphRenderingParameters().getBackgroundColor();
  painter.fillRect(QRect(0, 0, camera.viewportWidth(), camera.viewportHeight()), qcolor(background));
  if (composite != nullptr) {
    composite->draw(painter, camera);
    if (composite->getGraph() != nullptr)
      paintEmphasis(painter, RenderFrame(*composite->getGraph(), camera, composite->getRenderingParameters()),
                    emphasis_);
  }
  if (foreground_) {
    painter.save();
    foreground_(painter, camera.viewportWidth(), camera.viewportHeight());
    painter.restore();
  }
}

Camera GlMainWidget::pictureCamera(int width, int height, bool fit) const {
  Camera camera = scene_.getCamera();
  const int ownWidth = std::max(1, this->width()), ownHeight = std::max(1, this->height());
  camera.setViewport(width, height);
  if (fit) {
    if (const GlGraphComposite* composite = scene_.getGlGraphComposite()) {
      Vec3f min, max;
      composite->boundingBox(min, max);
      camera.fitTo(min, max);
    }
  } else if (width != ownWidth || height != ownHeight) {
    // Another size shows the same part of the scene, scaled to fit in it.
    camera.setZoom(camera.getZoom() * std::min(double(width) / ownWidth, double(height) / ownHeight));
  }
  return camera;
}

bool GlMainWidget::pickNodesEdges(int x, int y, node& n, edge& e) const {
  n = node();
  e = edge();
  const GlGraphComposite* composite = scene_.getGlGraphComposite();
  if (composite == nullptr || composite->getGraph() == nullptr) return false;
  const Graph& graph = *composite->getGraph();
  Camera camera = scene_.getCamera();
  camera.setViewport(width(), height());
  const GlGraphRenderingParameters parameters = composite->getRenderingParameters();
  const RenderFrame frame(graph, camera, parameters);
  // Pixel (x, y) is picked at its centre, where it is drawn.
  const double px = x + 0.5, py = y + 0.5;
  if (parameters.isDisplayNodes()) {
    if (!pickIndex_.built()) pickIndex_.build(graph);
    n = pickIndex_.pick(frame, px, py);
    if (n.isValid()) return true;
  }
  if (parameters.isDisplayEdges()) {
    if (!pickEdges_) pickEdges_ = std::make_unique<EdgePaths>();
    buildEdgePaths(frame, *pickEdges_);
    e = pickEdge(frame, *pickEdges_, px, py);
  }
  return e.isValid();
}

QImage GlMainWidget::createPicture(int width, int height, bool fit) const {
  if (width <= 0 || height <= 0) width = this->width(), height = this->height();
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  render(painter, pictureCamera(image.width(), image.height(), fit));
  painter.end();
  return image;
}

bool GlMainWidget::writeSnapshot(QIODevice& device, const std::string& name, int width, int height,
                                 std::string& error, bool fit) const {
  if (width <= 0 || height <= 0) width = std::max(1, this->width()), height = std::max(1, this->height());
  const Camera camera = pictureCamera(width, height, fit);
  return mrv::writeSnapshot(
      snapshotFormatOf(name), width, height, [&](QPainter& painter) { render(painter, camera); }, device, name,
      error);
}

bool GlMainWidget::saveSnapshot(const std::string& path, int width, int height, std::string& error,
                                bool fit) const {
  if (snapshotFormatOf(path) == SnapshotFormat::Unknown) {
    error = "cannot write " + path + ": unknown picture format (use .png, .svg or .pdf)";
    return false;
  }
  OutputFile out(path);
  return out.start(error) && writeSnapshot(out, path, width, height, error, fit) && out.finishAndCommit(error);
}

}  // namespace mrv
