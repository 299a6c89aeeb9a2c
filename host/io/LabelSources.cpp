#include "io/LabelSources.h"

#include "core/Graph.h"
#include "core/Properties.h"

namespace mrv {

namespace {

// A text property carries a name when some node's text is not empty; a
// property of any other type (a numeric "name") always does.
bool carriesNodeValues(const Graph& graph, const std::string& name) {
  PropertyInterface* property = graph.existProperty(name) ? graph.getProperty(name) : nullptr;
  if (property == nullptr) return false;
  if (dynamic_cast<StringProperty*>(property) == nullptr) return true;
  for (node n : graph.nodes())
    if (!property->getNodeStringValue(n).empty()) return true;
  return false;
}

}  // namespace

const std::vector<std::string>& labelSourceNames() {
  static const std::vector<std::string> names{"label", "Label", "name", "Name", "title"};
  return names;
}

const PropertyInterface* labelSource(const Graph& graph) {
  if (carriesNodeValues(graph, "viewLabel")) return graph.getProperty("viewLabel");
  for (const std::string& name : labelSourceNames())
    if (carriesNodeValues(graph, name)) return graph.getProperty(name);
  return nullptr;
}

void applyLabelSources(Graph& graph, const std::function<std::string(node)>& fileId) {
  if (graph.nodes().empty() || carriesNodeValues(graph, "viewLabel")) return;
  const PropertyInterface* source = labelSource(graph);
  if (source == nullptr && !fileId) return;
  StringProperty* label = graph.getProperty<StringProperty>("viewLabel");
  if (label == nullptr) return;
  for (node n : graph.nodes()) {
    std::string text = source != nullptr ? source->getNodeStringValue(n) : std::string();
    // A node the source leaves without a name still shows the one its file gave it.
    if (text.empty() && fileId) text = fileId(n);
    label->setNodeValue(n, text);
  }
}

}  // namespace mrv
