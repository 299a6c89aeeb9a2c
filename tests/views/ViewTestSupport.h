// What the view tests add to the shared fixture: the nodes the hierarchy
// builders made, graphs with string properties, and a look-up by label.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "support/ViewFixture.h"

namespace mrv::test {

// Nodes of `tree` that the hierarchy builders created (not copies of input
// nodes, which are all in the clone graph).
inline std::vector<node> innerNodes(const OpenView& v) {
  std::vector<node> result;
  for (node n : v.tree()->nodes())
    if (!v.clone()->isElement(n)) result.push_back(n);
  return result;
}

inline void setStrings(Graph* g, const std::string& property, const std::vector<std::string>& values) {
  StringProperty* p = g->getProperty<StringProperty>(property);
  for (size_t i = 0; i < values.size(); ++i) p->setNodeValue(g->nodes()[i], values[i]);
}

// The working node whose label is `label`, or the invalid node.
inline node workingNodeLabelled(const OpenView& v, const std::string& label) {
  StringProperty* labels = v.working()->getProperty<StringProperty>("viewLabel");
  for (node n : v.working()->nodes())
    if (labels->getNodeValue(n) == label) return n;
  return node();
}

inline bool matches(const std::string& text, const std::string& pattern) {
  return std::regex_match(text, std::regex(pattern));
}

}  // namespace mrv::test
