// A point of the drawing plane, the element of every polygon and polyline the
// layouts of this folder produce. Plain data so that arrays of it stay flat.
#pragma once

namespace mrv {

struct PlanePoint {
  double x = 0.0;
  double y = 0.0;
};

inline bool operator==(const PlanePoint& a, const PlanePoint& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const PlanePoint& a, const PlanePoint& b) { return !(a == b); }

}  // namespace mrv
