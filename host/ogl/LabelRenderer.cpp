#include "LabelRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "../core/Graph.h"
#include "../core/Shapes.h"
#include "CellNesting.h"
#include "LabelAnchors.h"
#include "LabelContrast.h"
#include "LabelText.h"
#include "PathLabel.h"
#include "PathLabelRooms.h"
#include "RadixSort.h"

namespace mrv {

namespace {

// Share of the room a scaled label may take: all of a title band's height,
// less of a glyph so that the glyph's colour stays visible around it.
constexpr double BandHeightShare = 1.0;
constexpr double GlyphHeightShare = 0.45;
constexpr double DiscHeightShare = 0.5;
constexpr double PathHeightShare = 0.8;
constexpr double WidthShare = 0.92;
// Names beside a node: a little larger than the node, within these sizes.
constexpr int BesideMinimumPreferred = 9;
constexpr int BesideMaximum = 13;

QColor qcolor(const Color& c) { return QColor(c.r, c.g, c.b, c.a); }


}  // namespace

LabelRenderer::LabelRenderer(const RenderFrame& frame, QPainter& painter)
    : frame_(frame),
      painter_(painter),
      grid_(frame.width, frame.height),
      fixed_(frame, painter, text_, grid_),
      density_(frame.parameters.getLabelsDensity()),
      scaled_(frame.parameters.isLabelScaled()) {}

QString LabelRenderer::labelOf(const NodeBox& box) const {
  return QString::fromStdString(frame_.properties.nodeLabel(box.n));
}

Color LabelRenderer::behindGlyph(const Color& fill) const {
  return seenOver(frame_.parameters.getBackgroundColor(), fill);
}

int LabelRenderer::capOf(const NodeBox& box) const { return std::max<int>(box.fontSize, MinimumScaledPixels); }

void LabelRenderer::draw(const std::vector<NodeBox>& boxes) {
  if (frame_.properties.label == nullptr) return;
  painter_.save();
  painter_.setRenderHint(QPainter::TextAntialiasing, frame_.parameters.isAntialiased());
  if (scaled_)
    drawScaled(boxes);
  else
    fixed_.draw(boxes, [this](const NodeBox& box) { drawOnPath(box); });
  painter_.restore();
}

// ---- scaled labels ------------------------------------------------------

namespace {

// `indices` into `boxes`, sorted by `key` of their box, stably.
template <typename Key>
std::vector<uint32_t> inOrder(const std::vector<uint32_t>& indices, const Key& key, const std::vector<NodeBox>& boxes) {
  std::vector<uint64_t> keys(indices.size());
  for (size_t k = 0; k < indices.size(); ++k) keys[k] = key(boxes[indices[k]]);
  const std::vector<uint32_t> order = stableOrderByKey(keys);
  std::vector<uint32_t> sorted(order.size());
  for (size_t k = 0; k < order.size(); ++k) sorted[k] = indices[order[k]];
  return sorted;
}

}  // namespace

bool LabelRenderer::mayFitInside(const NodeBox& box) const {
  // A 7-pixel line is about 8 pixels high and a letter with an ellipsis
  // about as wide.
  const double least = MinimumScaledPixels * 1.1;
  return 2 * box.hh >= least && 2 * box.hw >= least;
}

void LabelRenderer::drawScaled(const std::vector<NodeBox>& boxes) {
  const BesideLabels beside(frame_, boxes);
  // Names beside nodes do not cover the nodes themselves; where the nodes
  // leave no room even for a few letters next to one, its name is not tried.
  if (beside.mode() != BesideLabels::Mode::None) markPointNodes(boxes);
  const LabelFont& smallest = text_.font(MinimumScaledPixels);
  const double fewLetters = LabelText::MinimumElidedLetters * 0.5 * MinimumScaledPixels;
  auto mayGoBeside = [&](const NodeBox& b) {
    if (b.shape != NodeShape::Circle || beside.mode() == BesideLabels::Mode::None) return false;
    for (int spot = 0; spot < beside.spots(b); ++spot)
      if (!grid_.meetsMarks(beside.place(b, fewLetters, smallest.height, spot))) return true;
    return false;
  };
  // Inside labels first, title bands and then the smallest glyph first;
  // then names beside nodes, those that did not fit inside theirs among
  // them, in the order BesideLabels gives. Labels that cannot show go no
  // further. A path label is placed inside or not at all: where its name
  // cannot show, it is not tried.
  const std::vector<char> pathMayShow = pathRooms().mayShow(boxes);
  std::vector<uint32_t> inside, besides;
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    const NodeBox& b = boxes[i];
    if (!b.has(NodeBox::Labelled)) continue;
    if (b.has(NodeBox::LabelOnPath)) {
      if (pathMayShow[i]) inside.push_back(i);
    } else if (mayFitInside(b)) {
      inside.push_back(i);
    } else if (mayGoBeside(b)) {
      besides.push_back(i);
    }
  }
  // A title band is the inner cell's own, beside its children's cells and
  // never over them: its name goes first, so that a child's name cannot
  // take the room around it.
  auto insideOrder = [&](const NodeBox& b) -> uint64_t {
    return windowBandOf(frame_, b) > 0 ? 0 : 1 + uint64_t(orderableBits(b.area()));
  };
  for (uint32_t i : inOrder(inside, insideOrder, boxes)) {
    const NodeBox& b = boxes[i];
    if (!drawInside(b) && mayGoBeside(b)) besides.push_back(i);
  }
  for (uint32_t i : inOrder(besides, [&](const NodeBox& b) { return ~orderableBits(float(beside.priority(b))); }, boxes))
    drawBeside(boxes[i], beside);
}

