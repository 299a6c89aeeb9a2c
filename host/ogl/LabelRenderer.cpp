#include "LabelRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "GlyphPainter.h"
#include "PathLabel.h"
#include "RadixSort.h"

namespace mrv {

namespace {

// Measurements at this size scale linearly to the others.
constexpr int ReferencePixels = 32;
// Share of the anchor's height a scaled label may take: all of a title band,
// less of a glyph so that the glyph's colour stays visible around it.
constexpr double BandHeightShare = 0.9;
constexpr double GlyphHeightShare = 0.45;
constexpr double WidthShare = 0.92;
constexpr double CoarseSlack = 0.85;

QColor qcolor(const Color& c) { return QColor(c.r, c.g, c.b, c.a); }

double luminance(const Color& c) { return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0; }

// A window's label sits on its title band, which is drawn in the border
// colour; a label of about the same lightness (black on the default black
// border) would vanish, so it is drawn in black or white, whichever reads.
Color readableOn(const Color& label, const Color& band) {
  const double bandLight = luminance(band);
  if (std::abs(luminance(label) - bandLight) >= 0.4 || band.a < 64) return label;
  return bandLight > 0.5 ? Color(0, 0, 0, label.a) : Color(255, 255, 255, label.a);
}

}  // namespace

LabelRenderer::LabelRenderer(const RenderFrame& frame, QPainter& painter)
    : frame_(frame),
      painter_(painter),
      grid_(frame.width, frame.height),
      density_(frame.parameters.getLabelsDensity()),
      scaled_(frame.parameters.isLabelScaled()) {}

const LabelWidthBound& LabelRenderer::widthBound() {
  // Serving every size, the bound allows for advances rounded down at small
  // sizes as well as for kerning.
  if (!widthBound_)
    widthBound_ = std::make_unique<LabelWidthBound>(font(ReferencePixels).metrics, ReferencePixels, CoarseSlack);
  return *widthBound_;
}

LabelFont& LabelRenderer::font(int pixelSize) {
  // Neighbouring labels mostly share a size.
  if (pixelSize != lastSize_) {
    lastFont_ = &fonts_.at(pixelSize);
    lastSize_ = pixelSize;
  }
  return *lastFont_;
}

void LabelRenderer::draw(const std::vector<NodeBox>& boxes) {
  if (frame_.properties.label == nullptr) return;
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
  painter_.save();
  painter_.setRenderHint(QPainter::TextAntialiasing, frame_.parameters.isAntialiased());
  for (uint32_t i : labelled) {
    const NodeBox& box = boxes[i];
    if (box.has(NodeBox::LabelOnPath))
      drawOnPath(box);
    else
      drawCentred(box);
  }
  painter_.restore();
}

QRectF LabelRenderer::anchorOf(const NodeBox& box) const {
  const QRectF glyph(box.cx - box.hw, box.cy - box.hh, 2 * box.hw, 2 * box.hh);
  if (box.shape != NodeShape::Window) return glyph;
  const double border = std::min<double>(box.borderWidth, std::min(box.hw, box.hh));
  const QRectF inner = glyph.adjusted(border, border, -border, -border);
  return QRectF(inner.left(), inner.top(), inner.width(), windowBandHeight(glyph.width(), glyph.height()));
}

int LabelRenderer::fittingSize(const QString& text, double width, double height) {
  const LabelFont& reference = font(ReferencePixels);
  const double byHeight = height * ReferencePixels / reference.height;
  if (byHeight < MinimumScaledPixels) return 0;
  const double advance = reference.metrics.horizontalAdvance(text);
  const double byWidth = advance > 0 ? width * ReferencePixels / advance : byHeight;
  const int size = int(std::floor(std::min(byHeight, byWidth)));
  return size >= MinimumScaledPixels ? size : 0;
}

QRectF LabelRenderer::densityBox(const QRectF& box) const {
  // Shrinks by density % (overlap allowed), inflates by -density %.
  const double f = -density_ / 200.0;
  return box.adjusted(-box.width() * f, -box.height() * f, box.width() * f, box.height() * f);
}

bool LabelRenderer::isFree(const QRectF& box) const { return density_ >= 100 || grid_.isFree(densityBox(box)); }

bool LabelRenderer::admit(const QRectF& box) {
  if (!box.intersects(QRectF(0, 0, frame_.width, frame_.height))) return false;
  return density_ >= 100 || grid_.tryOccupy(densityBox(box));
}

void LabelRenderer::drawCentred(const NodeBox& box) {
  const QRectF anchor = anchorOf(box);
  const bool window = box.shape == NodeShape::Window;
  int size = box.fontSize;
  if (scaled_) {
    const double heightShare = window ? BandHeightShare : GlyphHeightShare;
    if (anchor.height() * heightShare < MinimumScaledPixels) return;
    // The label's lower bound caps the size that fits the width.
    if (box.labelBound > 0 && anchor.width() * WidthShare / box.labelBound < MinimumScaledPixels) return;
    size = fittingSize(QString::fromStdString(frame_.properties.nodeLabel(box.n)), anchor.width() * WidthShare,
                       anchor.height() * heightShare);
    if (size == 0) return;
  } else {
    // Boxes no wider than the text can be rule most labels of a crowded
    // frame out before the text is shaped: first from the bound the
    // projection gave, then from the advances at the label's own size.
    LabelFont& f = font(size);
    // A window too narrow for a letter and an ellipsis shows no label.
    if (window && anchor.width() < 2 * f.height) return;
    auto lowerBoxFree = [&](double lower) {
      if (window) lower = std::min(lower, anchor.width());
      return isFree(QRectF(anchor.center().x() - lower / 2, anchor.center().y() - f.height / 2, lower, f.height));
    };
    if (!lowerBoxFree(box.labelBound * size)) return;
    if (!lowerBoxFree(f.tightBound().perPixel(frame_.properties.nodeLabel(box.n)) * size)) return;
  }
  const LabelFont& f = font(size);
  QString label = QString::fromStdString(frame_.properties.nodeLabel(box.n));
  double width = f.metrics.horizontalAdvance(label);
  if (window && !scaled_ && width > anchor.width()) {
    // A window's label stays inside its window.
    label = f.metrics.elidedText(label, Qt::ElideRight, anchor.width());
    if (label.isEmpty()) return;
    width = f.metrics.horizontalAdvance(label);
  }
  const QRectF labelBox(anchor.center().x() - width / 2, anchor.center().y() - f.height / 2, width, f.height);
  if (!admit(labelBox)) return;
  painter_.setFont(f.font);
  const Color color = frame_.properties.nodeLabelColor(box.n);
  painter_.setPen(qcolor(window ? readableOn(color, box.border) : color));
  painter_.drawText(QPointF(labelBox.left(), labelBox.top() + f.metrics.ascent()), label);
}

void LabelRenderer::drawOnPath(const NodeBox& box) {
  const node n = box.n;
  std::vector<Point2> path;
  for (const Coord& c : frame_.properties.nodeLabelPath(n)) path.push_back(frame_.mapping.map(c));
  const double length = pathLength(path);
  if (!(length > 0)) return;
  QString label = QString::fromStdString(frame_.properties.nodeLabel(n));
  int size = box.fontSize;
  if (scaled_) {
    const std::vector<double>& hints = frame_.properties.nodeLabelPathSize(n);
    double thickness = 2 * box.hh;
    if (!hints.empty()) thickness = *std::min_element(hints.begin(), hints.end()) * frame_.mapping.zoom();
    size = fittingSize(label, length * WidthShare, thickness * BandHeightShare);
    if (size == 0) return;
  }
  const LabelFont& f = font(size);
  if (!scaled_ && f.metrics.horizontalAdvance(label) > length) {
    label = f.metrics.elidedText(label, Qt::ElideRight, length);
    if (label.isEmpty()) return;
  }
  PathLabelLayout layout;
  if (!layoutAlongPath(std::move(path), label, f.metrics, layout)) return;
  if (!admit(layout.bounds)) return;
  painter_.setFont(f.font);
  painter_.setPen(qcolor(frame_.properties.nodeLabelColor(n)));
  drawAlongPath(painter_, layout, f.metrics);
}

}  // namespace mrv
