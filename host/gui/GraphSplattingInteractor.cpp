/*
 * Paints a map of node density over the scene in an overlay that exists only while the interactor
 * is installed. A repaint goes through paintDensity to densityCells, which projects the nodes of
 * the "viewLayout" property through the camera, counts them on a coarse grid, blurs it and colours
 * the cells. Nothing is cached: each painting recomputes the map from the current graph, camera
 * and options. The slider and the combo box drive the same setters as callers do, and the setters
 * write back to the controls.
 */
#include "GraphSplattingInteractor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "../core/PluginLister.h"
#include "../core/Properties.h"
#include "../ogl/Camera.h"
#include "../ogl/GlGraphComposite.h"
#include "../ogl/GlMainWidget.h"
#include "../ogl/GlScene.h"
#include "DensityGrid.h"
#include "SceneOverlay.h"

namespace mrv {

GraphSplattingInteractor::GraphSplattingInteractor(PluginContext* context)
    : GlMainWidgetInteractor(
          {tr("Density of the nodes"), QStringLiteral(":/morvane/gui/icons/32/i_splatting.png"),
           tr("<h3>Graph splatting</h3>"
              "<p>Colours the scene by the density of the node positions: every node spreads a "
              "Gaussian kernel, and the sum is shown from transparent (no node near) to the "
              "strongest colour of the scale (the densest place in view).</p>"
              "<p>The <b>kernel width</b> sets how far a node spreads; the map follows the "
              "camera, and the mouse and keys still work on the scene.</p>"),
           2, Qt::ArrowCursor}) {
  (void)context;
}

// Uninstalls here because virtual calls made from the base destructor no longer reach this class's
// overrides.
GraphSplattingInteractor::~GraphSplattingInteractor() {
  uninstall();
  // A parent widget deletes its children itself, so only options without a parent are deleted
  // here. The QPointer is null if they are already gone.
  if (options_ != nullptr && options_->parent() == nullptr) delete options_.data();
}

void GraphSplattingInteractor::construct() {
  GlMainWidgetInteractor::construct();
  // A second call keeps the existing widget and its connections.
  if (options_ != nullptr) return;
  options_ = new QWidget();
  options_->setObjectName(QStringLiteral("splattingOptions"));
  auto* layout = new QFormLayout(options_);
  kernelSlider_ = new QSlider(Qt::Horizontal, options_);
  kernelSlider_->setObjectName(QStringLiteral("kernelWidthSlider"));
  kernelSlider_->setRange(minimumKernelWidth, maximumKernelWidth);
  kernelSlider_->setValue(kernelWidth_);
  kernelSlider_->setToolTip(tr("Standard deviation of the kernel, in pixels"));
  layout->addRow(tr("Kernel width"), kernelSlider_);
  scaleCombo_ = new QComboBox(options_);
  scaleCombo_->setObjectName(QStringLiteral("colorScaleCombo"));
  scaleCombo_->addItems(DensityColorScale::scaleNames());
  scaleCombo_->setCurrentIndex(scale_.scale());
  layout->addRow(tr("Colour scale"), scaleCombo_);
  // Connected only after the controls are filled: adding items to an empty combo box selects its
  // first row, and that signal would otherwise reach setColorScale and could replace the scale
  // already chosen.
  connect(kernelSlider_.data(), &QSlider::valueChanged, this, &GraphSplattingInteractor::setKernelWidth);
  connect(scaleCombo_.data(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &GraphSplattingInteractor::setColorScale);
}

// Clamps to the allowed range, so 100 becomes 80. Setting the slider emits valueChanged, which
// calls back in here; kernelWidth_ is stored first so that this second call finds an equal value
// and stops.
void GraphSplattingInteractor::setKernelWidth(int pixels) {
  pixels = std::clamp(pixels, minimumKernelWidth, maximumKernelWidth);
  if (pixels == kernelWidth_) return;
  kernelWidth_ = pixels;
  if (kernelSlider_ != nullptr && kernelSlider_->value() != pixels) kernelSlider_->setValue(pixels);
  updateOverlay();
}

// The combo box's row is used directly as the Scale value, so the order of scaleNames() must match
// the enum. Unlike a kernel width, a value out of range is ignored instead of clamped.
void GraphSplattingInteractor::setColorScale(int scale) {
  if (scale < DensityColorScale::Heat || scale > DensityColorScale::Greys || scale == scale_.scale())
    return;
  scale_ = DensityColorScale(static_cast<DensityColorScale::Scale>(scale));
  if (scaleCombo_ != nullptr && scaleCombo_->currentIndex() != scale) scaleCombo_->setCurrentIndex(scale);
  updateOverlay();
}

bool GraphSplattingInteractor::eventFilter(QObject*, QEvent*) {
  // The map only looks: every event goes on to the scene.
  return false;
}

void GraphSplattingInteractor::installedOn(GlMainWidget* widget) {
  // The callback captures this, so the overlay must not outlive the interactor; uninstalledFrom
  // deletes it.
  overlay_ = new SceneOverlay(widget, [this](QPainter& painter, const QSize&) { paintDensity(painter); });
  overlay_->setObjectName(QStringLiteral("densityOverlay"));
}

void GraphSplattingInteractor::uninstalledFrom(GlMainWidget*) { delete overlay_.data(); }

void GraphSplattingInteractor::updateOverlay() {
  if (overlay_ != nullptr) overlay_->update();
}

// Builds the map in four steps: splat each node, blur, find the maximum, colour each cell relative
// to it. Returns a null image when there is no widget, camera, graph, layout or density to show;
// cellSize may then be left as the caller set it.
QImage GraphSplattingInteractor::densityCells(double& cellSize) const {
  GlMainWidget* widget = glMainWidget();
  Camera* cam = camera();
  if (widget == nullptr || cam == nullptr) return QImage();
  const GlGraphComposite* composite = widget->getScene()->getGlGraphComposite();
  Graph* graph = composite != nullptr ? composite->getGraph() : nullptr;
  if (graph == nullptr) return QImage();
  const auto* layout = dynamic_cast<const LayoutProperty*>(graph->getProperty("viewLayout"));
  if (layout == nullptr) return QImage();

  // About three cells per deviation resolve the kernel; finer cells would
  // only cost time.
  cellSize = std::max(1.0, kernelWidth_ / 3.0);
  // The deviation in cells: a width of 14 gives cells of about 4.67 pixels and a sigma of 3, while
  // a width of 2 gives cells of 1 pixel, the smallest allowed, and a sigma of 2.
  const double sigma = kernelWidth_ / cellSize;
  // Nodes just outside the view still tint its border: the grid extends
  // beyond the view by the kernel's reach.
  const int margin = DensityGrid::kernelRadius(sigma) + 1;
  // Rounded up so that the cells cover the last pixels: 800 pixels at 4.67 per cell need 172
  // cells, which span about 803 pixels.
  const int inner = static_cast<int>(std::ceil(widget->width() / cellSize));
  const int innerRows = static_cast<int>(std::ceil(widget->height() / cellSize));
  if (inner <= 0 || innerRows <= 0) return QImage();
  DensityGrid grid(inner + 2 * margin, innerRows + 2 * margin);
  for (node n : graph->nodes()) {
    double px = 0, py = 0;
    cam->sceneToScreen(layout->getNodeValue(n), px, py);
    // The margin shifts the view's left and top edges to column and row `margin`, which leaves
    // room for nodes at slightly negative pixels.
    grid.splat(px / cellSize + margin, py / cellSize + margin);
  }
  grid.blur(sigma);
  const float highest = grid.maximum();
  // Without any density there is nothing to colour, and the division by `highest` below needs a
  // positive value. Written this way, the test also catches NaN.
  if (!(highest > 0)) return QImage();

  QImage cells(inner, innerRows, QImage::Format_ARGB32_Premultiplied);
  for (int r = 0; r < innerRows; ++r) {
    auto* line = reinterpret_cast<QRgb*>(cells.scanLine(r));
    // Reads past the margin, so the picture holds only the cells of the view.
    for (int c = 0; c < inner; ++c) line[c] = scale_.colorAt(grid.at(c + margin, r + margin) / highest);
  }
  return cells;
}

void GraphSplattingInteractor::paintDensity(QPainter& painter) const {
  double cellSize = 1;
  const QImage cells = densityCells(cellSize);
  if (cells.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The target is the cells' full extent, not the widget's size: squeezing the rounded-up last
  // cell into the widget would shift the map against the nodes.
  painter.drawImage(QRectF(0, 0, cells.width() * cellSize, cells.height() * cellSize), cells);
}

// Uses the overlay's own painting, so both show the same map. With a widget but no density the
// picture is fully transparent, not null.
QImage GraphSplattingInteractor::densityPicture() const {
  GlMainWidget* widget = glMainWidget();
  if (widget == nullptr) return QImage();
  QImage picture(widget->size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  paintDensity(painter);
  return picture;
}

MRV_PLUGIN(GraphSplattingInteractor)

}  // namespace mrv
