#include "ImprovedWalker.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace mrv {

namespace {

constexpr uint32_t None = PlainTree::NoParent;
using Node = detail::WalkerNode;

// Lays the nodes out in depth-first preorder with an explicit stack. A
// node's first child comes right after it; its other children are linked
// through nextSibling.
// Returns the largest number of children of one node.
uint32_t prepareNodes(const PlainTree& t, const ImprovedWalkerOptions& options, detail::WalkerWorkspace& nodes,
                      std::vector<uint32_t>& origin) {
  const bool useSizes = options.useNodeSizes, named = !options.nameLength.empty();
  const float thickness = float(options.nameThickness);
  uint32_t widestFamily = 0;
  const uint32_t n = t.nodeCount();
  nodes.resize(n), origin.resize(n);
  struct Pending {
    uint32_t node, parent, number;
  };
  std::vector<Pending> stack{{0, None, 0}};
  uint32_t next = 0;
  while (!stack.empty()) {
    const Pending p = stack.back();
    stack.pop_back();
    const uint32_t id = next++;
    Node& v = nodes[id];
    origin[id] = p.node;
    v.prelim = v.mod = 0.0;
    v.thread = None, v.ancestor = id, v.number = p.number, v.parent = p.parent;
    v.width = useSizes ? t.width[p.node] : 1.0f;
    if (named && options.nameLength[p.node] > 0) v.width = std::max(v.width, thickness);
    v.nextSibling = None;
    const uint32_t count = t.childCount(p.node);
    v.firstChild = count ? id + 1 : None;
    widestFamily = std::max(widestFamily, count);
    v.lastChild = None;
    if (p.parent != None) {
      Node& parent = nodes[p.parent];
      if (p.number > 0) nodes[parent.lastChild].nextSibling = id;
      parent.lastChild = id;  // the last child placed so far
    }
    // Breadth-first numbering: the children of a node are the nodes
    // childStart + 1 .. childStart + count.
    for (uint32_t k = count; k-- > 0;) stack.push_back({t.childStart[p.node] + 1 + k, id, k});
  }
  return widestFamily;
}

template <class Separation>
class WalkerPass {
 public:
  WalkerPass(uint32_t widestFamily, Separation separation, detail::WalkerWorkspace& nodes)
      : sep_(separation), v_(nodes.data()), n_(static_cast<uint32_t>(nodes.size())),
        shift_(widestFamily, 0.0), change_(widestFamily, 0.0) {}

  // Bottom-up: a node's children are finished before the node because they
  // have larger numbers. Until its parent is handled, prelim of a node holds
  // the midpoint of its own children.
  void firstWalk() {
    for (uint32_t v = n_; v-- > 0;) {
      const uint32_t first = v_[v].firstChild;
      if (first == None) continue;
      uint32_t defaultAncestor = first, left = None;
      for (uint32_t c = first; c != None; left = c, c = v_[c].nextSibling) {
        placeBesideLeftSibling(c, left);
        defaultAncestor = apportion(c, left, first, defaultAncestor);
      }
      executeShifts(v);
      v_[v].prelim = 0.5 * (v_[first].prelim + v_[v_[v].lastChild].prelim);
    }
  }

  // Top-down: x = prelim + the mods of all proper ancestors. Once a node is
  // placed its mod becomes that sum plus its own mod, what its children add.
  void secondWalk(const uint32_t* origin, std::vector<double>& x) {
    x.resize(n_);
    x[origin[0]] = 0.0;
    const double rootX = v_[0].prelim;
    for (uint32_t v = 1; v < n_; ++v) {
      const double above = v_[v_[v].parent].mod;
      x[origin[v]] = v_[v].prelim + above - rootX;
      v_[v].mod += above;
    }
  }

