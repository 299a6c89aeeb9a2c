// "use attributes": the input nodes grouped level by level on the value texts
// of the selected properties, groups in byte-wise text order.
//
// The walk is depth first with an explicit stack instead of one call per
// group, and writes the same progress lines in the same order as one call per
// group would: the signature when a group is entered, the signature and
// "[END]" once its subtree is built (the leaf level writes no end line).
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "Hierarchical.h"
#include "HierarchicalTrace.h"
#include "core/Graph.h"
#include "core/Properties.h"

namespace mrv {

namespace {

const char* const buildSignature =
    "void mrv::Hierarchical::buildGraphHierarchy(const vector<mrv::node> &, "
    "std::vector<std::string>::const_iterator, std::vector<std::string>::const_iterator, mrv::node)";

// The value texts of one level, read once in the order of the node list
// (a front-to-back walk of the property's values), and each node's rank
// among them in byte-wise text order. Grouping then compares integers.
struct Level {
  const std::string* name;
  std::vector<std::string> texts;  // by rank
  std::vector<uint32_t> rankById;  // by input node id
};

Level readLevel(const std::string& name, const PropertyInterface& property, const std::vector<node>& nodes,
                uint32_t idBound) {
  Level level{&name, {}, std::vector<uint32_t>(idBound, 0)};
  // References to a map's keys stay valid while it grows.
  std::unordered_map<std::string, uint32_t> idOfText;
  std::vector<const std::string*> textOfId;
  const auto* strings = dynamic_cast<const StringProperty*>(&property);
  std::string converted;
  for (node n : nodes) {
    const std::string& text = strings != nullptr ? strings->getNodeValue(n) : (converted = property.getNodeStringValue(n));
    auto found = idOfText.find(text);
    if (found == idOfText.end()) {
      found = idOfText.emplace(text, static_cast<uint32_t>(textOfId.size())).first;
      textOfId.push_back(&found->first);
    }
    level.rankById[n.id] = found->second;
  }
  // std::string compares as unsigned bytes, a prefix first.
  std::vector<uint32_t> byText(textOfId.size());
  for (uint32_t id = 0; id < byText.size(); ++id) byText[id] = id;
  std::sort(byText.begin(), byText.end(), [&](uint32_t a, uint32_t b) { return *textOfId[a] < *textOfId[b]; });
  std::vector<uint32_t> rankOf(byText.size());
  level.texts.reserve(byText.size());
  for (uint32_t rank = 0; rank < byText.size(); ++rank) {
    rankOf[byText[rank]] = rank;
    level.texts.push_back(*textOfId[byText[rank]]);
  }
  for (node n : nodes) level.rankById[n.id] = rankOf[level.rankById[n.id]];
  return level;
}

// A group of the node list: positions [begin, end) of the shared order.
struct Group {
  uint32_t begin;
  uint32_t end;
  const std::string* text;
};

struct Frame {
  Frame(uint32_t first, uint32_t last, size_t depth, node parentNode)
      : begin(first), end(last), level(depth), parent(parentNode) {}
  uint32_t begin;
  uint32_t end;
  size_t level;
  node parent;
  bool expanded = false;
  std::vector<Group> groups;
  size_t nextGroup = 0;
};

// Reorders order[begin, end) by value text, stably, and returns the groups in
// byte-wise order of their texts. Linear apart from sorting the ranks that
// occur in the range.
class Grouper {
 public:
  std::vector<Group> group(std::vector<node>& order, uint32_t begin, uint32_t end, const Level& level) {
    if (seenIn_.size() < level.texts.size()) {
      seenIn_.assign(level.texts.size(), NotSeen);
      slotOf_.resize(level.texts.size());
    }
    ++range_;
    std::vector<uint32_t> ranks;
    for (uint32_t i = begin; i < end; ++i) {
      const uint32_t rank = level.rankById[order[i].id];
      if (seenIn_[rank] == range_) continue;
      seenIn_[rank] = range_;
      ranks.push_back(rank);
    }
    std::sort(ranks.begin(), ranks.end());
    for (uint32_t slot = 0; slot < ranks.size(); ++slot) slotOf_[ranks[slot]] = slot;

    std::vector<uint32_t> start(ranks.size() + 1, 0);
    for (uint32_t i = begin; i < end; ++i) ++start[slotOf_[level.rankById[order[i].id]] + 1];
    for (size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    std::vector<Group> groups(ranks.size());
    for (uint32_t slot = 0; slot < ranks.size(); ++slot)
      groups[slot] = Group{begin + start[slot], begin + start[slot + 1], &level.texts[ranks[slot]]};

    scratch_.resize(end - begin);
    for (uint32_t i = begin; i < end; ++i)
      scratch_[start[slotOf_[level.rankById[order[i].id]]]++] = order[i];
    std::copy(scratch_.begin(), scratch_.end(), order.begin() + begin);
    return groups;
  }

 private:
  static constexpr uint64_t NotSeen = 0;
  uint64_t range_ = 0;
  std::vector<uint64_t> seenIn_;  // by rank: the last range the rank occurred in
  std::vector<uint32_t> slotOf_;  // by rank: its group in the current range
  std::vector<node> scratch_;
};

}  // namespace

void Hierarchical::buildGraphHierarchy(const std::vector<node>& nodes,
                                       std::vector<std::string>::const_iterator current,
                                       std::vector<std::string>::const_iterator end, node parent) {
  // A name that no longer names a property (deleted while still selected)
  // is left out; the other names still make their levels.
  std::vector<Level> levels;
  for (auto it = current; it != end; ++it)
    if (const PropertyInterface* property = inputGraph->getProperty(*it))
      levels.push_back(readLevel(*it, *property, nodes, inputGraph->nodeIdBound()));

  StringProperty* label = workingGraph->getProperty<StringProperty>("viewLabel");
  std::vector<node> order(nodes);
  Grouper grouper;
  std::vector<Frame> stack;
  stack.emplace_back(0, static_cast<uint32_t>(order.size()), 0, parent);

  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (!frame.expanded) {
      traceLine(buildSignature);
      frame.expanded = true;
      if (frame.level == levels.size()) {
        if (!frame.parent.isValid()) frame.parent = treeGraph->addNode();
        addLeaves(treeGraph, frame.parent, copiesOf(order.begin() + frame.begin, order.begin() + frame.end));
        stack.pop_back();
        continue;
      }
      const Level& level = levels[frame.level];
      if (!frame.parent.isValid()) {
        frame.parent = treeGraph->addNode();
        if (label != nullptr) label->setNodeValue(frame.parent, *level.name);
      }
      frame.groups = grouper.group(order, frame.begin, frame.end, level);
    }
    if (frame.nextGroup == frame.groups.size()) {
      traceEnd(buildSignature);
      stack.pop_back();
      continue;
    }
    const Group& group = frame.groups[frame.nextGroup++];
    const node child = treeGraph->addNode();
    if (label != nullptr) label->setNodeValue(child, *levels[frame.level].name + ": " + *group.text);
    treeGraph->addEdge(frame.parent, child);
    const Frame next(group.begin, group.end, frame.level + 1, child);
    stack.push_back(next);  // `frame` is not used after this
  }
}

}  // namespace mrv
