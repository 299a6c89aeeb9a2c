// Our side of the peer comparison. With --write-trees it writes the generated
// trees as JSON parent arrays (what the peer scripts read); otherwise it times
// our layouts on the same trees and prints one tab-separated row per layout
// and size:  row <layout> <leaves> <ms> <fresh ms> <key=value ...>
//
// Timed: the layout call only, on a tree whose weights are already summed
// (like the peers' hierarchy().sum()), writing into a result kept from a
// warm-up call; "fresh ms" is the same with a new result each time. Each
// figure is the fastest of several runs.
#include "BubbleTree.h"
#include "ImprovedWalker.h"
#include "SquarifiedTreeMap.h"
#include "SunBurst.h"
#include "TreeRadial.h"
#include "bench_trees.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The fastest of several runs: on a shared machine the slower runs measure
// the neighbours. The peer script reports the same statistic.
double fastestMs(int runs, const std::function<void()>& run) {
  double best = 1e300;
  for (int k = 0; k < runs; ++k) {
    const auto start = Clock::now();
    run();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

int runsFor(uint32_t leaves) { return leaves >= 1000000 ? 7 : leaves >= 100000 ? 15 : 31; }

template <class Result, class Options, class Layout>
void timeRow(const char* name, const mrv::PlainTree& tree, uint32_t leaves, const Options& options,
             Layout layout, const std::string& metrics = "") {
  Result kept;
  layout(tree, options, kept);
  const int runs = runsFor(leaves);
  const double reused = fastestMs(runs, [&] { layout(tree, options, kept); });
  const double fresh = fastestMs(runs, [&] {
    Result r;
    layout(tree, options, r);
  });
  std::printf("row\t%s\t%u\t%.3f\t%.3f\t%s\n", name, leaves, reused, fresh, metrics.c_str());
  std::fflush(stdout);
}

// Mean and median of max(w/h, h/w) over the leaves with an area.
std::string leafAspects(const char* prefix, const mrv::PlainTree& tree,
                        const mrv::SquarifiedTreeMapResult& r) {
  std::vector<double> aspects;
  double sum = 0;
  for (uint32_t i = 0; i < tree.nodeCount(); ++i) {
    if (!tree.isLeaf(i) || !(r.width[i] > 0) || !(r.height[i] > 0)) continue;
    aspects.push_back(std::max(r.width[i] / r.height[i], r.height[i] / r.width[i]));
    sum += aspects.back();
  }
  std::sort(aspects.begin(), aspects.end());
  char text[160];
  std::snprintf(text, sizeof text, "%s_mean=%.4f %s_median=%.4f", prefix, sum / aspects.size(), prefix,
                aspects[aspects.size() / 2]);
  return text;
}

// Enclosing area over the leaves' area: 1 would be a perfect fill.
double bubbleAreaRatio(const mrv::PlainTree& tree, bool sorted) {
  mrv::BubbleTreeOptions o;
  o.leafRadiusFromWeight = true, o.innerNodesTakeSpace = false, o.spacing = 0, o.sortBySize = sorted;
  const mrv::BubbleTreeResult r = mrv::bubbleTree(tree, o);
  double leafArea = 0;
  for (uint32_t i = 0; i < tree.nodeCount(); ++i)
    if (tree.isLeaf(i)) leafArea += r.nodeRadius[i] * r.nodeRadius[i];
  return r.bubbleRadius[0] * r.bubbleRadius[0] / leafArea;
}

mrv::ImprovedWalkerOptions tidyTreeLibraryDefaults() {
  mrv::ImprovedWalkerOptions o;
  o.useNodeSizes = false, o.siblingGap = 0, o.cousinGap = 1;
  return o;
}

bool writeTree(const std::string& dir, uint32_t leaves, const mrv::bench::GeneratedTree& g) {
  const std::string path = dir + "/tree-" + std::to_string(leaves) + ".json";
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "bench_peers_layouts: cannot write %s\n", path.c_str());
    return false;
  }
  std::fprintf(f, "{\"leaves\":%u,\"parents\":[", leaves);
  for (size_t i = 0; i < g.parents.size(); ++i)
    std::fprintf(f, i ? ",%d" : "%d", i ? int(g.parents[i]) : -1);
  std::fprintf(f, "],\"weights\":[");
  for (size_t i = 0; i < g.leafWeight.size(); ++i) std::fprintf(f, i ? ",%.17g" : "%.17g", g.leafWeight[i]);
  std::fprintf(f, "]}\n");
  return std::fclose(f) == 0;
}

