// Where files keep a node's colour when it is not in "viewColor": Gephi's
// GraphML (and JSON written from it) gives each node integer attributes
// "r", "g" and "b".
#pragma once

namespace mrv {

class Graph;

// With no "viewColor" property in `graph` and numeric properties "r", "g"
// and "b" (0-255), sets each node's "viewColor" from them.
void applyColorSources(Graph& graph);

}  // namespace mrv
