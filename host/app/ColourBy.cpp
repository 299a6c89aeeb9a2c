/*
 * Rewrites the "viewColor" of a graph from the values of one chosen property and records in key_
 * what the colours mean. apply() first saves the graph's colours in saved_, then takes the numeric
 * or the text path, and both fill key_ while they colour. The name "depth", an empty name or a
 * name that gives no property goes the other way: the saved colours are restored and the key is
 * emptied. setGraph() has to come first, since apply() does nothing without a graph.
 */
#include "ColourBy.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "Palette.h"
#include "core/Graph.h"
#include "core/Observable.h"

namespace mrv {

namespace {

// A shade for nodes without a number (NaN): outside the map's range.
constexpr Color NoValueColour{200, 200, 200, 255};
constexpr size_t OtherColoursShown = 4;

bool isNumeric(const PropertyInterface& property) {
  return dynamic_cast<const DoubleProperty*>(&property) != nullptr ||
         dynamic_cast<const IntegerProperty*>(&property) != nullptr;
}

// Call it only when isNumeric() holds: whatever is not a DoubleProperty is cast to IntegerProperty
// unchecked.
double numberAt(const PropertyInterface& property, node n) {
  if (const auto* d = dynamic_cast<const DoubleProperty*>(&property)) return d->getNodeValue(n);
  return static_cast<const IntegerProperty&>(property).getNodeValue(n);
}

// Most frequent first; equally frequent values in the order of their texts,
// so that the colours do not depend on the order of the nodes.
std::vector<std::pair<std::string, size_t>> valuesByFrequency(const Graph& graph, const PropertyInterface& property) {
  std::unordered_map<std::string, size_t> counts;
  for (node n : graph.nodes()) ++counts[property.getNodeStringValue(n)];
  std::vector<std::pair<std::string, size_t>> values(counts.begin(), counts.end());
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  return values;
}

}  // namespace

bool ColourBy::check(const Graph& graph, const std::string& name, const std::string& graphFile, std::string& error) {
  if (name.empty() || name == Depth || graph.existProperty(name)) return true;
  error = graphFile + ": --color-by: no property '" + name + "' in the graph (or \"depth\")";
  return false;
}

void ColourBy::setGraph(Graph* graph) {
  graph_ = graph;
  saved_.forget();
  current_ = Depth;
  key_ = ColourKey();
}

void ColourBy::apply(const std::string& name) {
  if (graph_ == nullptr) return;
  ColorProperty* colours = graph_->getProperty<ColorProperty>("viewColor");
  if (colours == nullptr) return;
  PropertyInterface* property = name.empty() || name == Depth ? nullptr : graph_->getProperty(name);
  if (property == nullptr) {
    saved_.restore(*graph_, *colours);
    current_ = Depth;
    key_ = ColourKey();
    return;
  }
  // Has to come before the first setNodeValue(), or the colours to go back to would be the ones
  // painted below.
  saved_.save(*graph_, *colours);
  key_ = ColourKey();
  key_.title = name;
  // The view follows "viewColor": one batch for all the nodes.
  Observable::holdObservers();
  if (isNumeric(*property))
    colourByNumber(*property, *colours);
  else
    colourByText(*property, *colours);
  Observable::unholdObservers();
  current_ = name;
}

void ColourBy::colourByText(const PropertyInterface& property, ColorProperty& colours) {
  const auto values = valuesByFrequency(*graph_, property);
  std::unordered_map<std::string, Color> colourOf;
  // With 16 distinct values the first ten become swatches, the next four go to otherColours and
  // otherValues is 6; the last two still colour their nodes but have no colour in the key.
  for (size_t i = 0; i < values.size(); ++i) {
    const Color c = qualitativeColour(i);
    colourOf.emplace(values[i].first, c);
    if (i < ColourKey::MaxSwatches)
      key_.swatches.emplace_back(values[i].first, c);
    else if (key_.otherColours.size() < OtherColoursShown)
      key_.otherColours.push_back(c);
  }
  key_.otherValues = values.size() > ColourKey::MaxSwatches ? values.size() - ColourKey::MaxSwatches : 0;
  for (node n : graph_->nodes()) colours.setNodeValue(n, colourOf[property.getNodeStringValue(n)]);
}

void ColourBy::colourByNumber(const PropertyInterface& property, ColorProperty& colours) {
  key_.numeric = true;
  double low = INFINITY, high = -INFINITY;
  for (node n : graph_->nodes()) {
    const double v = numberAt(property, n);
    if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
  }
  // Without a single finite value low is still +infinity and high -infinity; the key then gets the
  // range 0 to 0.
  if (!(low <= high)) low = high = 0;
  key_.minimum = low, key_.maximum = high;
  // In a range of 2 to 10 the value 4 maps to (4 - 2) / 8 = 0.25. When all finite values are equal
  // the span is 0 and they take the middle of the map instead of dividing by zero.
  const double span = high - low;
  for (node n : graph_->nodes()) {
    const double v = numberAt(property, n);
    if (!std::isfinite(v))
      colours.setNodeValue(n, NoValueColour);
    else
      colours.setNodeValue(n, viridis(span > 0 ? (v - low) / span : 0.5));
  }
}

}  // namespace mrv