// Our tidy-tree x for the tidy-tree library's separation, so the peer script
// can check that both draw the same tree.
bool writeTidyX(const std::string& dir, uint32_t leaves, const mrv::PlainTree& tree) {
  const mrv::ImprovedWalkerResult r = mrv::improvedWalker(tree, tidyTreeLibraryDefaults());
  const std::string path = dir + "/tidy-x-" + std::to_string(leaves) + ".json";
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "[");
  for (size_t i = 0; i < r.x.size(); ++i) std::fprintf(f, i ? ",%.17g" : "%.17g", r.x[i]);
  std::fprintf(f, "]\n");
  return std::fclose(f) == 0;
}

void timeLayouts(uint32_t leaves) {
  const mrv::PlainTree tree = mrv::bench::toPlainTree(mrv::bench::generateTree(leaves));

  mrv::SquarifiedTreeMapOptions framed;
  framed.width = framed.height = 1000;
  mrv::SquarifiedTreeMapOptions plain = framed;
  plain.frameFraction = plain.headerFraction = 0;
  const std::string aspects = leafAspects("aspect_plain", tree, mrv::squarifiedTreeMap(tree, plain)) + " " +
                              leafAspects("aspect_framed", tree, mrv::squarifiedTreeMap(tree, framed));
  timeRow<mrv::SquarifiedTreeMapResult>("treemap", tree, leaves, framed,
      [](auto& t, auto& o, auto& r) { mrv::squarifiedTreeMap(t, o, r); }, aspects);

  mrv::SunBurstOptions anglesOnly;
  anglesOnly.detail = mrv::SunBurstOptions::Detail::Partition;
  timeRow<mrv::SunBurstResult>("partition", tree, leaves, anglesOnly,
      [](auto& t, auto& o, auto& r) { mrv::sunBurst(t, o, r); });
  timeRow<mrv::SunBurstResult>("sunburst", tree, leaves, mrv::SunBurstOptions{},
      [](auto& t, auto& o, auto& r) { mrv::sunBurst(t, o, r); });

  timeRow<mrv::ImprovedWalkerResult>("tree", tree, leaves, tidyTreeLibraryDefaults(),
      [](auto& t, auto& o, auto& r) { mrv::improvedWalker(t, o, r); });

  mrv::BubbleTreeOptions pack;
  pack.leafRadiusFromWeight = true, pack.innerNodesTakeSpace = false, pack.spacing = 0;
  char metrics[256];
  std::snprintf(metrics, sizeof metrics, "area_ratio_sorted=%.4f area_ratio_given_order=%.4f",
                bubbleAreaRatio(tree, true), bubbleAreaRatio(tree, false));
  timeRow<mrv::BubbleTreeResult>("pack", tree, leaves, pack,
      [](auto& t, auto& o, auto& r) { mrv::bubbleTree(t, o, r); }, metrics);

  timeRow<mrv::TreeRadialResult>("radial", tree, leaves, mrv::TreeRadialOptions{},
      [](auto& t, auto& o, auto& r) { mrv::treeRadial(t, o, r); });
}

int usage() {
  std::fprintf(stderr, "usage: bench_peers_layouts [--write-trees] DIR [LEAVES...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  const bool writeOnly = arg < argc && std::string(argv[arg]) == "--write-trees";
  if (writeOnly) ++arg;
  if (arg >= argc) return usage();
  const std::string dir = argv[arg++];
  std::vector<uint32_t> sizes;
  for (; arg < argc; ++arg) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(argv[arg], &end, 10);
    if (!end || *end || v < 1 || v > 50000000) {
      std::fprintf(stderr, "bench_peers_layouts: bad leaf count '%s'\n", argv[arg]);
      return 2;
    }
    sizes.push_back(uint32_t(v));
  }
  if (sizes.empty()) sizes = {10000, 100000, 1000000};
  for (uint32_t leaves : sizes) {
    if (writeOnly) {
      const mrv::bench::GeneratedTree g = mrv::bench::generateTree(leaves);
      if (!writeTree(dir, leaves, g) || !writeTidyX(dir, leaves, mrv::bench::toPlainTree(g))) return 1;
    } else {
      timeLayouts(leaves);
    }
  }
  return 0;
}
