/*
 * Finds text in the input graph's property values and in the drawn nodes' labels, through two text
 * indexes built on demand. Signals from the picture drop an index, and the ensure functions
 * rebuild it before a search reads it. The input index has a row per node position and a column
 * per property; the label index has a row per drawn node id.
 */
#include "GraphSearch.h"

#include <algorithm>

#include "Picture.h"
#include "ValueDisplay.h"
#include "core/Graph.h"
#include "core/Properties.h"

namespace mrv {

GraphSearch::GraphSearch(Picture* picture, QObject* parent) : QObject(parent), picture_(picture) {
  // The column readers hold pointers to the graph they were made for, so a new input graph drops
  // both indexes.
  connect(picture, &Picture::inputGraphReplaced, this, [this] {
    input_.reset();
    labels_.reset();
  });
  connect(picture, &Picture::redrawn, this, [this] { labels_.reset(); });
}

GraphSearch::~GraphSearch() = default;

std::vector<std::string> GraphSearch::inputPropertyNames() const {
  std::vector<std::string> names;
  if (Graph* input = picture_->inputGraph())
    for (const std::string& name : iterate(input->getProperties())) names.push_back(name);
  return names;
}

void GraphSearch::ensureInputIndex() {
  Graph* input = picture_->inputGraph();
  // A property added or removed since (a new label source, ...) shifts the columns.
  if (input_ && inputNames_ == inputPropertyNames()) return;
  // Names and columns are rebuilt together: inputNames_[k] has to stay the name of column k, which
  // valueEdited() relies on.
  inputNames_ = inputPropertyNames();
  // Without a graph the index still exists, with zero rows, so callers need no null check.
  input_ = std::make_unique<TextIndex>(input != nullptr ? input->numberOfNodes() : 0);
  dataColumns_.clear();
  if (input == nullptr) return;
  for (size_t k = 0; k < inputNames_.size(); ++k) {
    // Read later, when a search first needs the column: the property is
    // looked up then.
    input_->addColumn([input, name = inputNames_[k], property = static_cast<PropertyInterface*>(nullptr)](
                          uint32_t row) mutable {
      // The closure keeps the pointer once found, which is why it is mutable; later rows skip the
      // lookup by name.
      if (property == nullptr) property = input->getProperty(name);
      return property != nullptr ? displayValue(*property, input->nodes()[row]) : std::string();
    });
    if (!isVisualProperty(inputNames_[k])) dataColumns_.push_back(k);
  }
}

void GraphSearch::ensureLabelIndex() {
  // A redraw resets labels_ through the redrawn signal, so the refresh comes before labels_ is
  // tested.
  picture_->refresh();
  if (labels_) return;
  Graph* drawn = picture_->drawnGraph();
  // Rows are ids here, not positions; an id without an element in the drawn graph reads as empty
  // text.
  labels_ = std::make_unique<TextIndex>(drawn != nullptr ? drawn->nodeIdBound() : 0);
  if (drawn == nullptr) return;
  auto* label = dynamic_cast<StringProperty*>(drawn->getProperty("viewLabel"));
  if (label == nullptr) return;
  labels_->addColumn([drawn, label](uint32_t id) {
    const node n(id);
    return drawn->isElement(n) ? label->getNodeValue(n) : std::string();
  });
}

std::vector<char> GraphSearch::inputRowsMatching(const std::string& needle) {
  ensureInputIndex();
  std::vector<char> hits(input_->rows(), 0);
  input_->find(needle, hits);
  return hits;
}

std::vector<node> GraphSearch::drawnNodesMatching(const std::string& needle) {
  ensureLabelIndex();
  ensureInputIndex();
  std::vector<char> hits(labels_->rows(), 0);
  labels_->find(needle, hits);
  if (!dataColumns_.empty()) {
    // Drawn node i is the copy of input node i.
    std::vector<char> inputHits(input_->rows(), 0);
    input_->find(needle, inputHits, dataColumns_);
    // With 5 input rows and 8 drawn ids, only ids 0 to 4 can gain a match from input values; 5 to
    // 7 depend on their label alone.
    for (size_t i = 0, n = std::min(inputHits.size(), hits.size()); i < n; ++i) hits[i] |= inputHits[i];
  }
  std::vector<node> found;
  for (node n : picture_->tree().depthFirst())
    if (n.id < hits.size() && hits[n.id]) found.push_back(n);
  return found;
}

void GraphSearch::prepare() {
  ensureLabelIndex();
  ensureInputIndex();
  labels_->prepare();
  if (!dataColumns_.empty()) input_->prepare(dataColumns_);
}

void GraphSearch::valueEdited(node input, const std::string& property) {
  Graph* graph = picture_->inputGraph();
  // With no index yet there is nothing to patch: the next search reads the new value.
  if (!input_ || graph == nullptr || !graph->isElement(input)) return;
  const auto column = std::find(inputNames_.begin(), inputNames_.end(), property);
  PropertyInterface* p = graph->getProperty(property);
  if (column == inputNames_.end() || p == nullptr) {
    // A property without a column cannot be patched in, so the next search rebuilds the index.
    input_.reset();
    return;
  }
  input_->setText(size_t(column - inputNames_.begin()), graph->nodePos(input), displayValue(*p, input));
}

}  // namespace mrv
