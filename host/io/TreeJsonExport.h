// A laid-out tree as the nested JSON that d3-hierarchy's hierarchy() and
// Observable's examples read as it is:
//   {"name": "flare", "children": [{"name": "analytics", "children": [
//    {"name": "AgglomerativeCluster", "value": 3938, "size": 3938}, ...]}, ...]}
// Every node has its "name" (its label); a leaf has its "value" (its
// measure, so that hierarchy(data).sum(d => d.value) gives every node's
// measure) and, like every node that stands for an input node, that node's
// properties, typed as JSON (numbers, booleans, else text). A property named
// "name", "value" or "children" is written as "input.NAME" (a "name" equal to
// the label not at all). One node per
// line; written without recursion, so a tree of any depth can be written.
#pragma once

#include <string>

namespace mrv {

struct ExportedTree;

std::string exportTreeJson(const ExportedTree& tree);

}  // namespace mrv
