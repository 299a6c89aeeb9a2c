// What the reliability tests add to the shared fixture: the input graph's
// properties that the view follows, edits of them, and trees to open it on.
#pragma once

#include <string>
#include <vector>

#include "support/ViewFixture.h"

namespace mrv::test {

// The seven visual properties of the input graph that the view follows.
inline const std::vector<std::string>& observedNames() {
  static const std::vector<std::string> names{"viewColor",   "viewLabelColor", "viewBorderColor", "viewShape",
                                              "viewTexture", "viewLabel",      "viewBorderWidth"};
  return names;
}

// An edit of one observed property: a new colour, label, shape... on `n`.
inline void editObserved(Graph* g, const std::string& name, node n, int round) {
  if (name == "viewColor" || name == "viewLabelColor" || name == "viewBorderColor")
    g->getProperty<ColorProperty>(name)->setNodeValue(n, Color(round % 256, 10, 20, 255));
  else if (name == "viewShape")
    g->getProperty<IntegerProperty>(name)->setNodeValue(n, round);
  else if (name == "viewBorderWidth")
    g->getProperty<DoubleProperty>(name)->setNodeValue(n, round);
  else
    g->getProperty<StringProperty>(name)->setNodeValue(n, "v" + std::to_string(round));
}

// A tree of `count` nodes, node i below node (i - 1) / 2, labelled n0, n1, ...
inline Graph* binaryTree(unsigned int count) {
  Graph* g = labelledGraph(count);
  const std::vector<node> n = g->nodes();
  for (unsigned int i = 1; i < count; ++i) g->addEdge(n[(i - 1) / 2], n[i]);
  return g;
}

}  // namespace mrv::test
