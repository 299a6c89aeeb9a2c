// Node-link JSON import, the format networkx writes (node_link_data) and d3
// reads: {"directed": ..., "multigraph": ..., "graph": {...},
//         "nodes": [{"id": ..., ...}], "links": [{"source": ..., "target": ...}]}
// ("edges" is accepted for "links").
//   A node's id is its "id" member, or its index in "nodes" when it has none;
//   "source" and "target" name node ids (a string and a number are different
//   ids: 1 is not "1"). Edges are directed from source to target.
//   Every other member becomes a property of that name, one per name across
//   nodes and links, typed by its values: all booleans -> BooleanProperty;
//   all integers that fit 32 bits -> IntegerProperty; all numbers ->
//   DoubleProperty; all strings -> StringProperty; arrays of numbers ->
//   DoubleVectorProperty; arrays of strings -> StringVectorProperty; any mix
//   -> StringProperty holding the JSON text of non-string values. The node
//   ids are kept that way as the property "id". null leaves the default.
//   "directed" and "multigraph" become bool graph attributes, the members of
//   "graph" graph attributes (bool, int, long, double, string; other values
//   as their JSON text); "graph"."name", else the file name, names the graph.
// Every failure returns null and fills `error` with the file, line, column and
// reason (syntax errors, bad UTF-8, nesting deeper than 512, a node that is
// not an object, a duplicate id, a link naming an unknown node).
#pragma once

#include <string>

#include "io/ImportError.h"

namespace mrv {

class Graph;

Graph* importNodeLinkJson(const std::string& path, ImportError& error);
Graph* importNodeLinkJsonFromBytes(const std::string& bytes, const std::string& fileName, ImportError& error);

}  // namespace mrv
