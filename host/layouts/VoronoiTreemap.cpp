#include "VoronoiTreemap.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/ParallelErrors.h"
#include "ConvexPolygon.h"
#include "PowerPartition.h"

namespace mrv {

namespace {

// The children tree.children[first .. last) of `node` are to be laid out in the
// polygon store[polygonOffset ..+ polygonCount); `level` counts the groupings
// already made for a large family, 0 for the node's own cell.
struct Job {
  uint32_t node = 0;
  uint32_t first = 0, last = 0;
  uint32_t level = 0;
  // An offset rather than a pointer, because the store may reallocate as cells are appended.
  size_t polygonOffset = 0, polygonCount = 0;
  PlanePoint anchor;
};

// What one job produced: a cell per item, an item being one child or a group
// of consecutive children (children[itemFirst[i] .. itemLast[i])).
struct JobOutput {
  std::vector<uint32_t> itemFirst, itemLast;
  std::vector<double> shares;
  PowerCells cells;
};

// Per node: its own weight for a leaf (1 when not positive and finite), the sum
// of its children's for an inner node, bottom-up over the breadth-first order.
std::vector<double> effectiveWeights(const PlainTree& tree) {
  const uint32_t n = tree.nodeCount();
  std::vector<double> weight(n, 0.0);
  for (uint32_t i = n; i-- > 0;) {
    if (tree.isLeaf(i)) {
      const double given = tree.weight[i];
      weight[i] = std::isfinite(given) && given > 0.0 ? given : 1.0;
    }
    // Children are numbered after their parent, so a node's sum is complete by the time it is
    // passed up.
    if (i > 0) weight[tree.parent[i]] += weight[i];
  }
  return weight;
}

std::string describeOptionProblem(const VoronoiTreemapOptions& o) {
  // The negated comparison also rejects NaN, for which every ordered comparison is false.
  if (!(o.radius > 0.0) || !std::isfinite(o.radius)) return "radius must be positive and finite";
  if (!std::isfinite(o.center.x) || !std::isfinite(o.center.y)) return "center must be finite";
  if (o.rootSides < 3) return "rootSides must be at least 3";
  if (o.maxCellsPerDiagram < 2) return "maxCellsPerDiagram must be at least 2";
  if (!(o.areaErrorThreshold >= 0.0)) return "areaErrorThreshold must not be negative";
  return "";
}

uint64_t power(uint64_t base, uint32_t exponent) {
  uint64_t result = 1;
  for (uint32_t i = 0; i < exponent; ++i) result *= base;
  return result;
}

// Smallest group count s with s^levels >= family, for the fewest levels that
// keep every diagram within `limit` sites: the groups come out balanced.
uint32_t groupCountFor(uint32_t family, uint32_t limit) {
  // For a family of 1000 and a limit of 100, one level reaches 100 and two reach 10000, so two
  // levels are used. The square root of 1000 rounds up to 32, and since 31 * 31 = 961 is too few,
  // 32 groups of 31 or 32 children result.
  uint32_t levels = 1;
  for (uint64_t reach = limit; reach < family; reach *= limit) ++levels;
  // The floating-point root may land one off near exact powers, so the integer loops below settle
  // the smallest count that reaches the family size.
  uint32_t s = static_cast<uint32_t>(std::ceil(std::pow(double(family), 1.0 / double(levels))));
  while (s > 2 && power(s - 1, levels) >= family) --s;
  while (power(s, levels) < family) ++s;
  return std::max(2u, std::min(s, limit));
}

// Mixes in what identifies the job, not its thread or its place in the wave, so the seed is the
// same for any number of threads. The level matters because a family's first group shares both
// node and first with the whole family.
uint64_t jobSeed(uint64_t seed, const Job& job) {
  uint64_t h = seed ^ 0x9E3779B97F4A7C15ull;
  for (uint64_t v : {uint64_t(job.node), uint64_t(job.first), uint64_t(job.level)}) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xFF51AFD7ED558CCDull;
  }
  return h;
}

// Below this many points a copy is cheaper on one thread than waking the others.
constexpr size_t ParallelCopyPoints = size_t(1) << 16;

// A point of the cell store. Unlike PlanePoint it has no initialiser, and the
// store's allocator leaves new points unwritten: the parallel copies are the
// first to touch the store's pages, instead of one thread zeroing them.
struct StoredPoint {
  double x, y;
};

template <typename T>
struct UnzeroedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnzeroedAllocator<U>;
  };
  UnzeroedAllocator() = default;
  template <typename U>
  UnzeroedAllocator(const UnzeroedAllocator<U>&) {}
  template <typename U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

class TreemapBuilder {
 public:
  TreemapBuilder(const PlainTree& tree, const VoronoiTreemapOptions& options)
      : tree_(tree), options_(options), weight_(effectiveWeights(tree)) {
    partitionOptions_.maxIterations = options.maxIterations;
    partitionOptions_.areaErrorThreshold = options.areaErrorThreshold;
    partitionOptions_.maxWeightSteps = options.maxWeightSteps;
  }

