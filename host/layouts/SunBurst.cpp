/*
 * Turns a weighted tree into a disc of concentric rings, with optional centroids, bounding boxes,
 * outlines and label paths. Angles and radii for the whole tree are computed first, because the
 * writer derives the other values from those arrays in the result. The writer then settles its arc
 * step, counts points to size the float buffers, draws the root as a plain disc and adds the other
 * nodes as sectors, family by family. Siblings hand on their boundary directions, and points along
 * an arc come from repeated rotation, which saves sines and cosines.
 */
#include "SunBurst.h"

#include "SinCos.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double HalfPi = 0.5 * Pi;

struct Direction {
  double c, s;
};

Direction directionOf(double angle) {
  const SinCos u = sinCos(angle);
  return {u.c, u.s};
}

// Holds references to the tree and the result, so both must outlive it. Construct it once angles
// and radii are filled, since the point budget reads them, and call reserveOutlines() before
// writing, since the writers index into the buffers it sizes.
class SectorWriter {
 public:
  SectorWriter(const PlainTree& tree, const SunBurstOptions& options, SunBurstResult& out)
      : tree_(tree), out_(out), step_(std::max(options.arcStepDegrees, 0.01) * Pi / 180.0),
        outlines_(options.detail == SunBurstOptions::Detail::Outlines) {
    if (outlines_) budgetSteps(options.arcPointBudget);
  }

  // Points on one arc, both ends included: a quarter turn at 3 degrees is 30 steps, so 31 points.
  // Subtracting 1e-9 keeps a quotient that rounds just above a whole number from costing an extra
  // step. An empty span still gets 2 points.
  uint32_t arcPoints(uint32_t i) const {
    const double span = out_.endAngle[i] - out_.startAngle[i];
    double step = step_;
    // A scale of 0 means that no budget applies. Otherwise the step widens towards the centre, up
    // to MaxStep, and does not drop below step_.
    if (stepScale_ > 0.0) step = std::max(step_, std::min(MaxStep, stepScale_ / std::sqrt(out_.outerRadius[i])));
    const double steps = std::ceil(span / step - 1e-9);
    return steps < 1.0 ? 2u : static_cast<uint32_t>(steps) + 1u;
  }

  // Point counts first, so that every node's outline and label path land in
  // place without reallocation.
  void reserveOutlines() {
    const uint32_t n = tree_.nodeCount();
    out_.outlineStart.assign(n + 1, 0);
    out_.labelStart.assign(n + 1, 0);
    if (!outlines_) {
      out_.outlineXY.clear(), out_.labelXY.clear();
      return;
    }
    // The root's circle closes on itself, so the last arc point would repeat the first: 121 points
    // at 3 degrees leave 120. There is no inner arc, and the label is a straight line of 2 points.
    out_.outlineStart[1] = arcPoints(0) - 1;
    out_.labelStart[1] = 2;
    for (uint32_t i = 1; i < n; ++i) {
      const uint32_t k = arcPoints(i);
      out_.outlineStart[i + 1] = out_.outlineStart[i] + 2 * k;
      out_.labelStart[i + 1] = out_.labelStart[i] + k;
    }
    out_.outlineXY.resize(2 * size_t(out_.outlineStart[n]));
    out_.labelXY.resize(2 * size_t(out_.labelStart[n]));
  }

  void writeRootDisc() {
    const double r = out_.outerRadius[0];
    out_.x[0] = 0.0, out_.y[0] = 0.0;
    out_.boxWidth[0] = out_.boxHeight[0] = 2.0 * r;
    if (!outlines_) return;
    const uint32_t k = out_.outlinePointCount(0);
    const Direction u0 = directionOf(out_.startAngle[0]);
    const Direction turn = directionOf(2.0 * Pi / k);
    float* p = out_.outlineXY.data();
    Direction u = u0;
    for (uint32_t j = 0; j < k; ++j) {
      p[2 * j] = float(r * u.c), p[2 * j + 1] = float(r * u.s);
      u = rotate(u, turn);
    }
    float* label = out_.labelXY.data();
    label[0] = float(-0.8 * r), label[1] = 0.0f, label[2] = float(0.8 * r), label[3] = 0.0f;
  }

