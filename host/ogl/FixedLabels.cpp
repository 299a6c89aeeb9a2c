#include "FixedLabels.h"

#include <QPainter>

#include <algorithm>

#include "../core/Shapes.h"
#include "CellNesting.h"
#include "LabelAnchors.h"
#include "LabelContrast.h"
#include "RadixSort.h"

namespace mrv {

namespace {

QColor qcolor(const Color& c) { return QColor(c.r, c.g, c.b, c.a); }

}  // namespace

FixedLabels::FixedLabels(const RenderFrame& frame, QPainter& painter, LabelText& text, LabelOccupancyGrid& grid)
    : frame_(frame), painter_(painter), text_(text), grid_(grid), density_(frame.parameters.getLabelsDensity()) {}

void FixedLabels::draw(const std::vector<NodeBox>& boxes, const std::function<void(const NodeBox&)>& onPath) {
  std::vector<uint32_t> labelled;
  bool oneDepth = true;
  for (uint32_t i = 0; i < boxes.size(); ++i)
    if (boxes[i].has(NodeBox::Labelled)) {
      oneDepth = oneDepth && boxes[i].z == boxes[labelled.empty() ? i : labelled.front()].z;
      labelled.push_back(i);
    }
  // Boxes come in drawing order: within one depth that is already biggest
  // first, and a drawing at one depth needs no second sort.
  if (!oneDepth) {
    std::vector<uint64_t> keys(labelled.size());
    for (size_t k = 0; k < labelled.size(); ++k) keys[k] = ~orderableBits(boxes[labelled[k]].area());
    const std::vector<uint32_t> order = stableOrderByKey(keys);
    std::vector<uint32_t> sorted(order.size());
    for (size_t k = 0; k < order.size(); ++k) sorted[k] = labelled[order[k]];
    labelled.swap(sorted);
  }
  for (uint32_t i : labelled) {
    if (boxes[i].has(NodeBox::LabelOnPath))
      onPath(boxes[i]);
    else
      drawLabel(boxes[i]);
  }
}

QRectF FixedLabels::densityBox(const QRectF& box) const {
  // Shrinks by density % (overlap allowed), inflates by -density %.
  const double f = -density_ / 200.0;
  return box.adjusted(-box.width() * f, -box.height() * f, box.width() * f, box.height() * f);
}

bool FixedLabels::isFree(const QRectF& box) const { return density_ >= 100 || grid_.isFree(densityBox(box)); }

bool FixedLabels::admit(const QRectF& box) {
  if (!box.intersects(QRectF(0, 0, frame_.width, frame_.height))) return false;
  return density_ >= 100 || grid_.tryOccupy(densityBox(box));
}

void FixedLabels::drawLabel(const NodeBox& box) {
  const bool window = box.shape == NodeShape::Window;
  const float band = window ? windowBandOf(frame_, box) : 0.0f;
  // A window's name sits in its band when it has one, else in its body.
  const QRectF anchor = !window ? QRectF(box.cx - box.hw, box.cy - box.hh, 2 * box.hw, 2 * box.hh)
                        : band > 0 ? windowBandRect(box, band)
                                   : windowInside(box);
  const int size = box.fontSize;
  LabelFont& f = text_.font(size);
  // A window too narrow for a letter and an ellipsis shows no label.
  if (window && anchor.width() < 2 * f.height) return;
  // Boxes no wider than the text can be rule most labels of a crowded frame
  // out before the text is shaped: first from the bound the projection gave,
  // then from the advances at the label's own size.
  auto lowerBoxFree = [&](double lower) {
    if (window) lower = std::min(lower, anchor.width());
    return isFree(QRectF(anchor.center().x() - lower / 2, anchor.center().y() - f.height / 2, lower, f.height));
  };
  if (!lowerBoxFree(box.labelBound * size)) return;
  if (!lowerBoxFree(f.tightBound().perPixel(frame_.properties.nodeLabel(box.n)) * size)) return;
  QString label = QString::fromStdString(frame_.properties.nodeLabel(box.n));
  double width = f.metrics.horizontalAdvance(label);
  if (window && width > anchor.width()) {
    // A window's label stays inside its window.
    label = f.metrics.elidedText(label, Qt::ElideRight, anchor.width());
    if (label.isEmpty()) return;
    width = f.metrics.horizontalAdvance(label);
  }
  const QRectF labelBox(anchor.center().x() - width / 2, anchor.center().y() - f.height / 2, width, f.height);
  if (!admit(labelBox)) return;
  painter_.setFont(f.font);
  const Color color = frame_.properties.nodeLabelColor(box.n);
  const Color behind = band > 0 ? box.border : seenOver(frame_.parameters.getBackgroundColor(), box.fill);
  painter_.setPen(qcolor(window ? readableOn(color, behind) : color));
  painter_.drawText(QPointF(labelBox.left(), labelBox.top() + f.metrics.ascent()), label);
}

}  // namespace mrv
