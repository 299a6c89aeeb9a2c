// How the GraphML files we write keep a graph's subgraphs while declaring
// every node and edge once and no node that stands for nothing, so that
// other tools read exactly the graph's elements:
//   - The top <graph> element's data "morvane.subgraphs" records every
//     subgraph, depth first, parents before children, siblings in order: a
//     JSON array of
//       {"id": "G3", "parent": "G0", "holder": "n7", "data": {"g0": "name"}}
//     ("holder" when the subgraph's holder node is recorded, SubGraphHolder.h;
//     "data" maps the file's graph keys to the subgraph's attribute texts).
//   - Each node and edge lists every subgraph holding it in its data
//     "morvane.subgraphs": the graphs' ids separated by spaces, parents
//     first. It comes before the element's other data, so that the values of
//     a subgraph's local properties find the element already there.
//   - A subgraph whose holder can stand for it (GraphMLNesting.h) is also
//     written as GraphML nests graphs: a <graph> of its id (without data: the
//     record has them) inside its holder's <node>, holding the declarations
//     of its nodes. The
//     holder carries yfiles.foldertype="group", which tells readers such as
//     networkx's to read the nodes inside.
// Edges are all declared in the top <graph>, in the exported graph's order.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mrv {

inline const char* const SubGraphsKeyName = "morvane.subgraphs";

struct SubGraphRecord {
  std::string id, parent, holder;
  std::vector<std::pair<std::string, std::string>> data;  // graph key id, value text
};

std::string subGraphRecordsToJson(const std::vector<SubGraphRecord>& records);
// False with `error` set when the text is no such array.
bool subGraphRecordsFromJson(const std::string& text, std::vector<SubGraphRecord>& records, std::string& error);

// The ids of a membership list.
std::vector<std::string> splitGraphIds(const std::string& text);

}  // namespace mrv
