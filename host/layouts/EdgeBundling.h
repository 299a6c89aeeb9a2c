// Edge bundling by kernel density estimation (KDEEB): Hurter, Ersoy, Telea,
// "Graph Bundling by Kernel Density Estimation", EuroVis 2012.
//
// Every edge becomes a polyline of evenly spaced samples. Each iteration builds
// the density map of all samples (a Gaussian kernel on a grid), moves every
// sample up the density gradient, smooths each polyline, resamples it evenly
// and shrinks the kernel. Edges that run side by side raise a common ridge and
// climb onto it, so they merge into bundles; the cost per iteration is linear
// in the number of samples plus the size of the grid, with no search for
// compatible edge pairs.
//
// The move is a mean-shift step, sigma^2 * grad(density) / density, which goes
// at most to the local weighted mean of the samples around and so does not
// overshoot a ridge. It fades out near the end points, so edges leave their
// nodes in their own direction before joining a bundle.
//
// Loops, edges between coincident nodes and edges shorter than about one and a
// half sample spacings get no bends; parallel edges follow
// identical paths. Every bend stays inside the bounding box of the node extents.
// Deterministic: the only sum over many samples (the splatting) is serial; the
// parallel loops each write their own cells or edges, so any thread count gives
// the same bends.
#pragma once

#include <cstdint>
#include <vector>

#include "PlanePoint.h"

namespace mrv {

struct EdgeBundlingOptions {
  // Threads for the parallel loops; 0 or less means OpenMP's default.
  int maxThreads = 1;
  uint32_t iterations = 15;
  // Density cells along the longer side of the drawing.
  uint32_t gridSize = 256;
  // Standard deviation of the Gaussian kernel at the first iteration, as a
  // fraction of the drawing's longer side, and the factor it is multiplied by
  // after each iteration: wide at first to gather edges from afar, narrow at
  // the end to tighten the bundles.
  double bandwidth = 0.08;
  double bandwidthDecay = 0.85;
  // Distance between the samples of an edge, as a fraction of the longer side.
  double sampleSpacing = 0.008;
  // Laplacian smoothing applied to each polyline after each move.
  double smoothing = 0.5;
  uint32_t smoothingPasses = 2;
  // Part of the edge at each end (as a fraction of its samples) over which the
  // move fades out.
  double endTaper = 0.15;
};

struct EdgeBundlingGraph {
  // Node centres and extents; width and height may be left empty (no extent).
  std::vector<double> x, y, width, height;
  std::vector<uint32_t> source, target;
};

struct EdgeBundlingResult {
  // Bends of edge e, end points excluded: bends[bendStart[e] .. bendStart[e+1]).
  std::vector<uint32_t> bendStart;
  std::vector<PlanePoint> bends;

  uint32_t bendCount(uint32_t edge) const { return bendStart[edge + 1] - bendStart[edge]; }
  const PlanePoint* bendsBegin(uint32_t edge) const { return bends.data() + bendStart[edge]; }
};

// Throws std::invalid_argument naming the first bad array entry or option.
EdgeBundlingResult bundleEdges(const EdgeBundlingGraph& graph, const EdgeBundlingOptions& options = {});

}  // namespace mrv