  // u0 and u1 are the unit directions of the node's start and end angles.
  void writeSector(uint32_t i, Direction u0, Direction u1) {
    const double a0 = out_.startAngle[i], a1 = out_.endAngle[i];
    const double span = a1 - a0;
    const double ri = out_.innerRadius[i], ro = out_.outerRadius[i];
    const Direction mid = middleDirection(a0, span, u0, u1);
    writeCentroid(i, span, ri, ro, mid, u0, u1);
    writeBox(i, a0, a1, ri, ro, u0, u1);
    if (outlines_) writeOutline(i, span, ri, ro, u0, u1, mid);
  }

 private:
  // A third of a turn: a whole ring is then still a triangle.
  static constexpr double MaxStep = 2.0 * Pi / 3.0;

  // The least c for which steps of max(step_, c / sqrt(r)) keep all arcs
  // within the budget (2 points an arc are always given); none when the
  // finest step already does.
  void budgetSteps(double budget) {
    if (!(budget > 0.0)) return;
    const uint32_t n = tree_.nodeCount();
    double finest = 0.0, weighted = 0.0;
    for (uint32_t i = 0; i < n; ++i) {
      const double span = out_.endAngle[i] - out_.startAngle[i];
      finest += span / step_ + 1.0;
      weighted += span * std::sqrt(std::max(0.0, out_.outerRadius[i]));
    }
    // Rounding up and the end point add at most 2 points to an arc's span / step, so 2n is set
    // aside. The steps then sum to weighted / c: with a budget of 1000, 100 nodes and a weighted
    // sum of 400, room is 800 and c is 0.5. Without room, the infinite scale gives the coarsest
    // step.
    const double room = budget - 2.0 * n;
    if (finest <= budget || !(weighted > 0.0)) return;
    stepScale_ = room > 0.0 ? weighted / room : HUGE_VAL;
  }

  static Direction rotate(Direction u, Direction by) {
    return {u.c * by.c - u.s * by.s, u.s * by.c + u.c * by.s};
  }

  // The sum of two unit vectors points along their bisector: 0 and 60 degrees give (1.5, 0.866),
  // which normalizes to 30 degrees. Wide spans go through the angle instead, because the sum
  // vanishes at half a turn and points the opposite way beyond it.
  static Direction middleDirection(double a0, double span, Direction u0, Direction u1) {
    if (span < 0.5 * Pi) {
      const double cx = u0.c + u1.c, cy = u0.s + u1.s;
      const double len = std::sqrt(cx * cx + cy * cy);
      if (len > 0.0) return {cx / len, cy / len};
    }
    return directionOf(a0 + 0.5 * span);
  }

  // Centroid of an annular sector: (2/3)(ro^3 - ri^3)/(ro^2 - ri^2) * sin(h)/h
  // from the centre along the bisector, h = half the span.
  void writeCentroid(uint32_t i, double span, double ri, double ro, Direction mid, Direction u0,
                     Direction u1) {
    const double h = 0.5 * span;
    double sinc = 1.0;
    if (h > 1e-12) {
      const double dc = u1.c - u0.c, ds = u1.s - u0.s;
      const double sinH = h < 0.25 * Pi ? 0.5 * std::sqrt(dc * dc + ds * ds) : std::sin(h);
      sinc = sinH / h;
    }
    // The factor ro - ri is cancelled from both differences, so a thin ring does not divide by
    // almost zero. For ri = 1 and ro = 2 the distance is 2/3 * 7/3 = 1.56 before sinc, which is
    // about 0 for a full ring and puts the centroid at the centre.
    const double dist = (2.0 / 3.0) * (ro * ro + ro * ri + ri * ri) / (ro + ri) * sinc;
    out_.x[i] = dist * mid.c, out_.y[i] = dist * mid.s;
    out_.z[i] = tree_.depth[i];
  }

