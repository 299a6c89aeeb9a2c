/*
 * Checks the points computed for edge curves, without drawing anything. A slow sum from the
 * definition serves as reference for Bézier points, and a distance from a point to a polyline
 * measures how near a sampled curve keeps to its bends or to a finely sampled reference. Control
 * points come first to last, source to target, with the bends between them. The shape-independent
 * tests go through the common entry point, the Catmull-Rom and B-spline ones call their own
 * functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Shapes.h"
#include "ogl/BSplineCurve.h"
#include "ogl/BezierCurve.h"
#include "ogl/CatmullRomCurve.h"
#include "ogl/EdgeCurve.h"

namespace mrv {
namespace {

// The Bézier curve by its definition: sum of C(n,i) t^i (1-t)^(n-i) P_i.
Point2 bernsteinSum(const std::vector<Point2>& p, double t) {
  // The degree is one less than the number of points, so the list must not be empty.
  const int n = int(p.size()) - 1;
  Point2 r;
  for (int i = 0; i <= n; ++i) {
    // The binomial comes from logarithms of factorials, which stay small at degree 89. At t = 0
    // the first weight relies on pow(0, 0) being 1, which leaves exactly the first point; t = 1
    // does the same for the last.
    const double w = std::exp(std::lgamma(n + 1) - std::lgamma(i + 1) - std::lgamma(n - i + 1)) * std::pow(t, i) *
                     std::pow(1 - t, n - i);
    r.x += w * p[i].x;
    r.y += w * p[i].y;
  }
  return r;
}

std::vector<Point2> wave(int points) {
  std::vector<Point2> p;
  // x grows by 10 per point while y mixes a sine with a step repeating every three points, which
  // gives uneven bends but no loops.
  for (int i = 0; i < points; ++i) p.push_back({i * 10.0, 30 * std::sin(i * 0.9) + (i % 3) * 4.0});
  return p;
}

double distanceToPolyline(const std::vector<Point2>& line, const Point2& q) {
  // With fewer than two points no segment is measured and the result stays infinite, so an empty
  // curve fails the upper bounds below.
  double best = INFINITY;
  for (size_t i = 1; i < line.size(); ++i) {
    const Point2 a = line[i - 1], b = line[i];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // The projection is clamped to the segment, so beyond an end the distance is to that end. A
    // segment of length zero is treated as its start point, which avoids dividing by zero.
    const double t = len2 > 0 ? std::fmax(0, std::fmin(1, ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2)) : 0;
    best = std::fmin(best, std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y));
  }
  return best;
}

TEST(BezierCurve, MatchesTheBernsteinDefinitionForEveryDegree) {
  // Degrees on both sides of the switch from Horner's scheme to de Casteljau.
  for (int points : {2, 3, 4, 7, 20, 64, 65, 90}) {
    const std::vector<Point2> control = wave(points);
    for (double t : {0.0, 0.1, 0.25, 0.5, 0.5001, 0.8, 0.99, 1.0}) {
      const Point2 expected = bernsteinSum(control, t);
      const Point2 got = bezierPoint(control, t);
      // The tolerance grows with the coordinate: 1e-6 near zero, about 9e-4 at x = 890, the far
      // end of the 90-point wave.
      EXPECT_NEAR(got.x, expected.x, 1e-6 * (1 + std::fabs(expected.x))) << points << " points, t " << t;
      EXPECT_NEAR(got.y, expected.y, 1e-6 * (1 + std::fabs(expected.y))) << points << " points, t " << t;
    }
  }
}

TEST(EdgeCurve, EveryShapeStartsAtTheSourceAndEndsAtTheTarget) {
  const std::vector<Point2> control = {{0, 0}, {40, 80}, {120, -30}, {200, 10}};
  for (int shape : {EdgeShape::Polyline, EdgeShape::BezierCurve, EdgeShape::CatmullRomCurve,
                    EdgeShape::CubicBSplineCurve}) {
    std::vector<Point2> curve;
    edgeCurvePoints(shape, control, curve);
    // This has to stop the test, since reading the front or back of an empty curve is undefined.
    ASSERT_GE(curve.size(), 2u) << shape;
    EXPECT_NEAR(curve.front().x, 0, 1e-9) << shape;
    EXPECT_NEAR(curve.front().y, 0, 1e-9) << shape;
    EXPECT_NEAR(curve.back().x, 200, 1e-9) << shape;
    EXPECT_NEAR(curve.back().y, 10, 1e-9) << shape;
  }
}

TEST(EdgeCurve, PolylineIsTheControlPolygonAndCurvesAreSampledFinely) {
  const std::vector<Point2> control = {{0, 0}, {100, 100}, {200, 0}};
  std::vector<Point2> polyline, bezier;
  edgeCurvePoints(EdgeShape::Polyline, control, polyline);
  ASSERT_EQ(polyline.size(), 3u);
  EXPECT_DOUBLE_EQ(polyline[1].x, 100);
  edgeCurvePoints(EdgeShape::BezierCurve, control, bezier);
  // Every chord stays within a quarter of a pixel of the curve.
  std::vector<Point2> exact;
  // 4001 exact samples stand in for the true curve; they lie far closer together than the
  // tolerance below.
  for (int k = 0; k <= 4000; ++k) exact.push_back(bezierPoint(control, k / 4000.0));
  for (size_t i = 1; i < bezier.size(); ++i) {
    // A chord strays most from a smooth arc near its middle, so that is where it is measured.
    const Point2 middle{(bezier[i].x + bezier[i - 1].x) / 2, (bezier[i].y + bezier[i - 1].y) / 2};
    EXPECT_LE(distanceToPolyline(exact, middle), 0.3) << "chord " << i;
  }
  EXPECT_GE(bezier.size(), 8u);
  // The quadratic's middle is halfway between the bend and the chord.
  const Point2 middle = bezierPoint(control, 0.5);
  // The weights at one half are 1/4, 1/2, 1/4: x = 50 + 50 = 100, y = 0.5 * 100 = 50.
  EXPECT_NEAR(middle.x, 100, 1e-9);
  EXPECT_NEAR(middle.y, 50, 1e-9);
  EXPECT_LT(distanceToPolyline(bezier, middle), 0.3);
}

TEST(EdgeCurve, BezierShapeKeepsToAWavingPolygonAndTurnsNoMoreThanIt) {
  // Twenty points, as an edge bundled along a deep tree has: the chain of
  // quadratic pieces passes through every midpoint between two bends, with
  // the direction of the polygon there, and never strays far from it.
  const std::vector<Point2> control = wave(20);
  std::vector<Point2> curve;
  edgeCurvePoints(EdgeShape::BezierCurve, control, curve);
  // Only midpoints between two inner bends count, 17 of them for 20 points; the first and last
  // pieces begin and end at the edge's ends instead.
  for (size_t i = 1; i + 2 < control.size(); ++i) {
    const Point2 middle{(control[i].x + control[i + 1].x) / 2, (control[i].y + control[i + 1].y) / 2};
    EXPECT_LT(distanceToPolyline(curve, middle), 1e-9) << "midpoint " << i;
  }
  double farthest = 0;
  for (const Point2& p : curve) farthest = std::fmax(farthest, distanceToPolyline(control, p));
  EXPECT_LT(farthest, 15.0);
  auto turning = [](const std::vector<Point2>& line) {
    double turn = 0;
    for (size_t i = 2; i < line.size(); ++i) {
      const double a = std::atan2(line[i - 1].y - line[i - 2].y, line[i - 1].x - line[i - 2].x);
      const double b = std::atan2(line[i].y - line[i - 1].y, line[i].x - line[i - 1].x);
      // The remainder brings the difference into -pi to pi, so a step from 179 to -179 degrees
      // counts as 2 degrees, not 358.
      turn += std::fabs(std::remainder(b - a, 2 * M_PI));
    }
    return turn;
  };
  // Total turning exposes small wiggles that the distance check would let pass.
  EXPECT_LE(turning(curve), turning(control) + 1e-6);
}

TEST(EdgeCurve, EdgesWithoutBendsAreStraightWhateverTheShape) {
  const std::vector<Point2> control = {{3, 4}, {50, 90}};
  for (int shape : {EdgeShape::BezierCurve, EdgeShape::CatmullRomCurve, EdgeShape::CubicBSplineCurve}) {
    std::vector<Point2> curve;
    edgeCurvePoints(shape, control, curve);
    // The samples need not be just the two ends; they only have to lie on the segment between
    // them.
    for (const Point2& p : curve) EXPECT_LT(distanceToPolyline(control, p), 1e-9) << shape;
  }
}

TEST(CatmullRomCurve, PassesThroughEveryBend) {
  const std::vector<Point2> control = wave(6);
  std::vector<Point2> curve;
  appendCatmullRomCurve(control, 16, curve);
  // A chord that cut a corner would miss the bend by far more than 1e-9, so the bends must be hit
  // by the sampling itself.
  for (const Point2& p : control) EXPECT_LT(distanceToPolyline(curve, p), 1e-9);
  // And does not run off: every sample stays near the polygon.
  for (const Point2& p : curve) EXPECT_LT(distanceToPolyline(control, p), 15.0);
}

TEST(BSplineCurve, StaysInsideTheControlPolygonsBox) {
  const std::vector<Point2> control = {{0, 0}, {100, 200}, {200, -200}, {300, 0}};
  std::vector<Point2> curve;
  appendCubicBSplineCurve(control, 16, curve);
  for (const Point2& p : curve) {
    // B-spline weights are not negative and add up to 1, so the curve cannot leave the hull of its
    // control points, here x 0 to 300 and y -200 to 200.
    EXPECT_GE(p.x, -1e-9);
    EXPECT_LE(p.x, 300 + 1e-9);
    EXPECT_GE(p.y, -200 - 1e-9);
    EXPECT_LE(p.y, 200 + 1e-9);
  }
  // A B-spline approximates: it does not reach the inner control points.
  EXPECT_GT(distanceToPolyline(curve, control[1]), 20.0);
}

}  // namespace
}  // namespace mrv