bool LabelRenderer::drawInside(const NodeBox& b) {
  if (b.has(NodeBox::LabelOnPath)) {
    drawOnPath(b);
    return true;
  }
  switch (b.shape) {
    case NodeShape::Window:
      return drawInWindow(b);
    case NodeShape::Circle:
      return drawInDisc(b);
    case NodeShape::Polygon:
      return b.has(NodeBox::Outlined) ? drawInPolygon(b) : drawInBox(b);
    default:
      return drawInBox(b);
  }
}

LabelBox LabelRenderer::spaced(const LabelBox& box) const {
  if (density_ >= 0) return box;
  // Below 0 labels keep -density % of their size free around them.
  LabelBox wider = box;
  const double f = 1 - density_ / 200.0;
  wider.hw *= f, wider.hh *= f;
  return wider;
}

bool LabelRenderer::placeText(const Fitted& fitted, const LabelBox& box, const NodeBox& node, const Color& behind,
                              bool overLines) {
  if (fitted.size == 0) return false;
  if (!box.bounds().intersects(QRectF(0, 0, frame_.width, frame_.height))) return false;
  if (!grid_.tryOccupy(spaced(box))) return false;
  LabelText::Backing backing;
  // The name of a cell holding others lies over its children's colours;
  // a name beside its node may lie over the lines of the tree.
  backing.halo = frame_.nesting != nullptr && node.shape != NodeShape::Window && frame_.nesting->holdsOthers(node);
  if (overLines) backing.box = &frame_.parameters.getBackgroundColor();
  text_.draw(painter_, fitted, box, readableOn(frame_.properties.nodeLabelColor(node.n), behind), backing);
  return true;
}

bool LabelRenderer::centreTaken(const NodeBox& box, double x, double y) {
  // Every label of `box` centred at (x, y) covers this square: its side is
  // the smallest line's height or the least width of the name at that size
  // (the projection's bound of it, or a few letters when elided).
  const LabelFont& smallest = text_.font(MinimumScaledPixels);
  const double least = std::min({double(smallest.height), double(box.labelBound) * MinimumScaledPixels,
                                 LabelText::MinimumElidedLetters * 0.4 * MinimumScaledPixels});
  return !grid_.isFree(LabelBox{x, y, least / 2, least / 2});
}

bool LabelRenderer::drawInRoom(const NodeBox& box, const QRectF& room, double heightShare, const Color& behind) {
  // Most cells of a crowded frame are ruled out before their name is shaped.
  if (centreTaken(box, room.center().x(), room.center().y())) return false;
  const QString text = labelOf(box);
  // The glyph's colour shows around a name where there is room; a cell
  // only just high enough for a line still shows its name.
  if (room.height() * heightShare < MinimumScaledPixels * 1.2) heightShare = BandHeightShare;
  Fitted fitted = text_.fitLine(text, room.width() * WidthShare, room.height() * heightShare, capOf(box));
  bool upright = false;
  // A tall, narrow cell reads its name from the bottom up when that shows
  // more of it.
  if (room.height() > room.width() && (fitted.size == 0 || fitted.text != text)) {
    const Fitted turned = text_.fitLine(text, room.height() * WidthShare, room.width() * heightShare, capOf(box));
    if (turned.size > 0 && (fitted.size == 0 || turned.text.size() > fitted.text.size())) fitted = turned, upright = true;
  }
  if (fitted.size == 0) return false;
  LabelBox at{room.center().x(), room.center().y(), fitted.width / 2, text_.font(fitted.size).height / 2};
  if (upright) at.cos = 0, at.sin = -1;
  return placeText(fitted, at, box, behind);
}