 private:
  void placeBesideLeftSibling(uint32_t w, uint32_t left) {
    Node& node = v_[w];
    const double midpoint = node.prelim;
    const bool leaf = node.firstChild == None;
    if (left == None) {
      node.prelim = leaf ? 0.0 : midpoint;
      return;
    }
    node.prelim = v_[left].prelim + sep_(left, w);
    if (!leaf) node.mod = node.prelim - midpoint;
  }

  uint32_t nextLeft(uint32_t v) const { return v_[v].firstChild == None ? v_[v].thread : v_[v].firstChild; }
  uint32_t nextRight(uint32_t v) const { return v_[v].lastChild == None ? v_[v].thread : v_[v].lastChild; }

  // Joins v's subtree to the forest of its left siblings: walks down the
  // inner contours (vim: right contour of the forest, vip: left contour of v)
  // and outer contours together, pushing v right where they come too close.
  uint32_t apportion(uint32_t v, uint32_t w, uint32_t leftmost, uint32_t defaultAncestor) {
    if (w == None) return defaultAncestor;
    uint32_t vip = v, vop = v, vim = w, vom = leftmost;
    double sip = v_[vip].mod, sop = v_[vop].mod, sim = v_[vim].mod, som = v_[vom].mod;
    for (;;) {
      const uint32_t nr = nextRight(vim), nl = nextLeft(vip);
      if (nr == None || nl == None) break;
      vim = nr, vip = nl, vom = nextLeft(vom), vop = nextRight(vop);
      v_[vop].ancestor = v;
      const double shift = (v_[vim].prelim + sim) - (v_[vip].prelim + sip) + sep_(vim, vip);
      if (shift > 0.0) {
        moveSubtree(ancestorOf(vim, v, defaultAncestor), v, shift);
        sip += shift, sop += shift;
      }
      sim += v_[vim].mod, sip += v_[vip].mod, som += v_[vom].mod, sop += v_[vop].mod;
    }
    if (nextRight(vim) != None && nextRight(vop) == None) {
      v_[vop].thread = nextRight(vim);
      v_[vop].mod += sim - sop;
    }
    if (nextLeft(vip) != None && nextLeft(vom) == None) {
      v_[vom].thread = nextLeft(vip);
      v_[vom].mod += sip - som;
      defaultAncestor = v;
    }
    return defaultAncestor;
  }

  uint32_t ancestorOf(uint32_t vim, uint32_t v, uint32_t defaultAncestor) const {
    const uint32_t a = v_[vim].ancestor;
    return v_[a].parent == v_[v].parent ? a : defaultAncestor;
  }

  // Shifting the subtrees between wm and wp is recorded, not done: change and
  // shift are summed right to left in executeShifts. Both nodes are children
  // of the node being finished, so the records live in per-family arrays
  // indexed by the child's number.
  void moveSubtree(uint32_t wm, uint32_t wp, double shift) {
    const uint32_t m = v_[wm].number, p = v_[wp].number;
    const double perSubtree = shift / double(p - m);
    change_[p] -= perSubtree;
    shift_[p] += shift;
    change_[m] += perSubtree;
    v_[wp].prelim += shift;
    v_[wp].mod += shift;
  }

  // Children are linked left to right only, and the sums run right to left.
  void executeShifts(uint32_t v) {
    family_.clear();
    for (uint32_t c = v_[v].firstChild; c != None; c = v_[c].nextSibling) family_.push_back(c);
    double shift = 0.0, change = 0.0;
    for (size_t k = family_.size(); k-- > 0;) {
      Node& w = v_[family_[k]];
      w.prelim += shift;
      w.mod += shift;
      change += change_[k];
      shift += shift_[k] + change;
      shift_[k] = change_[k] = 0.0;
    }
  }

