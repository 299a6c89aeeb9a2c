/*
 * Copies one property's values, as text, into the graph's "viewLabel", and puts the former labels
 * back when no property is chosen. apply() saves the labels before it overwrites them; setGraph()
 * drops what was saved for the previous graph.
 */
#include "LabelChoice.h"

#include <vector>

#include "core/Graph.h"
#include "core/Observable.h"

namespace mrv {

namespace {

constexpr const char* OwnLabels = "viewLabel";

}  // namespace

bool LabelChoice::check(const Graph& graph, const std::string& name, const std::string& graphFile,
                        std::string& error) {
  if (name.empty() || graph.existProperty(name)) return true;
  error = graphFile + ": --label: no property '" + name + "' in the graph";
  return false;
}

void LabelChoice::setGraph(Graph* graph) {
  graph_ = graph;
  saved_.forget();
  current_.clear();
}

void LabelChoice::apply(const std::string& name) {
  if (graph_ == nullptr) return;
  StringProperty* labels = graph_->getProperty<StringProperty>(OwnLabels);
  if (labels == nullptr) return;
  // An empty name, "viewLabel" itself and a lookup that gives null all lead to the restore below.
  PropertyInterface* source = name.empty() || name == OwnLabels ? nullptr : graph_->getProperty(name);
  if (source == nullptr) {
    saved_.restore(*graph_, *labels);
    current_.clear();
    return;
  }
  saved_.save(*graph_, *labels);
  // Read before writing: the source may be the labels' own earlier copy.
  std::vector<std::string> texts;
  texts.reserve(graph_->numberOfNodes());
  for (node n : graph_->nodes()) texts.push_back(source->getNodeStringValue(n));
  // Holds notifications during the loop; each hold needs its matching unhold.
  Observable::holdObservers();
  size_t i = 0;
  for (node n : graph_->nodes()) labels->setNodeValue(n, texts[i++]);
  Observable::unholdObservers();
  current_ = name;
}

}  // namespace mrv
