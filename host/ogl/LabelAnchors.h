// Where a label can sit inside its node's glyph: the room a line of text of
// a given height has in a window's band or body, a disc, or a convex cell.
#pragma once

#include <QRectF>

#include <vector>

#include "NodeProjection.h"
#include "ScreenMapping.h"

namespace mrv {

// A window's glyph inside its border: the band on top of it, and the body below.
QRectF windowInside(const NodeBox& box);
QRectF windowBandRect(const NodeBox& box, double band);
QRectF windowBodyRect(const NodeBox& box, double band);

// Width of the horizontal line of `height` centred on a disc of `radius`.
double discLineWidth(double radius, double height);

// The x interval [x0, x1] that a line of text from `top` to `bottom` has
// inside the convex `outline` (screen points): the overlap of the outline's
// chords at both heights. False when the line does not fit at all.
bool convexLineSpan(const std::vector<Point2>& outline, double top, double bottom, double& x0, double& x1);

}  // namespace mrv
