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

struct Level {
  const std::string* name;
  const PropertyInterface* property;
};

// A group of the node list: positions [begin, end) of the shared order.
struct Group {
  uint32_t begin;
  uint32_t end;
  std::string text;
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
// byte-wise order of their texts. Linear apart from sorting the distinct texts.
class Grouper {
 public:
  std::vector<Group> group(std::vector<node>& order, uint32_t begin, uint32_t end,
                           const PropertyInterface& property) {
    const uint32_t count = end - begin;
    std::unordered_map<std::string, uint32_t> idOfText;
    std::vector<std::string> texts;
    groupOf_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      std::string text = property.getNodeStringValue(order[begin + i]);
      auto found = idOfText.find(text);
      if (found == idOfText.end()) {
        found = idOfText.emplace(text, static_cast<uint32_t>(texts.size())).first;
        texts.push_back(std::move(text));
      }
      groupOf_[i] = found->second;
    }

    // std::string compares as unsigned bytes, a prefix first.
    std::vector<uint32_t> byText(texts.size());
    for (uint32_t id = 0; id < byText.size(); ++id) byText[id] = id;
    std::sort(byText.begin(), byText.end(), [&](uint32_t a, uint32_t b) { return texts[a] < texts[b]; });
    std::vector<uint32_t> rankOf(texts.size());
    for (uint32_t rank = 0; rank < byText.size(); ++rank) rankOf[byText[rank]] = rank;

    std::vector<uint32_t> start(texts.size() + 1, 0);
    for (uint32_t i = 0; i < count; ++i) ++start[rankOf[groupOf_[i]] + 1];
    for (size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    std::vector<Group> groups(texts.size());
    for (uint32_t rank = 0; rank < byText.size(); ++rank)
      groups[rank] = Group{begin + start[rank], begin + start[rank + 1], std::move(texts[byText[rank]])};

    scratch_.resize(count);
    for (uint32_t i = 0; i < count; ++i) scratch_[start[rankOf[groupOf_[i]]]++] = order[begin + i];
    std::copy(scratch_.begin(), scratch_.end(), order.begin() + begin);
    return groups;
  }

 private:
  std::vector<uint32_t> groupOf_;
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
      levels.push_back(Level{&*it, property});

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
      frame.groups = grouper.group(order, frame.begin, frame.end, *level.property);
    }
    if (frame.nextGroup == frame.groups.size()) {
      traceEnd(buildSignature);
      stack.pop_back();
      continue;
    }
    const Group& group = frame.groups[frame.nextGroup++];
    const node child = treeGraph->addNode();
    if (label != nullptr) label->setNodeValue(child, *levels[frame.level].name + ": " + group.text);
    treeGraph->addEdge(frame.parent, child);
    const Frame next(group.begin, group.end, frame.level + 1, child);
    stack.push_back(next);  // `frame` is not used after this
  }
}

}  // namespace mrv
