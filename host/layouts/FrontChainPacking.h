// Packs circles of given radii tightly without overlap: the front-chain method.
//
// Follows W. Wang, H. Wang, G. Dai, H. Wang, "Visualization of large
// hierarchical data by circle packing", Proc. CHI 2006: the first circles are
// placed mutually tangent, then each next circle is placed tangent to the pair
// of neighbouring circles on the outer front chain that lies closest to the
// origin; if it would overlap a chain circle, the part of the chain between is
// dropped and the placement is retried.
//
// Two changes keep large sibling sets near O(k log k) instead of O(k^1.5): the
// closest chain pair comes from a heap with lazy deletion rather than a scan
// of the chain, and whether a placement overlaps any chain circle is first
// asked of a multi-level hash grid, so the chain is only walked (to find which
// part to drop) when there is an overlap; every step of that walk is paid for
// by a circle leaving the chain for good.
#pragma once

#include "SmallestEnclosingCircle.h"

#include <cstdint>
#include <vector>

namespace mrv {

class FrontChainPacker {
 public:
  // Sets x, y of circles[0..count) from their radii. The first circle ends at
  // the origin. Scratch memory is kept between calls.
  void pack(Circle* circles, uint32_t count);

 private:
  struct PairEntry {
    double score;
    uint32_t a, b;
  };
  struct GridEntry {
    uint32_t circle, next;
  };

  struct LaterPair {
    bool operator()(const PairEntry& l, const PairEntry& r) const {
      return l.score > r.score || (l.score == r.score && l.a > r.a);
    }
  };
  void startChain(Circle* circles, uint32_t count);
  void placeNext(Circle* circles, uint32_t i);
  bool popClosestPair(uint32_t& a, uint32_t& b);
  void pushPair(const Circle* circles, uint32_t a, uint32_t b);
  // 0 when nothing overlaps; else +1 for a hit walking forward from b (stored
  // in hit), -1 walking backward from a.
  int findOverlap(const Circle* circles, uint32_t a, uint32_t b, const Circle& c, uint32_t& hit);
  bool anyChainOverlap(const Circle* circles, uint32_t a, uint32_t b, const Circle& c);
  void linkChain(uint32_t a, uint32_t i, uint32_t b);

  void gridReset(const Circle* circles, uint32_t count);
  void gridInsert(const Circle& c, uint32_t index);
  uint32_t* gridSlot(uint64_t key, bool create);
  int gridLevelFor(double r) const;

  std::vector<uint32_t> next_, prev_;
  std::vector<char> inChain_;
  std::vector<PairEntry> heap_;

  bool useGrid_ = false;
  double cell_ = 1.0;
  int levels_ = 0;
  uint32_t usedLevels_ = 0;
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> heads_;
  uint32_t filled_ = 0;
  std::vector<GridEntry> entries_;
};

}  // namespace mrv
