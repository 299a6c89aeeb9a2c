/*
 * Places circles one by one in input order around a growing cluster, taking their radii and
 * writing their centres. pack seeds a ring of three in startChain; placeNext then takes a link
 * from the heap, tries a tangent position, cuts the ring back while findOverlap reports a hit, and
 * links the circle in. next_, prev_ and inChain_ define the ring, while heap_ and the grid may
 * hold outdated entries that are checked against them on reading. A placed circle is not moved
 * again, so its scores and grid cells stay valid.
 */
#include "FrontChainPacking.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

constexpr uint64_t EmptyKey = ~0ull;
constexpr uint32_t NoEntry = 0xFFFFFFFFu;
// Levels 0 to 14 fit the four top bits of a cell key and leave 15 unused, so no real key can equal
// EmptyKey.
constexpr int MaxLevels = 15;
// Below this many circles walking the chain is cheaper than keeping a grid.
constexpr uint32_t GridThreshold = 48;

bool overlaps(const Circle& p, const Circle& q) {
  // The slack keeps circles that merely touch, give or take rounding, from counting as
  // overlapping.
  const double reach = (p.r + q.r) * (1.0 - 1e-9);
  const double dx = q.x - p.x, dy = q.y - p.y;
  return reach > 0.0 && dx * dx + dy * dy < reach * reach;
}

// Centre of a circle of radius c.r tangent to a and b, on the right of the
// direction a -> b (the outer side of a counter-clockwise chain).
void placeTangent(const Circle& a, const Circle& b, Circle& c) {
  // With a at (0, 0), b at (2, 0) and all radii 1, along is 1 and across is sqrt(3), so c lands at
  // (1, -1.732).
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double d2 = dx * dx + dy * dy;
  const double ra = a.r + c.r, rb = b.r + c.r;
  if (d2 <= 0.0) {
    c.x = a.x + ra, c.y = a.y;
    return;
  }
  const double d = std::sqrt(d2);
  const double along = (d2 + ra * ra - rb * rb) / (2.0 * d);
  // Rounding can make the difference slightly negative; unclamped, the root would be NaN.
  const double across = std::sqrt(std::max(0.0, ra * ra - along * along));
  const double ux = dx / d, uy = dy / d;
  c.x = a.x + along * ux + across * uy;
  c.y = a.y + along * uy - across * ux;
}

// How close the pair sits to the origin: the point between the two centres
// weighted towards the smaller circle, as in common packing libraries.
double pairScore(const Circle& a, const Circle& b) {
  const double sum = a.r + b.r;
  const double x = sum > 0.0 ? (a.x * b.r + b.x * a.r) / sum : 0.5 * (a.x + b.x);
  const double y = sum > 0.0 ? (a.y * b.r + b.y * a.r) / sum : 0.5 * (a.y + b.y);
  return x * x + y * y;
}

uint64_t hashKey(uint64_t key) { return key * 0x9E3779B97F4A7C15ull; }

uint64_t cellKey(int level, int64_t ix, int64_t iy) {
  // The offset of 2^29 makes negative indices non-negative: -1 becomes 2^29 - 1. Indices outside
  // the 30-bit range wrap and share keys, which adds candidates but hides none, since insertion
  // and lookup wrap alike.
  const uint64_t mask = (1ull << 30) - 1;
  return (uint64_t(level) << 60) | ((uint64_t(ix + (1ll << 29)) & mask) << 30) |
         (uint64_t(iy + (1ll << 29)) & mask);
}

}  // namespace

void FrontChainPacker::pack(Circle* circles, uint32_t count) {
  if (count == 0) return;
  startChain(circles, count);
  for (uint32_t i = 3; i < count; ++i) placeNext(circles, i);
}

void FrontChainPacker::startChain(Circle* c, uint32_t count) {
  c[0].x = c[0].y = 0.0;
  if (count == 1) return;
  c[1].x = c[0].r + c[1].r, c[1].y = 0.0;
  if (count == 2) return;
  // Going from circle 1 to circle 0 puts circle 2 above the x axis, which makes the ring 0, 1, 2
  // counter-clockwise. The other order would turn later placements inwards.
  placeTangent(c[1], c[0], c[2]);

  next_.resize(count), prev_.resize(count);
  inChain_.assign(count, 0);
  next_[0] = 1, next_[1] = 2, next_[2] = 0;
  prev_[0] = 2, prev_[1] = 0, prev_[2] = 1;
  inChain_[0] = inChain_[1] = inChain_[2] = 1;
  heap_.clear();
  pushPair(c, 0, 1), pushPair(c, 1, 2), pushPair(c, 2, 0);

  useGrid_ = count > GridThreshold;
  if (useGrid_) {
    gridReset(c, count);
    for (uint32_t k = 0; k < 3; ++k) gridInsert(c[k], k);
  }
}

