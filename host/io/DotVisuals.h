// DOT's drawing attributes read into the host's visual properties, once the
// whole file has given every node and edge its final attributes.
#pragma once

#include <string>
#include <vector>

namespace mrv {

class Graph;

struct DotNames {
  std::string graph;               // the graph's name, for \G
  bool directed = true;            // \E is "a->b" or "a--b"
  std::vector<std::string> nodes;  // by position in the root graph
  std::vector<char> nodeLabelled;  // a node whose "label" the file set
  std::vector<char> edgeLabelled;  // by position in the root graph
};

// Sets "viewLabel" (every node: its label with escapes expanded, else its
// name; edges with a label), "viewColor", "viewBorderColor",
// "viewLabelColor", "viewLayout" and "viewSize" from the string properties
// the reader made. A colour that cannot be read is warned about once.
void applyDotVisuals(Graph& graph, const DotNames& names);

}  // namespace mrv
