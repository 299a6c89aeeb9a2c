// Shape codes stored in "viewShape". The glyph plugins registered by name
// answer these as their id(); the renderer draws by code.
#pragma once

namespace mrv {

namespace NodeShape {
enum : int { Square = 0, Circle = 14, Bubble = 15, Window = 16, Polygon = 20 };
}

namespace EdgeShape {
enum : int { Polyline = 0, BezierCurve = 4, CatmullRomCurve = 8, CubicBSplineCurve = 16 };
}

}  // namespace mrv
