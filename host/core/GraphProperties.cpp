// Properties and attributes of graphs.
#include <algorithm>
#include <unordered_set>

#include "Graph.h"
#include "GraphEvent.h"
#include "GraphStorage.h"
#include "Morvane.h"
#include "PropertyInterface.h"

namespace mrv {

PropertyInterface* Graph::localProperty(const std::string& name) const {
  auto found = propertyByName_.find(name);
  return found != propertyByName_.end() ? found->second : nullptr;
}

PropertyInterface* Graph::getProperty(const std::string& name) const {
  // The walk goes from this graph up to the root and stops at the first match, so a local property
  // hides an ancestor's of the same name.
  for (const Graph* g = this; g != nullptr; g = g->parent_)
    if (PropertyInterface* p = g->localProperty(name)) return p;
  return nullptr;
}

bool Graph::existProperty(const std::string& name) const { return getProperty(name) != nullptr; }

bool Graph::existLocalProperty(const std::string& name) const { return localProperty(name) != nullptr; }

void Graph::warnTypeMismatch(const std::string& name, const PropertyInterface& existing,
                             const char* wanted) const {
  warning() << "Warning: property '" << name << "' of graph '" << getName() << "' is of type '"
            << existing.getTypename() << "', not '" << wanted << "'.\n";
}

// The graph hears `own`; each descendant that sees this very property
// (no nearer one of the same name) hears `inherited`.
void Graph::notifyPropertyChange(GraphEventTypeCode own, GraphEventTypeCode inherited, const std::string& name,
                                 const PropertyInterface* property) {
  // The count covers the whole hierarchy, so at zero the walk over the descendants can be skipped
  // as well.
  if (storage_->watchedGraphs == 0) return;
  if (hasOnlookers()) sendEvent(GraphEvent(*this, static_cast<GraphEvent::GraphEventType>(own), name));
  std::vector<Graph*> pending(subGraphs_.begin(), subGraphs_.end());
  while (!pending.empty()) {
    Graph* g = pending.back();
    pending.pop_back();
    PropertyInterface* shadow = g->localProperty(name);
    // Skipping here also drops everything below g, since those graphs see the shadowing property
    // too. If A gains "x" while its child B has its own "x", neither B nor B's subgraphs hear of
    // it.
    if (shadow != nullptr && shadow != property) continue;
    if (g->hasOnlookers())
      g->sendEvent(GraphEvent(*g, static_cast<GraphEvent::GraphEventType>(inherited), name));
    pending.insert(pending.end(), g->subGraphs_.begin(), g->subGraphs_.end());
  }
}

// The name must be free in this graph: emplace would keep the old entry in propertyByName_ while
// properties_ gained a second one. The notice goes last, so that onlookers already find the
// property by name. From here on the graph owns the property and deletes it.
void Graph::registerProperty(const std::string& name, PropertyInterface* property) {
  property->graph_ = this;
  property->name_ = name;
  properties_.emplace_back(name, property);
  propertyByName_.emplace(name, property);
  notifyPropertyChange(GraphEvent::TLP_ADD_LOCAL_PROPERTY, GraphEvent::TLP_ADD_INHERITED_PROPERTY, name,
                       property);
}

void Graph::addLocalProperty(const std::string& name, PropertyInterface* property) {
  if (property == nullptr) return;
  // On a duplicate name the graph takes no ownership: the object passed in stays with the caller.
  if (existLocalProperty(name)) {
    warning() << "Warning: graph '" << getName() << "' already has a local property '" << name
              << "'; the new one is not registered.\n";
    return;
  }
  registerProperty(name, property);
}

void Graph::delLocalProperty(const std::string& name) {
  PropertyInterface* property = localProperty(name);
  if (property == nullptr) {
    warning() << "Warning: graph '" << getName() << "' has no local property '" << name << "' to delete.\n";
    return;
  }
  // Sent while the property is still registered and whole, so onlookers can read it one last time.
  notifyPropertyChange(GraphEvent::TLP_BEFORE_DEL_LOCAL_PROPERTY, GraphEvent::TLP_BEFORE_DEL_INHERITED_PROPERTY,
                       name, property);
  // An onlooker may have changed the list meanwhile: look again.
  auto found = std::find_if(properties_.begin(), properties_.end(),
                            [&](const auto& entry) { return entry.second == property; });
  // An onlooker has already removed the property. The search compared pointers only, so the
  // object, possibly deleted, was not touched, and no second round of notices follows.
  if (found == properties_.end()) return;
  // The map entry goes first because found->first lives in the list entry that the next line
  // destroys.
  propertyByName_.erase(found->first);
  properties_.erase(found);
  property->observableDeleted();
  delete property;
  // The property is gone, so null is passed: any descendant with a local property of this name
  // then counts as shadowed.
  notifyPropertyChange(GraphEvent::TLP_AFTER_DEL_LOCAL_PROPERTY, GraphEvent::TLP_AFTER_DEL_INHERITED_PROPERTY,
                       name, nullptr);
}

// Local properties first, in creation order, then each ancestor's in turn,
// skipping names a nearer graph already gave.
template <typename Value, typename Pick>
std::vector<Value> Graph::visibleProperties(bool local, bool inherited, Pick pick) const {
  std::vector<Value> values;
  std::unordered_set<std::string> seen;
  for (const Graph* g = this; g != nullptr; g = g->parent_) {
    // Names of an unwanted graph are still put in `seen`, because insert runs before `wanted` is
    // tested. If this graph has "size" and its parent has "size" and "color",
    // getInheritedProperties gives only "color": the parent's "size" is hidden here.
    const bool wanted = g == this ? local : inherited;
    for (const auto& entry : g->properties_)
      if (seen.insert(entry.first).second && wanted) values.push_back(pick(entry));
  }
  return values;
}

namespace {

const std::string& nameOf(const std::pair<std::string, PropertyInterface*>& entry) { return entry.first; }
PropertyInterface* objectOf(const std::pair<std::string, PropertyInterface*>& entry) { return entry.second; }

}  // namespace

// The names are gathered before the iterator is made, so properties added or deleted during the
// walk do not change what it gives.
Iterator<std::string>* Graph::getProperties() const {
  return new VectorIterator<std::string>(visibleProperties<std::string>(true, true, nameOf));
}

Iterator<std::string>* Graph::getLocalProperties() const {
  std::vector<std::string> names;
  for (const auto& entry : properties_) names.push_back(entry.first);
  return new VectorIterator<std::string>(std::move(names));
}

Iterator<std::string>* Graph::getInheritedProperties() const {
  return new VectorIterator<std::string>(visibleProperties<std::string>(false, true, nameOf));
}

// The list is fixed at the call, but it holds bare pointers: one goes stale if its property is
// deleted during the walk.
Iterator<PropertyInterface*>* Graph::getObjectProperties() const {
  return new VectorIterator<PropertyInterface*>(visibleProperties<PropertyInterface*>(true, true, objectOf));
}

Iterator<PropertyInterface*>* Graph::getLocalObjectProperties() const {
  std::vector<PropertyInterface*> objects;
  for (const auto& entry : properties_) objects.push_back(entry.second);
  return new VectorIterator<PropertyInterface*>(std::move(objects));
}

// --- attributes ---------------------------------------------------------

const DataSet& Graph::getAttributes() const { return attributes_; }

void Graph::setAttributeData(const std::string& name, const DataType& value) {
  // Only this graph's own onlookers are told, not its descendants'. The test is repeated after the
  // change because an onlooker may have come or gone during the first notice.
  if (hasOnlookers()) sendEvent(GraphEvent(*this, GraphEvent::TLP_BEFORE_SET_ATTRIBUTE, name));
  attributes_.setData(name, value);
  if (hasOnlookers()) sendEvent(GraphEvent(*this, GraphEvent::TLP_AFTER_SET_ATTRIBUTE, name));
}

void Graph::removeAttribute(const std::string& name) {
  if (!attributes_.exists(name)) return;
  // Sent before the removal, so an onlooker can still read the value.
  if (hasOnlookers()) sendEvent(GraphEvent(*this, GraphEvent::TLP_REMOVE_ATTRIBUTE, name));
  attributes_.remove(name);
}

std::string Graph::getName() const {
  std::string name;
  attributes_.get("name", name);
  return name;
}

void Graph::setName(const std::string& name) { setAttribute("name", name); }

}  // namespace mrv