  VoronoiTreemapResult build();

 private:
  void placeRoot();
  void runWave();
  // `boundary` is the thread's copy of the job's polygon.
  void runJob(const Job& job, JobOutput& out, PowerPartition& partition,
              std::vector<PlanePoint>& boundary) const;
  void collectWave();
  // Records the job's cells, at `base` in the store, and queues the jobs below them.
  void queueItems(const Job& job, const JobOutput& out, size_t base);
  void recordNode(uint32_t node, size_t offset, size_t count, double area, PlanePoint centroid);
  VoronoiTreemapResult assemble() const;

  const PlainTree& tree_;
  const VoronoiTreemapOptions& options_;
  std::vector<double> weight_;
  PowerPartitionOptions partitionOptions_;
  std::vector<StoredPoint, UnzeroedAllocator<StoredPoint>> store_;
  std::vector<size_t> nodeOffset_, nodeCount_;
  std::vector<double> nodeArea_;
  std::vector<PlanePoint> nodeCentroid_;
  std::vector<Job> wave_, nextWave_;
  std::vector<size_t> jobBase_;
  std::vector<JobOutput> outputs_;
  std::vector<PowerPartition> partitions_;
  std::vector<std::vector<PlanePoint>> boundaries_;
};

VoronoiTreemapResult TreemapBuilder::build() {
  const uint32_t n = tree_.nodeCount();
  nodeOffset_.assign(n, 0);
  nodeCount_.assign(n, 0);
  nodeArea_.assign(n, 0.0);
  nodeCentroid_.assign(n, options_.center);
  const int threads = options_.maxThreads > 0 ? options_.maxThreads : omp_get_max_threads();
  partitions_.resize(size_t(std::max(1, threads)));
  boundaries_.resize(partitions_.size());
  placeRoot();
  while (!wave_.empty()) {
    runWave();
    collectWave();
    wave_.swap(nextWave_);
  }
  return assemble();
}

void TreemapBuilder::placeRoot() {
  std::vector<PlanePoint> circle;
  appendRegularPolygon(options_.center, options_.radius, options_.rootSides, circle);
  for (const PlanePoint& p : circle) store_.push_back({p.x, p.y});
  const double area = polygonArea(circle.data(), circle.size());
  recordNode(0, 0, circle.size(), area, polygonCentroid(circle.data(), circle.size()));
  if (!tree_.isLeaf(0)) {
    wave_.push_back({0, tree_.childStart[0], tree_.childStart[1], 0, 0, store_.size(), nodeCentroid_[0]});
  }
}

void TreemapBuilder::runWave() {
  const int64_t jobs = static_cast<int64_t>(wave_.size());
  if (outputs_.size() < wave_.size()) outputs_.resize(wave_.size());
  const int threads = static_cast<int>(partitions_.size());
  ParallelErrors errors;
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads) if (jobs > 1 && threads > 1)
  for (int64_t j = 0; j < jobs; ++j) {
    errors.guard([&] {
      const size_t thread = size_t(omp_get_thread_num());
      runJob(wave_[size_t(j)], outputs_[size_t(j)], partitions_[thread], boundaries_[thread]);
    });
  }
  errors.rethrow();
}

void TreemapBuilder::runJob(const Job& job, JobOutput& out, PowerPartition& partition,
                            std::vector<PlanePoint>& boundary) const {
  const uint32_t family = job.last - job.first;
  const uint32_t items =
      family <= options_.maxCellsPerDiagram ? family : groupCountFor(family, options_.maxCellsPerDiagram);
  out.itemFirst.resize(items);
  out.itemLast.resize(items);
  out.shares.assign(items, 0.0);
  for (uint32_t i = 0; i < items; ++i) {
    out.itemFirst[i] = job.first + uint32_t(uint64_t(family) * i / items);
    out.itemLast[i] = job.first + uint32_t(uint64_t(family) * (i + 1) / items);
    for (uint32_t c = out.itemFirst[i]; c < out.itemLast[i]; ++c) out.shares[i] += weight_[tree_.children[c]];
  }
  boundary.clear();
  for (size_t v = job.polygonOffset; v < job.polygonOffset + job.polygonCount; ++v)
    boundary.push_back({store_[v].x, store_[v].y});
  partition.run(boundary.data(), boundary.size(), out.shares.data(), items, jobSeed(options_.seed, job),
                partitionOptions_);
  out.cells = partition.cells();
  if (job.polygonCount < 3) std::fill(out.cells.centroid.begin(), out.cells.centroid.end(), job.anchor);
}

