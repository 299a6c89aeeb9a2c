// Labels drawn at their node's own font size ("viewFontSize"), when labels
// are not scaled: biggest node first, so that under a density below 100 the
// labels of big nodes win the space. Density 100 draws every label; 0 draws
// no two that overlap; in between, label boxes are shrunk for the overlap
// test (by density %); below 0 they are inflated (by -density %), leaving
// more space between labels. A window's label sits in its title band, else
// in its body, elided to stay inside; other labels are centred on the node.
#pragma once

#include <QRectF>

#include <functional>
#include <vector>

#include "LabelOccupancyGrid.h"
#include "LabelText.h"
#include "NodeProjection.h"
#include "RenderFrame.h"

class QPainter;

namespace mrv {

class FixedLabels {
 public:
  // Shares the renderer's fonts and taken space.
  FixedLabels(const RenderFrame& frame, QPainter& painter, LabelText& text, LabelOccupancyGrid& grid);
  // The labels of `boxes`; those along a path are handed to `onPath`.
  void draw(const std::vector<NodeBox>& boxes, const std::function<void(const NodeBox&)>& onPath);
  // Takes `box` for a label when it meets the frame and the density lets
  // it in; false when it does not.
  bool admit(const QRectF& box);

 private:
  void drawLabel(const NodeBox& box);
  QRectF densityBox(const QRectF& box) const;
  bool isFree(const QRectF& box) const;

  const RenderFrame& frame_;
  QPainter& painter_;
  LabelText& text_;
  LabelOccupancyGrid& grid_;
  int density_;
};

}  // namespace mrv
