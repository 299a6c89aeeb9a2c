// Element identifiers: 32 bits, the invalid one has every bit set.
#pragma once

#include <cstdint>
#include <functional>

namespace mrv {

constexpr uint32_t InvalidId = 0xFFFFFFFFu;

struct node {
  uint32_t id = InvalidId;
  node() = default;
  // Explicit, so that a bare integer is not silently taken for a node.
  explicit constexpr node(uint32_t i) : id(i) {}
  bool isValid() const { return id != InvalidId; }
  bool operator==(const node& o) const { return id == o.id; }
  bool operator!=(const node& o) const { return id != o.id; }
  // Orders by id alone, so an invalid node sorts after every valid one.
  bool operator<(const node& o) const { return id < o.id; }
};

// A type of its own despite holding the same data as node, so that passing one where the other is
// expected does not compile.
struct edge {
  uint32_t id = InvalidId;
  edge() = default;
  explicit constexpr edge(uint32_t i) : id(i) {}
  bool isValid() const { return id != InvalidId; }
  bool operator==(const edge& o) const { return id == o.id; }
  bool operator!=(const edge& o) const { return id != o.id; }
  bool operator<(const edge& o) const { return id < o.id; }
};

enum ElementType { NODE = 0, EDGE = 1 };

}  // namespace mrv

namespace std {
template <>
struct hash<mrv::node> {
  // The id serves as its own hash, which agrees with operator==: equal nodes hash equally.
  size_t operator()(const mrv::node& n) const { return n.id; }
};
template <>
struct hash<mrv::edge> {
  size_t operator()(const mrv::edge& e) const { return e.id; }
};
}  // namespace std
