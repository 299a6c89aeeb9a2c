// Convex polygons as counter-clockwise vertex arrays, and the one operation the
// power diagram needs from them: cutting by a half-plane.
//
// Each edge carries a tag (edge i runs from vertex i to vertex i+1) that names
// the half-plane which produced it, so that a cell knows its neighbours and the
// length of the border it shares with each of them without a second pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PlanePoint.h"

namespace mrv {

// The closed half-plane a*x + b*y <= c.
struct HalfPlane {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
};

// Tag of an edge that comes from the polygon being cut rather than from a half-plane.
constexpr int32_t BoundaryEdgeTag = -1;

// Twice the signed area: positive for a counter-clockwise polygon.
double twiceSignedArea(const PlanePoint* points, size_t count);

double polygonArea(const PlanePoint* points, size_t count);

// Centroid of the enclosed region; the mean of the vertices when the region has
// no area (so that a degenerate cell still reports a point on itself). With
// `area`, also stores polygonArea from the same sums.
PlanePoint polygonCentroid(const PlanePoint* points, size_t count, double* area = nullptr);

// Keeps the part of the convex polygon (points, tags) inside the half-plane.
// The output may be empty. The cut edge gets `cutTag`; the others keep theirs.
void clipConvexPolygon(const PlanePoint* points, const int32_t* tags, size_t count,
                       const HalfPlane& halfPlane, int32_t cutTag, std::vector<PlanePoint>& outPoints,
                       std::vector<int32_t>& outTags);

// Whether some vertex lies strictly outside the half-plane, that is, whether a
// cut by it would change the polygon at all.
bool halfPlaneCutsOff(const PlanePoint* points, size_t count, const HalfPlane& halfPlane);

// clipConvexPolygon into caller-owned arrays of at least 2 * count entries
// (a convex polygon needs count + 1). Returns the number of vertices kept, 0 or
// at least 3, and sets farthest2 to the largest squared distance of a kept
// vertex from `from` (0 when none is kept), which saves a second pass.
size_t clipConvexPolygonInto(const PlanePoint* points, const int32_t* tags, size_t count,
                             const HalfPlane& halfPlane, int32_t cutTag, PlanePoint from,
                             PlanePoint* outPoints, int32_t* outTags, double& farthest2);
// The same without the distances.
size_t clipConvexPolygonInto(const PlanePoint* points, const int32_t* tags, size_t count,
                             const HalfPlane& halfPlane, int32_t cutTag, PlanePoint* outPoints,
                             int32_t* outTags);

// Appends the counter-clockwise regular polygon with `sides` vertices on the circle.
void appendRegularPolygon(PlanePoint center, double radius, uint32_t sides, std::vector<PlanePoint>& out);

}  // namespace mrv
