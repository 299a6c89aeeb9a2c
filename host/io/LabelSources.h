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
class PropertyInterface;

// The attribute names that hold a node's name, most preferred first.
const std::vector<std::string>& labelSourceNames();

// The property whose values a node's label shows: "viewLabel" when a node
// carries one, else the first of labelSourceNames() that a node carries,
// else null (the labels are then the file's ids, if any).
const PropertyInterface* labelSource(const Graph& graph);

// With no node carrying a "viewLabel" in `graph`: copies into "viewLabel" the
// value texts of the first property of labelSourceNames() that a node
// carries, and, when `fileId` is given, each node's id in the file where
// that leaves the node without a name (for every node when no property
// carries names). A graph whose nodes carry a "viewLabel" is left as it is.
void applyLabelSources(Graph& graph, const std::function<std::string(node)>& fileId = {});

}  // namespace mrv
