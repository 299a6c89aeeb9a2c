// The <key>s of a GraphML file: declared from their start tags, found by id,
// and given their properties (GraphMLKey.h) once the graph that owns them is
// open. A key whose graph is not open yet waits for it: untagged keys for
// the top graph, keys with attr.morvane.graph for the graph of that id.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "io/GraphMLKey.h"

namespace mrv {

class Graph;
class GraphMLBytes;

// The attributes of a <key> start tag.
struct GraphMLKeyTag {
  std::string id, domain, name, type, exactType, graphTag, yfilesType;
  bool hasName = false;  // attr.name is there, even when empty
};

class GraphMLKeyTable {
 public:
  explicit GraphMLKeyTable(GraphMLBytes& bytes) : bytes_(bytes) {}

  // The new key, or null after a failure (no id, a duplicate id, an unknown
  // domain).
  GraphMLKey* declare(const GraphMLKeyTag& tag, const GraphMLPlace& place);
  GraphMLKey* find(const std::string& id) const;
  // At the key's end tag: resolves its types and gives it its property on
  // `owner`, the graph that owns it, or keeps it waiting while that graph is
  // not open (null).
  bool close(GraphMLKey& key, Graph* owner);
  // Gives `graph`, just opened with `id`, the keys that wait for it; the top
  // graph also takes the untagged ones.
  bool attachWaiting(const std::string& id, bool top, Graph* graph);
  // Some key has attr.morvane.type: the file is one exportGraphML wrote.
  bool writtenByUs() const { return writtenByUs_; }

 private:
  GraphMLKey* refuse(const GraphMLPlace& place, const std::string& message);
  void readYFilesType(GraphMLKey& key, const GraphMLKeyTag& tag);
  bool attach(const std::vector<GraphMLKey*>& keys, Graph* graph);

  GraphMLBytes& bytes_;
  std::deque<GraphMLKey> keys_;  // a deque keeps the addresses that frames and maps hold
  std::unordered_map<std::string, GraphMLKey*> byId_;
  // Keys whose graph is not open yet, by the id of that graph ("" for the top one).
  std::unordered_map<std::string, std::vector<GraphMLKey*>> waiting_;
  bool warnedOtherKey_ = false;
  bool writtenByUs_ = false;
};

}  // namespace mrv