  // Extremes are the four corners and the points where the outer arc crosses
  // an axis; the inner arc never reaches further than those. Below half a
  // turn an axis is crossed where the direction's other coordinate changes
  // sign on the axis' side, which needs no angle arithmetic.
  void writeBox(uint32_t i, double a0, double a1, double ri, double ro, Direction u0,
                Direction u1) {
    double minX = std::min({ri * u0.c, ri * u1.c, ro * u0.c, ro * u1.c});
    double maxX = std::max({ri * u0.c, ri * u1.c, ro * u0.c, ro * u1.c});
    double minY = std::min({ri * u0.s, ri * u1.s, ro * u0.s, ro * u1.s});
    double maxY = std::max({ri * u0.s, ri * u1.s, ro * u0.s, ro * u1.s});
    if (a1 - a0 < Pi) {
      // The summed directions tell the two ends of an axis apart: a sector from -30 to 30 degrees
      // has a sumC of 1.73, so it reaches +x and not -x.
      const double sumC = u0.c + u1.c, sumS = u0.s + u1.s;
      if (u0.s <= 0.0 && u1.s >= 0.0 && sumC > 0.0) maxX = ro;
      if (u0.c >= 0.0 && u1.c <= 0.0 && sumS > 0.0) maxY = ro;
      if (u0.s >= 0.0 && u1.s <= 0.0 && sumC < 0.0) minX = -ro;
      if (u0.c <= 0.0 && u1.c >= 0.0 && sumS < 0.0) minY = -ro;
    } else {
      double quarter = std::ceil(a0 / HalfPi);
      for (int k = 0; k < 4 && quarter * HalfPi <= a1; ++k, quarter += 1.0) {
        // The inner fmod is negative for negative quarters, so 4 is added before the second one:
        // -1 becomes 3, the -y axis.
        switch (static_cast<int>(std::fmod(std::fmod(quarter, 4.0) + 4.0, 4.0))) {
          case 0: maxX = ro; break;
          case 1: maxY = ro; break;
          case 2: minX = -ro; break;
          default: minY = -ro; break;
        }
      }
    }
    out_.boxWidth[i] = maxX - minX, out_.boxHeight[i] = maxY - minY;
  }

  void writeOutline(uint32_t i, double span, double ri, double ro, Direction u0, Direction u1,
                    Direction mid) {
    const uint32_t k = out_.labelPointCount(i);
    const Direction turn = k > 2 ? directionOf(span / (k - 1)) : Direction{1.0, 0.0};
    float* outer = out_.outlineXY.data() + 2 * size_t(out_.outlineStart[i]);
    float* inner = outer + 2 * size_t(k);
    float* label = out_.labelXY.data() + 2 * size_t(out_.labelStart[i]);
    const double rm = 0.5 * (ri + ro);
    // Text reads upright when its path runs left to right: clockwise on the
    // upper half, counter-clockwise on the lower half.
    const bool clockwiseLabel = mid.s > 0.0;
    Direction u = u0;
    for (uint32_t j = 0; j < k; ++j) {
      // The last point takes the given end direction, so rounding from the repeated rotation opens
      // no gap to the next sibling.
      if (j + 1 == k) u = u1;
      const uint32_t back = k - 1 - j;
      outer[2 * j] = float(ro * u.c), outer[2 * j + 1] = float(ro * u.s);
      inner[2 * back] = float(ri * u.c), inner[2 * back + 1] = float(ri * u.s);
      const uint32_t l = clockwiseLabel ? back : j;
      label[2 * l] = float(rm * u.c), label[2 * l + 1] = float(rm * u.s);
      u = rotate(u, turn);
    }
  }

  const PlainTree& tree_;
  SunBurstResult& out_;
  double step_;
  double stepScale_ = 0.0;
  bool outlines_;
};