void FrontChainPacker::placeNext(Circle* circles, uint32_t i) {
  uint32_t a = 0, b = 0;
  if (!popClosestPair(a, b)) return;
  Circle& c = circles[i];
  for (;;) {
    placeTangent(circles[a], circles[b], c);
    uint32_t hit = 0;
    const int side = findOverlap(circles, a, b, c, hit);
    if (side == 0) break;
    if (side > 0) {
      for (uint32_t x = b; x != hit; x = next_[x]) inChain_[x] = 0;
      // The shortcut from a to hit needs no heap entry because linkChain splits it after the loop.
      // Each retry drops at least one circle, so the loop ends.
      next_[a] = hit, prev_[hit] = a, b = hit;
    } else {
      for (uint32_t x = a; x != hit; x = prev_[x]) inChain_[x] = 0;
      next_[hit] = b, prev_[b] = hit, a = hit;
    }
  }
  linkChain(a, i, b);
  pushPair(circles, a, i), pushPair(circles, i, b);
  if (useGrid_) gridInsert(c, i);
}

void FrontChainPacker::linkChain(uint32_t a, uint32_t i, uint32_t b) {
  next_[a] = i, prev_[i] = a, next_[i] = b, prev_[b] = i;
  inChain_[i] = 1;
}

bool FrontChainPacker::popClosestPair(uint32_t& a, uint32_t& b) {
  while (!heap_.empty()) {
    // LaterPair reverses the order, so the smallest score comes out first and a tie goes to the
    // smaller a.
    std::pop_heap(heap_.begin(), heap_.end(), LaterPair{});
    const PairEntry top = heap_.back();
    heap_.pop_back();
    // An entry is stale once a has left the chain or has another successor. b needs no test of its
    // own, as a chain circle's successor is in the chain too.
    if (inChain_[top.a] && next_[top.a] == top.b) {
      a = top.a, b = top.b;
      return true;
    }
  }
  return false;
}

void FrontChainPacker::pushPair(const Circle* circles, uint32_t a, uint32_t b) {
  heap_.push_back({pairScore(circles[a], circles[b]), a, b});
  std::push_heap(heap_.begin(), heap_.end(), LaterPair{});
}

// Walks outwards from the pair in both directions, on the side that has
// covered less radius so far, counting the pair's own circle on each side.
// Starting with the pair's radii matters: when a is much smaller than b the
// walk first looks behind a, so an overlap there drops a (now enclosed) rather
// than b.
int FrontChainPacker::findOverlap(const Circle* circles, uint32_t a, uint32_t b, const Circle& c,
                                  uint32_t& hit) {
  if (useGrid_ && !anyChainOverlap(circles, a, b, c)) return 0;
  uint32_t j = next_[b], k = prev_[a];
  // Only a and b are left in the chain, and c is tangent to both.
  if (j == a) return 0;
  double coveredJ = circles[b].r, coveredK = circles[a].r;
  for (;;) {
    if (coveredJ <= coveredK) {
      if (overlaps(circles[j], c)) return hit = j, 1;
      // The two walks have met, so this was the last untested circle.
      if (j == k) return 0;
      coveredJ += circles[j].r, j = next_[j];
    } else {
      if (overlaps(circles[k], c)) return hit = k, -1;
      if (k == j) return 0;
      coveredK += circles[k].r, k = prev_[k];
    }
  }
}

bool FrontChainPacker::anyChainOverlap(const Circle* circles, uint32_t a, uint32_t b,
                                       const Circle& c) {
  // Each level is searched over the cells under c's bounding box. Insertion covers a circle's
  // whole box in the same way, so two overlapping circles share a cell on the stored one's level.
  double size = cell_;
  for (int level = 0; level < levels_; ++level, size *= 4.0) {
    if (!(usedLevels_ & (1u << level))) continue;
    const int64_t x0 = int64_t(std::floor((c.x - c.r) / size));
    const int64_t x1 = int64_t(std::floor((c.x + c.r) / size));
    const int64_t y0 = int64_t(std::floor((c.y - c.r) / size));
    const int64_t y1 = int64_t(std::floor((c.y + c.r) / size));
    for (int64_t ix = x0; ix <= x1; ++ix) {
      for (int64_t iy = y0; iy <= y1; ++iy) {
        uint32_t* link = gridSlot(cellKey(level, ix, iy), false);
        if (!link) continue;
        // Circles that left the chain are unlinked on the way.
        while (*link != NoEntry) {
          GridEntry& e = entries_[*link];
          if (!inChain_[e.circle]) {
            *link = e.next;
            continue;
          }
          if (e.circle != a && e.circle != b && overlaps(circles[e.circle], c)) return true;
          link = &e.next;
        }
      }
    }
  }
  return false;
}

