// Draws node labels after the nodes, biggest node first, so that under a
// density below 100 the labels of big nodes win the space. Density 100 draws
// every label; 0 draws no two that overlap; in between, label boxes are
// shrunk for the overlap test (by density %); below 0 they are inflated (by
// -density %), leaving more space between labels.
//
// Fixed labels keep the node's font size on screen ("viewFontSize"). Scaled
// labels fit their node (a window's title band) and so follow the zoom; they
// are hidden when that makes them too small to read. A node with a label path
// ("viewLabelPaths") has its label written along that path, sized by the
// thickness hint of "viewLabelPathsSize" (scene units) when scaled.
#pragma once

#include <QRectF>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "LabelFonts.h"
#include "LabelWidthBound.h"
#include "LabelOccupancyGrid.h"
#include "NodeProjection.h"
#include "RenderFrame.h"

class QPainter;

namespace mrv {

class LabelRenderer {
 public:
  LabelRenderer(const RenderFrame& frame, QPainter& painter);
  // `boxes` projected with label bounds from widthBound().
  void draw(const std::vector<NodeBox>& boxes);
  // The bound the projection measures labels with.
  const LabelWidthBound& widthBound();

  // Smallest pixel size a scaled label is drawn at.
  static constexpr int MinimumScaledPixels = 5;

 private:
  void drawCentred(const NodeBox& box);
  void drawOnPath(const NodeBox& box);
  // The pixel size that fits `text` in width x height, or 0 when too small.
  int fittingSize(const QString& text, double width, double height);
  LabelFont& font(int pixelSize);
  QRectF anchorOf(const NodeBox& box) const;
  QRectF densityBox(const QRectF& box) const;
  bool isFree(const QRectF& box) const;
  bool admit(const QRectF& box);

  const RenderFrame& frame_;
  QPainter& painter_;
  LabelFonts fonts_;
  int lastSize_ = -1;
  LabelFont* lastFont_ = nullptr;
  std::unique_ptr<LabelWidthBound> widthBound_;
  LabelOccupancyGrid grid_;
  int density_;
  bool scaled_;
};

}  // namespace mrv
