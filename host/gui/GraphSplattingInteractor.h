// A density map of the node positions laid over the scene: each node's
// position, seen through the camera, is splatted on a grid and blurred with a
// Gaussian kernel (DensityGrid), then coloured from transparent to a colour
// ramp (DensityColorScale). The map follows the camera and the graph; mouse
// and keys pass through to the scene. Its options: kernel width and colour
// scale.
#pragma once

#include <QImage>
#include <QPointer>

#include "DensityColorScale.h"
#include "GlMainWidgetInteractor.h"

class QComboBox;
class QSlider;

namespace mrv {

struct PluginContext;
class SceneOverlay;

class GraphSplattingInteractor : public GlMainWidgetInteractor {
  Q_OBJECT
 public:
  explicit GraphSplattingInteractor(PluginContext* context = nullptr);
  ~GraphSplattingInteractor() override;

  std::string name() const override { return "GraphSplattingInteractor"; }
  std::string group() const override { return "Information"; }
  std::string info() const override { return "Density map of the node positions"; }

  void construct() override;
  // The options (kernel width, colour scale); built by construct().
  QWidget* configurationWidget() const override { return options_; }
  QWidget* configurationOptionsWidget() const override { return options_; }

  // Standard deviation of the kernel, in pixels.
  int kernelWidth() const { return kernelWidth_; }
  void setKernelWidth(int pixels);
  DensityColorScale::Scale colorScale() const { return scale_.scale(); }
  void setColorScale(int scale);

  static constexpr int minimumKernelWidth = 2;
  static constexpr int maximumKernelWidth = 80;

  // What the overlay shows, at the widget's size: transparent where no node
  // is near; a null image when not installed on a GlMainWidget.
  QImage densityPicture() const;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
  void installedOn(GlMainWidget* widget) override;
  void uninstalledFrom(GlMainWidget* widget) override;

 private:
  // One pixel per grid cell; `cellSize` widget pixels per cell.
  QImage densityCells(double& cellSize) const;
  void paintDensity(QPainter& painter) const;
  void updateOverlay();

  int kernelWidth_ = 14;
  DensityColorScale scale_;
  QPointer<SceneOverlay> overlay_;
  QPointer<QWidget> options_;
  QPointer<QSlider> kernelSlider_;
  QPointer<QComboBox> scaleCombo_;
};

}  // namespace mrv
