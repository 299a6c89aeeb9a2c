// What a graph file needs around it to be opened: the edge table that goes
// with a CSV node table, and view settings that fit the graph.
#pragma once

#include <string>

#include "core/DataSet.h"

namespace mrv {

class Graph;

// The edge table beside a CSV node table: "X-edges.csv" for "X-nodes.csv"
// or "X.csv". Empty when there is none, or when `path` is not a node table.
std::string matchingEdgeTable(const std::string& path);

bool isCsvFile(const std::string& path);

// `state` made to fit `graph` (read from `fileName`): grouping properties
// and a measure the graph lacks are dropped, and a hierarchy type the graph
// cannot give (subgraphs asked for and none present, the graph's own edges
// asked for and they are no tree, grouping on properties none of which it
// has) falls back to grouping by the graph's first text property (not the
// file's "id" column). `message` says what changed, empty when nothing did.
DataSet fitStateToGraph(const DataSet& state, const Graph& graph, const std::string& fileName,
                        std::string& message);

}  // namespace mrv
