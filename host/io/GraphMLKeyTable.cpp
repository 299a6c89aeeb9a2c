#include "io/GraphMLKeyTable.h"

#include "core/Morvane.h"
#include "io/GraphMLBytes.h"
#include "io/GraphMLSubGraphs.h"

namespace mrv {

GraphMLKey* GraphMLKeyTable::declare(const GraphMLKeyTag& tag, const GraphMLPlace& place) {
  GraphMLKey key;
  key.place = place;
  key.id = tag.id;
  if (key.id.empty()) return refuse(place, "<key> without id");
  if (byId_.count(key.id)) return refuse(place, "duplicate key id '" + key.id + "'");
  if (!GraphMLKey::parseDomain(tag.domain, key.domain))
    return refuse(place, "key '" + key.id + "' is for '" + tag.domain + "', not node, edge, graph or all");
  key.name = tag.name.empty() ? key.id : tag.name;
  key.declaredType = tag.type;
  key.exactType = tag.exactType;
  key.graphTag = tag.graphTag;
  writtenByUs_ = writtenByUs_ || !key.exactType.empty();
  readYFilesType(key, tag);
  keys_.push_back(std::move(key));
  byId_[keys_.back().id] = &keys_.back();
  return &keys_.back();
}

GraphMLKey* GraphMLKeyTable::refuse(const GraphMLPlace& place, const std::string& message) {
  bytes_.fail(place, message);
  return nullptr;
}

GraphMLKey* GraphMLKeyTable::find(const std::string& id) const {
  auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

// yEd's keys with a yfiles.type hold graphics or tool data, never a
// property; keys for the document, ports, hyperedges and endpoints hold
// values no element here has.
void GraphMLKeyTable::readYFilesType(GraphMLKey& key, const GraphMLKeyTag& tag) {
  key.graphics = tag.yfilesType == "nodegraphics" || tag.yfilesType == "edgegraphics";
  key.ignored = !tag.yfilesType.empty() && !key.graphics;
  if (key.domain != GraphMLKey::Other || !tag.yfilesType.empty() || !tag.hasName) return;
  key.ignored = true;
  if (!warnedOtherKey_)
    warning() << bytes_.fileName() << ": key '" << key.id << "' is for '" << tag.domain
              << "': values of the document, ports, hyperedges and endpoints are left out" << std::endl;
  warnedOtherKey_ = true;
}

bool GraphMLKeyTable::close(GraphMLKey& key, Graph* owner) {
  std::string message;
  if (!key.resolveTypes(message)) return bytes_.fail(key.place, message);
  if (!key.describesProperty() || key.name == SubGraphsKeyName) return true;
  if (owner != nullptr) return attach({&key}, owner);
  waiting_[key.graphTag].push_back(&key);
  return true;
}

bool GraphMLKeyTable::attachWaiting(const std::string& id, bool top, Graph* graph) {
  std::vector<GraphMLKey*> owned;
  for (const std::string& tag : {std::string(), id}) {
    if (tag.empty() && !top) continue;  // untagged keys belong to the top graph
    auto waiting = waiting_.find(tag);
    if (waiting == waiting_.end()) continue;
    owned.insert(owned.end(), waiting->second.begin(), waiting->second.end());
    waiting_.erase(waiting);
  }
  return attach(owned, graph);
}

bool GraphMLKeyTable::attach(const std::vector<GraphMLKey*>& keys, Graph* graph) {
  std::string message;
  GraphMLPlace place;
  return attachKeysToGraph(keys, graph, message, place) || bytes_.fail(place, message);
}

}  // namespace mrv
