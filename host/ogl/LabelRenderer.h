// Draws node labels after the nodes.
//
// Fixed labels keep the node's font size on screen (FixedLabels).
//
// Scaled labels are fitted to where they go, between 7 pixels and the node's
// font size, and elided with "…" when even 7 pixels is too wide: inside the
// glyph when they fit there (a leaf's cell, an inner cell's title band, a
// large disc, a convex cell, along a ring's label path), else beside a
// point-like node (see BesideLabels). A scaled label never covers another:
// the names of the smallest cells are placed first, so that an enclosing
// cell's name shows only where its children leave room; names beside nodes
// come after those inside. Each label is drawn in its own colour when that
// reads on what lies behind it, else in black or white.
#pragma once

#include <QRectF>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "BesideLabels.h"
#include "FixedLabels.h"
#include "LabelOccupancyGrid.h"
#include "LabelText.h"
#include "NodeProjection.h"
#include "PathLabelRooms.h"
#include "RenderFrame.h"

class QPainter;

namespace mrv {

class LabelRenderer {
 public:
  LabelRenderer(const RenderFrame& frame, QPainter& painter);
  // `boxes` projected with label bounds from widthBound().
  void draw(const std::vector<NodeBox>& boxes);
  // The bound the projection measures labels with.
  const LabelWidthBound& widthBound() { return text_.widthBound(); }

  static constexpr int MinimumScaledPixels = LabelText::MinimumPixels;

 private:
  using Fitted = LabelText::Fitted;
  void drawScaled(const std::vector<NodeBox>& boxes);
  // Each true when the label was drawn (a path label counts as drawn).
  bool drawInside(const NodeBox& box);
  bool drawInWindow(const NodeBox& box);
  // A leaf cell's name, across it or, in a tall cell, up it.
  bool drawInRoom(const NodeBox& box, const QRectF& room, double heightShare, const Color& behind);
  bool drawInDisc(const NodeBox& box);
  bool drawInBox(const NodeBox& box);
  bool drawInPolygon(const NodeBox& box);
  bool drawBeside(const NodeBox& box, const BesideLabels& beside);
  void markPointNodes(const std::vector<NodeBox>& boxes);
  void drawOnPath(const NodeBox& box);
  PathLabelRooms pathRooms();
  // A ring segment's name across the ring, when that shows more of it than
  // `along` does; true when drawn.
  bool drawAcrossPath(const NodeBox& box, const std::vector<Point2>& path, double length, double thickness,
                      const Fitted& along);
  // Whether another label already covers the middle of any label of `box`
  // centred at (x, y).
  bool centreTaken(const NodeBox& box, double x, double y);
  // Whether a scaled label may still fit inside the glyph, before shaping it.
  bool mayFitInside(const NodeBox& box) const;
  // Places `fitted` centred in `box`, in a colour that reads on `behind`,
  // masking what lies under it when it lies over other colours or lines.
  bool placeText(const Fitted& fitted, const LabelBox& box, const NodeBox& node, const Color& behind,
                 bool overLines = false);
  QString labelOf(const NodeBox& box) const;
  Color behindGlyph(const Color& fill) const;
  int capOf(const NodeBox& box) const;
  LabelBox spaced(const LabelBox& box) const;

  const RenderFrame& frame_;
  QPainter& painter_;
  LabelText text_;
  LabelOccupancyGrid grid_;
  FixedLabels fixed_;
  int density_;
  bool scaled_;
};

}  // namespace mrv