  Separation sep_;
  Node* v_;
  uint32_t n_;
  std::vector<double> shift_, change_;
  std::vector<uint32_t> family_;
};

template <class Separation>
void tidyX(uint32_t widestFamily, Separation separation, ImprovedWalkerResult& out) {
  WalkerPass<Separation> pass(widestFamily, separation, out.workspace);
  pass.firstWalk();
  pass.secondWalk(out.workspaceOrigin.data(), out.x);
}

// How far each level reaches towards the root (above) and away from it
// (below, where its names are), from the node centres.
void levelReach(const PlainTree& tree, const ImprovedWalkerOptions& options, std::vector<double>& above,
                std::vector<double>& below) {
  const uint32_t n = tree.nodeCount();
  const uint32_t levels = *std::max_element(tree.depth.begin(), tree.depth.end()) + 1;
  above.assign(levels, options.useNodeSizes ? 0.0 : 0.5);
  if (options.useNodeSizes)
    for (uint32_t i = 0; i < n; ++i) above[tree.depth[i]] = std::max(above[tree.depth[i]], 0.5 * tree.height[i]);
  below = above;
  if (options.nameLength.empty()) return;
  const double gap = std::max(0.0, options.nameGap);
  const bool innerTowardsParent = options.innerNames == ImprovedWalkerOptions::InnerNames::TowardsParent;
  for (uint32_t i = 0; i < n; ++i) {
    if (!(options.nameLength[i] > 0)) continue;
    const double half = options.useNodeSizes ? 0.5 * tree.height[i] : 0.5;
    std::vector<double>& side = innerTowardsParent && !tree.isLeaf(i) ? above : below;
    side[tree.depth[i]] = std::max(side[tree.depth[i]], half + gap + options.nameLength[i]);
  }
}

void levelY(const PlainTree& tree, const ImprovedWalkerOptions& options, std::vector<double>& y) {
  std::vector<double> above, below;
  levelReach(tree, options, above, below);
  std::vector<double> levelAt(above.size(), 0.0);
  double widest = 0;
  for (size_t d = 1; d < levelAt.size(); ++d) widest = std::max(widest, below[d - 1] + above[d] + options.levelGap);
  for (size_t d = 1; d < levelAt.size(); ++d)
    levelAt[d] = levelAt[d - 1] - (options.evenLevels ? widest : below[d - 1] + above[d] + options.levelGap);
  const uint32_t n = tree.nodeCount();
  y.resize(n);
  for (uint32_t i = 0; i < n; ++i) y[i] = levelAt[tree.depth[i]];
}

}  // namespace

ImprovedWalkerResult improvedWalker(const PlainTree& tree, const ImprovedWalkerOptions& options) {
  ImprovedWalkerResult out;
  improvedWalker(tree, options, out);
  return out;
}

void improvedWalker(const PlainTree& tree, const ImprovedWalkerOptions& options,
                    ImprovedWalkerResult& out) {
  tree.requireShape("Improved Walker");
  if (tree.nodeCount() == 0) {
    out = {};
    return;
  }
  if (!options.nameLength.empty() && options.nameLength.size() != tree.nodeCount())
    throw std::invalid_argument("Improved Walker: nameLength has " + std::to_string(options.nameLength.size()) +
                                " entries, expected " + std::to_string(tree.nodeCount()));
  const uint32_t widestFamily = prepareNodes(tree, options, out.workspace, out.workspaceOrigin);
  if (options.separation) {
    const uint32_t* origin = out.workspaceOrigin.data();
    tidyX(widestFamily, [&options, origin](uint32_t l, uint32_t r) { return options.separation(origin[l], origin[r]); }, out);
  } else {
    const double siblingGap = options.siblingGap, cousinGap = options.cousinGap;
    const Node* nodes = out.workspace.data();
    tidyX(widestFamily, [=](uint32_t l, uint32_t r) {
      const double half = 0.5 * (double(nodes[l].width) + double(nodes[r].width));
      return half + (nodes[l].parent == nodes[r].parent ? siblingGap : cousinGap);
    }, out);
  }
  levelY(tree, options, out.y);
}

}  // namespace mrv