// Runs top-down and relies on parents being numbered before their children, so a node's range is
// final when it is divided. Weights 1 and 3 under the root give a quarter turn and the remaining
// three quarters.
void partitionAngles(const PlainTree& tree, double start, SunBurstResult& out) {
  const uint32_t n = tree.nodeCount();
  out.startAngle.resize(n), out.endAngle.resize(n);
  out.startAngle[0] = start, out.endAngle[0] = start + 2.0 * Pi;
  for (uint32_t i = 0; i < n; ++i) {
    if (tree.isLeaf(i)) continue;
    double total = 0.0;
    for (const uint32_t* c = tree.childrenBegin(i); c != tree.childrenEnd(i); ++c)
      total += tree.weight[*c];
    const double a0 = out.startAngle[i], span = out.endAngle[i] - a0;
    // With no weight to share the scale is 0: all children but the last get an empty range, and
    // the last takes the whole span.
    const double scale = total > 0.0 ? span / total : 0.0;
    double running = 0.0, previous = a0;
    for (const uint32_t* c = tree.childrenBegin(i); c != tree.childrenEnd(i); ++c) {
      running += tree.weight[*c];
      const double end = c + 1 == tree.childrenEnd(i) ? out.endAngle[i] : a0 + running * scale;
      out.startAngle[*c] = previous, out.endAngle[*c] = std::max(previous, end);
      previous = out.endAngle[*c];
    }
  }
}

// Radius 1 with a deepest level of 3 gives a thickness of 0.25, so a node at depth 2 lies between
// 0.5 and 0.75. A negative radius counts as 0.
void ringRadii(const PlainTree& tree, double radius, SunBurstResult& out) {
  const uint32_t n = tree.nodeCount();
  const uint32_t deepest = *std::max_element(tree.depth.begin(), tree.depth.end());
  const double thickness = std::max(0.0, radius) / (deepest + 1);
  out.innerRadius.resize(n), out.outerRadius.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    out.innerRadius[i] = thickness * tree.depth[i];
    out.outerRadius[i] = thickness * (tree.depth[i] + 1);
  }
}

}  // namespace

SunBurstResult sunBurst(const PlainTree& tree, const SunBurstOptions& options) {
  SunBurstResult out;
  sunBurst(tree, options, out);
  return out;
}

void sunBurst(const PlainTree& tree, const SunBurstOptions& options, SunBurstResult& out) {
  tree.requireShape("SunBurst");
  const uint32_t n = tree.nodeCount();
  if (n == 0) {
    out = {};
    out.outlineStart.assign(1, 0), out.labelStart.assign(1, 0);
    return;
  }
  partitionAngles(tree, options.startAngle, out);
  ringRadii(tree, options.radius, out);
  using Detail = SunBurstOptions::Detail;
  // A reused result may still hold vectors from a fuller layout, so they are emptied here.
  if (options.detail == Detail::Partition) {
    out.x.clear(), out.y.clear(), out.z.clear(), out.boxWidth.clear(), out.boxHeight.clear();
    out.outlineStart.assign(n + 1, 0), out.labelStart.assign(n + 1, 0);
    out.outlineXY.clear(), out.labelXY.clear(), out.labelPathSize.clear();
    return;
  }
  out.x.resize(n), out.y.resize(n), out.z.resize(n);
  out.boxWidth.resize(n), out.boxHeight.resize(n);
  // The root's inner radius is 0, so its outer radius is the thickness of every ring.
  if (options.detail == Detail::Outlines)
    out.labelPathSize.assign(n, out.outerRadius[0]);
  else
    out.labelPathSize.clear();
  out.z[0] = 0.0;

  SectorWriter writer(tree, options, out);
  writer.reserveOutlines();
  writer.writeRootDisc();
  // Siblings share their boundary directions: one cosine/sine pair per node.
  for (uint32_t i = 0; i < n; ++i) {
    if (tree.isLeaf(i)) continue;
    Direction previous = directionOf(out.startAngle[i]);
    for (const uint32_t* c = tree.childrenBegin(i); c != tree.childrenEnd(i); ++c) {
      const Direction end = directionOf(out.endAngle[*c]);
      writer.writeSector(*c, previous, end);
      previous = end;
    }
  }
}

}  // namespace mrv
