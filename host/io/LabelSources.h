// Where files keep a node's name, and how it becomes the node's "viewLabel".
//
// Other tools never write "viewLabel": they keep the name in an attribute
// ("label" in Gephi, "name" in networkx and d3, "title" elsewhere) or, at
// worst, only in the node's id. Every importer ends by calling
// applyLabelSources, so the view finds the names where it looks for them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Node.h"

namespace mrv {

class Graph;

// The attribute names that hold a node's name, most preferred first.
const std::vector<std::string>& labelSourceNames();

// With no node carrying a "viewLabel" in `graph`: copies into "viewLabel" the
// value texts of the first property of labelSourceNames() that a node
// carries, else, when `fileId` is given, each node's id in the file. A graph
// whose nodes carry a "viewLabel" is left as it is.
void applyLabelSources(Graph& graph, const std::function<std::string(node)>& fileId = {});

}  // namespace mrv