bool LabelRenderer::drawInWindow(const NodeBox& box) {
  const float band = windowBandOf(frame_, box);
  if (band > 0) {
    // A band's name runs along it.
    const QRectF room = windowBandRect(box, band);
    const Fitted fitted = text_.fitLine(labelOf(box), room.width() * WidthShare, room.height() * BandHeightShare, capOf(box));
    if (fitted.size == 0) return false;
    const LabelBox at{room.center().x(), room.center().y(), fitted.width / 2, text_.font(fitted.size).height / 2};
    return placeText(fitted, at, box, box.border);
  }
  return drawInRoom(box, windowBodyRect(box, 0), GlyphHeightShare, behindGlyph(box.fill));
}

bool LabelRenderer::drawInDisc(const NodeBox& box) {
  const double radius = std::min(box.hw, box.hh) - std::min<double>(box.borderWidth, std::min(box.hw, box.hh));
  const double height = 2 * radius * DiscHeightShare;
  if (height < MinimumScaledPixels || centreTaken(box, box.cx, box.cy)) return false;
  const Fitted fitted = text_.fitLine(labelOf(box), discLineWidth(radius, height) * WidthShare, height, capOf(box));
  const LabelBox at{box.cx, box.cy, fitted.width / 2, text_.font(std::max(1, fitted.size)).height / 2};
  return placeText(fitted, at, box, behindGlyph(box.fill));
}

bool LabelRenderer::drawInBox(const NodeBox& box) {
  return drawInRoom(box, QRectF(box.cx - box.hw, box.cy - box.hh, 2 * box.hw, 2 * box.hh), GlyphHeightShare,
                    behindGlyph(box.fill));
}

bool LabelRenderer::drawInPolygon(const NodeBox& box) {
  std::vector<Point2> outline;
  for (const Coord& c : frame_.properties.nodePolygon(box.n)) outline.push_back(frame_.mapping.map(c));
  // The cell's own centre (its centroid) rather than its box's.
  const Point2 centre = frame_.mapping.map(frame_.properties.position(box.n));
  const double height = std::min(2 * box.hh * GlyphHeightShare, capOf(box) * 1.2);
  double x0, x1;
  if (!convexLineSpan(outline, centre.y - height / 2, centre.y + height / 2, x0, x1)) return false;
  const double margin = (x1 - x0) * (1 - WidthShare) / 2;
  x0 += margin, x1 -= margin;
  const Fitted fitted = text_.fitLine(labelOf(box), x1 - x0, height, capOf(box));
  const double cx = std::clamp(centre.x, x0 + fitted.width / 2, x1 - fitted.width / 2);
  const LabelBox at{cx, centre.y, fitted.width / 2, text_.font(std::max(1, fitted.size)).height / 2};
  return placeText(fitted, at, box, behindGlyph(box.fill));
}

void LabelRenderer::markPointNodes(const std::vector<NodeBox>& boxes) {
  for (const NodeBox& b : boxes)
    if (b.shape == NodeShape::Circle && b.hw >= 0.5f && !b.has(NodeBox::LabelOnPath))
      grid_.mark(QRectF(b.cx - b.hw, b.cy - b.hh, 2 * b.hw, 2 * b.hh));
}

bool LabelRenderer::drawBeside(const NodeBox& box, const BesideLabels& beside) {
  const std::string& utf8 = frame_.properties.nodeLabel(box.n);
  // Most names of a crowded frame find no room even at the smallest size:
  // the bound of their width says so before the text is shaped.
  const LabelFont& smallest = text_.font(MinimumScaledPixels);
  const double lower = text_.widthBound().perPixel(utf8) * MinimumScaledPixels;
  auto mayFit = [&](int spot) {
    const LabelBox least = spaced(beside.place(box, lower, smallest.height, spot));
    return !grid_.meetsMarks(least) && grid_.isFree(least);
  };
  int firstSpot = 0;
  while (firstSpot < beside.spots(box) && !mayFit(firstSpot)) ++firstSpot;
  if (firstSpot == beside.spots(box)) return false;
  const QString text = QString::fromStdString(utf8);
  const int least = beside.stacked(box) ? MinimumScaledPixels : BesideMinimumPreferred;
  const int preferred = std::clamp(int(std::lround(2.2 * box.hh)), least, std::min(BesideMaximum, capOf(box)));
  for (int spot = firstSpot; spot < beside.spots(box); ++spot) {
    if (spot > firstSpot && !mayFit(spot)) continue;
    for (int size = preferred; size >= MinimumScaledPixels; --size) {
      const LabelFont& f = text_.font(size);
      const double width = f.metrics.horizontalAdvance(text);
      const LabelBox at = beside.place(box, width, f.height, spot);
      // Cut by the frame a name beside a node would not read.
      if (!QRectF(0, 0, frame_.width, frame_.height).contains(at.bounds())) continue;
      if (grid_.meetsMarks(spaced(at)) || !grid_.isFree(spaced(at))) continue;
      return placeText({size, text, width}, at, box, frame_.parameters.getBackgroundColor(), beside.overLinks());
    }
  }
  return false;
}