void FrontChainPacker::gridReset(const Circle* circles, uint32_t count) {
  double sum = 0.0;
  for (uint32_t k = 0; k < count; ++k) sum += circles[k].r;
  const double mean = sum / count;
  // The finest cell is one mean diameter wide: radii 1, 1 and 4 give 4. The fallback avoids
  // dividing by zero or a non-finite size.
  cell_ = mean > 0.0 && std::isfinite(mean) ? 2.0 * mean : 1.0;
  levels_ = MaxLevels;
  usedLevels_ = 0;
  uint32_t capacity = 64;
  while (capacity < 4 * count) capacity *= 2;
  keys_.assign(capacity, EmptyKey);
  heads_.assign(capacity, NoEntry);
  filled_ = 0;
  entries_.clear();
}

// Picks the first level whose cells are at least as wide as the circle, or else the last. With
// cell_ 4, radius 4 goes to level 1, of size 16. Below the last level a circle thus covers about
// four cells at most.
int FrontChainPacker::gridLevelFor(double r) const {
  int level = 0;
  double size = cell_;
  while (level + 1 < levels_ && 2.0 * r > size) size *= 4.0, ++level;
  return level;
}

void FrontChainPacker::gridInsert(const Circle& c, uint32_t index) {
  const int level = gridLevelFor(c.r);
  const double size = cell_ * std::pow(4.0, level);
  usedLevels_ |= 1u << level;
  const int64_t x0 = int64_t(std::floor((c.x - c.r) / size));
  const int64_t x1 = int64_t(std::floor((c.x + c.r) / size));
  const int64_t y0 = int64_t(std::floor((c.y - c.r) / size));
  const int64_t y1 = int64_t(std::floor((c.y + c.r) / size));
  for (int64_t ix = x0; ix <= x1; ++ix) {
    for (int64_t iy = y0; iy <= y1; ++iy) {
      // Use head before the next creating call, which may grow the table and leave the pointer
      // dangling.
      uint32_t* head = gridSlot(cellKey(level, ix, iy), true);
      entries_.push_back({index, *head});
      *head = static_cast<uint32_t>(entries_.size() - 1);
    }
  }
}

uint32_t* FrontChainPacker::gridSlot(uint64_t key, bool create) {
  // Growing beyond half full keeps probe runs short and guarantees the empty slot that ends a
  // search. With 256 slots, the call after the 128th key doubles the table.
  if (create && 2 * (filled_ + 1) > keys_.size()) {
    std::vector<uint64_t> oldKeys(keys_.size() * 2, EmptyKey);
    std::vector<uint32_t> oldHeads(heads_.size() * 2, NoEntry);
    oldKeys.swap(keys_), oldHeads.swap(heads_);
    const uint64_t mask = keys_.size() - 1;
    for (size_t s = 0; s < oldKeys.size(); ++s) {
      if (oldKeys[s] == EmptyKey) continue;
      // The mask has changed, so each key is placed afresh; keys are unique, so only an empty slot
      // is sought.
      uint64_t slot = (hashKey(oldKeys[s]) >> 20) & mask;
      while (keys_[slot] != EmptyKey) slot = (slot + 1) & mask;
      keys_[slot] = oldKeys[s], heads_[slot] = oldHeads[s];
    }
  }
  const uint64_t mask = keys_.size() - 1;
  uint64_t slot = (hashKey(key) >> 20) & mask;
  // Keys are not removed between resets, so the first empty slot proves the key absent.
  while (keys_[slot] != EmptyKey) {
    if (keys_[slot] == key) return &heads_[slot];
    slot = (slot + 1) & mask;
  }
  if (!create) return nullptr;
  keys_[slot] = key;
  ++filled_;
  return &heads_[slot];
}

}  // namespace mrv