void TreemapBuilder::collectWave() {
  // The cells of each job go to the store as one block, in job order: offsets
  // first, then the copies, in parallel.
  nextWave_.clear();
  jobBase_.resize(wave_.size());
  size_t end = store_.size();
  for (size_t j = 0; j < wave_.size(); ++j) {
    jobBase_[j] = end;
    end += outputs_[j].cells.points.size();
  }
  // Room to spare, as insertions would leave it: the waves after the largest
  // are small and should not move the whole store.
  if (end > store_.capacity()) store_.reserve(end + end / 2);
  const size_t added = end - store_.size();
  store_.resize(end);
  const int64_t jobs = static_cast<int64_t>(wave_.size());
  const int threads = static_cast<int>(partitions_.size());
  for (size_t j = 0; j < wave_.size(); ++j) queueItems(wave_[j], outputs_[j], jobBase_[j]);
  // A large wave is followed by smaller ones: its outputs are released here, on
  // every thread, rather than one by one when the builder goes.
  const bool large = added > ParallelCopyPoints && threads > 1;
#pragma omp parallel for schedule(static) num_threads(threads) if (large)
  for (int64_t j = 0; j < jobs; ++j) {
    const std::vector<PlanePoint>& points = outputs_[size_t(j)].cells.points;
    StoredPoint* to = store_.data() + jobBase_[size_t(j)];
    for (const PlanePoint& p : points) *to++ = {p.x, p.y};
    if (large) outputs_[size_t(j)] = JobOutput();
  }
}

void TreemapBuilder::queueItems(const Job& job, const JobOutput& out, size_t base) {
  for (size_t i = 0; i < out.itemFirst.size(); ++i) {
    const size_t offset = base + out.cells.start[i];
    const size_t count = out.cells.vertexCount(i);
    const PlanePoint centroid = out.cells.centroid[i];
    if (out.itemLast[i] - out.itemFirst[i] > 1) {
      nextWave_.push_back(
          {job.node, out.itemFirst[i], out.itemLast[i], job.level + 1, offset, count, centroid});
      continue;
    }
    const uint32_t child = tree_.children[out.itemFirst[i]];
    recordNode(child, offset, count, out.cells.area[i], centroid);
    if (!tree_.isLeaf(child)) {
      nextWave_.push_back(
          {child, tree_.childStart[child], tree_.childStart[child + 1], 0, offset, count, centroid});
    }
  }
}

void TreemapBuilder::recordNode(uint32_t node, size_t offset, size_t count, double area,
                                PlanePoint centroid) {
  nodeOffset_[node] = offset;
  nodeCount_[node] = count;
  nodeArea_[node] = area;
  nodeCentroid_[node] = centroid;
}

VoronoiTreemapResult TreemapBuilder::assemble() const {
  const uint32_t n = tree_.nodeCount();
  VoronoiTreemapResult result;
  result.polygonStart.assign(size_t(n) + 1, 0);
  for (uint32_t i = 0; i < n; ++i)
    result.polygonStart[i + 1] = result.polygonStart[i] + uint32_t(nodeCount_[i]);
  result.polygon.resize(result.polygonStart[n]);
  result.width.assign(n, 0.0);
  result.height.assign(n, 0.0);
  const int threads = static_cast<int>(partitions_.size());
#pragma omp parallel for schedule(static, 4096) \
    num_threads(threads) if (store_.size() > ParallelCopyPoints && threads > 1)
  for (int64_t node = 0; node < int64_t(n); ++node) {
    const uint32_t i = uint32_t(node);
    const StoredPoint* begin = store_.data() + nodeOffset_[i];
    PlanePoint* to = result.polygon.data() + result.polygonStart[i];
    for (const StoredPoint* p = begin; p != begin + nodeCount_[i]; ++p) *to++ = {p->x, p->y};
    if (nodeCount_[i] == 0) continue;
    double minX = begin->x, maxX = begin->x, minY = begin->y, maxY = begin->y;
    for (const StoredPoint* p = begin; p != begin + nodeCount_[i]; ++p) {
      minX = std::min(minX, p->x);
      maxX = std::max(maxX, p->x);
      minY = std::min(minY, p->y);
      maxY = std::max(maxY, p->y);
    }
    result.width[i] = maxX - minX;
    result.height[i] = maxY - minY;
  }
  result.centroid = nodeCentroid_;
  result.area = nodeArea_;
  return result;
}

}  // namespace

VoronoiTreemapResult computeVoronoiTreemap(const PlainTree& tree, const VoronoiTreemapOptions& options) {
  const std::string problem = describeOptionProblem(options);
  if (!problem.empty()) throw std::invalid_argument("Voronoi treemap: " + problem);
  tree.requireShape("Voronoi treemap");
  if (tree.nodeCount() == 0) {
    VoronoiTreemapResult result;
    result.polygonStart.assign(1, 0);
    return result;
  }
  return TreemapBuilder(tree, options).build();
}

}  // namespace mrv