bool LabelRenderer::drawAcrossPath(const NodeBox& box, const std::vector<Point2>& path, double length,
                                   double thickness, const Fitted& along) {
  const QString text = labelOf(box);
  const Fitted across = text_.fitLine(text, thickness * WidthShare, length * PathHeightShare, capOf(box));
  if (across.size == 0 || (along.size > 0 && across.text.size() <= along.text.size())) return false;
  // The middle of the path and its direction there.
  double walked = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    const double dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
    const double step = std::hypot(dx, dy);
    if (walked + step < length / 2 || step == 0) {
      walked += step;
      continue;
    }
    const double u = (length / 2 - walked) / step;
    LabelBox at{path[i - 1].x + dx * u, path[i - 1].y + dy * u, across.width / 2, text_.font(across.size).height / 2};
    // Across the path, reading left to right.
    at.cos = -dy / step, at.sin = dx / step;
    if (at.cos < 0 || (at.cos == 0 && at.sin > 0)) at.cos = -at.cos, at.sin = -at.sin;
    return placeText(across, at, box, behindGlyph(box.fill));
  }
  return false;
}

PathLabelRooms LabelRenderer::pathRooms() {
  return PathLabelRooms(frame_, text_.roomTest(), WidthShare, PathHeightShare);
}

void LabelRenderer::drawOnPath(const NodeBox& box) {
  const node n = box.n;
  std::vector<Point2> path;
  for (const Coord& c : frame_.properties.nodeLabelPath(n)) path.push_back(frame_.mapping.map(c));
  const double length = pathLength(path);
  if (!(length > 0)) return;
  int size = box.fontSize;
  QString label = labelOf(box);
  if (scaled_) {
    const double thickness = pathRooms().thickness(box);
    const Fitted fitted = text_.fitLine(label, length * WidthShare, thickness * PathHeightShare, capOf(box));
    // A thin segment shows more of its name across the ring than along it.
    if ((fitted.size == 0 || fitted.text != label) && drawAcrossPath(box, path, length, thickness, fitted)) return;
    if (fitted.size == 0) return;
    size = fitted.size;
    label = fitted.text;
  }
  const LabelFont& f = text_.font(size);
  if (!scaled_ && f.metrics.horizontalAdvance(label) > length) {
    label = f.metrics.elidedText(label, Qt::ElideRight, length);
    if (label.isEmpty()) return;
  }
  PathLabelLayout layout;
  if (!layoutAlongPath(std::move(path), label, f.metrics, layout)) return;
  if (!layout.bounds.intersects(QRectF(0, 0, frame_.width, frame_.height))) return;
  if (scaled_) {
    // Each character's own turned box: the boxes around curved labels of
    // neighbouring ring segments overlap where their letters do not.
    std::vector<LabelBox> glyphs;
    for (const PathGlyph& g : layout.glyphs) {
      const double a = g.angle * M_PI / 180;
      glyphs.push_back(spaced({g.centre.x(), g.centre.y(), g.advance / 2, f.height / 2, std::cos(a), std::sin(a)}));
    }
    for (const LabelBox& g : glyphs)
      if (!grid_.isFree(g)) return;
    for (const LabelBox& g : glyphs) grid_.occupy(g);
  } else if (!fixed_.admit(layout.bounds)) {
    return;
  }
  painter_.setFont(f.font);
  painter_.setPen(qcolor(scaled_ ? readableOn(frame_.properties.nodeLabelColor(n), behindGlyph(box.fill))
                                 : frame_.properties.nodeLabelColor(n)));
  drawAlongPath(painter_, layout, f.metrics);
}

}  // namespace mrv
