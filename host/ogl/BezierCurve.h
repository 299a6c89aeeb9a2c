// Bézier curves of a control polygon. The edge shape "Bézier curve through
// the bends" is drawn as a chain of quadratic Bézier pieces: it starts at
// the source, ends at the target and is pulled towards every bend, each bend
// being the control point of one piece, the pieces meeting at the midpoints
// between bends with a common tangent. One Bézier curve of the whole polygon
// would average its bends away once there are more than a few; the chain
// keeps to its polygon, as a bundled edge must to follow its bundle, and
// turns no more than the polygon does.
#pragma once

#include <vector>

#include "ScreenMapping.h"

namespace mrv {

// The point at parameter t in [0, 1]. Up to 64 control points the Bernstein
// form is evaluated with a Horner scheme in O(n); beyond, where binomials
// would lose precision, by de Casteljau's construction in O(n^2).
Point2 bezierPoint(const std::vector<Point2>& control, double t);

// The chain: control[0] to the midpoint of bends 1 and
// 2 pulled by bend 1, then midpoint to midpoint pulled by each next bend,
// the last piece ending at control.back(). With one bend it is the
// quadratic of the three points. Each piece is cut into as few chords as
// keep within `tolerance` of it (a quadratic's chords over a parameter step
// h stray at most |P0 - 2 P1 + P2| h^2 / 4), the points appended to `out`
// (shared ends once).
void appendQuadraticBezierChain(const std::vector<Point2>& control, double tolerance, std::vector<Point2>& out);

}  // namespace mrv
