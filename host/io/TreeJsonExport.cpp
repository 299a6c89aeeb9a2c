/*
 * Writes a tree as nested JSON into one growing string. openNode() writes a node's own fields and,
 * when it has children, pushes it on an explicit stack; write() takes the next child of the top
 * entry, or closes that node once its children are done. The stack lives on the heap, so depth is
 * not bound by the call stack.
 */
#include "io/TreeJsonExport.h"

#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Properties.h"
#include "core/ValueText.h"
#include "io/ExportedTree.h"

namespace mrv {

namespace {

// Compact output keeps the text on one line; with the replace handler, invalid UTF-8 becomes
// U+FFFD instead of making dump() throw.
std::string quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string number(double value) {
  // JSON has no NaN or infinity.
  return std::isfinite(value) ? ValueText<double>::toString(value) : "null";
}

std::string propertyKey(const std::string& name) {
  // Keeps a property from repeating a key the writer uses itself: "value" becomes "input.value".
  return name == "name" || name == "value" || name == "children" ? "input." + name : name;
}

std::string propertyValue(const PropertyInterface* property, node n) {
  if (auto* d = dynamic_cast<const DoubleProperty*>(property)) return number(d->getNodeValue(n));
  if (auto* i = dynamic_cast<const IntegerProperty*>(property)) return std::to_string(i->getNodeValue(n));
  if (auto* b = dynamic_cast<const BooleanProperty*>(property)) return b->getNodeValue(n) ? "true" : "false";
  // Any other property type is written as its text, in quotes.
  return quoted(property->getNodeStringValue(n));
}

class TreeJsonWriter {
 public:
  explicit TreeJsonWriter(const ExportedTree& tree) : tree_(tree) { tree.children(first_, child_); }

  std::string write() {
    if (tree_.count() == 0) return "{}\n";
    // Each entry: a node whose children are being written, and the next one.
    std::vector<std::pair<uint32_t, uint32_t>> open;
    openNode(0, open);
    while (!open.empty()) {
      auto& [at, next] = open.back();
      if (next == first_[at + 1]) {
        out_ += "]}";
        open.pop_back();
        continue;
      }
      if (next != first_[at]) out_ += ",";
      out_ += "\n";
      // `next` is advanced before openNode() runs. The push in there may reallocate `open` and
      // leave `at` and `next` dangling, so neither may be used after this call.
      openNode(child_[next++], open);
    }
    out_ += "\n";
    // Gives the text away instead of copying it, so a writer serves for one write().
    return std::move(out_);
  }

 private:
  void openNode(uint32_t i, std::vector<std::pair<uint32_t, uint32_t>>& open) {
    out_ += "{\"name\":" + quoted(tree_.label[i]);
    const bool leaf = first_[i] == first_[i + 1];
    if (leaf) out_ += ",\"value\":" + number(tree_.measure[i]);
    if (tree_.inputNode[i].isValid())
      for (const PropertyInterface* property : tree_.properties) {
        const node n = tree_.inputNode[i];
        // A "name" property the label already shows says nothing more.
        if (property->getName() == "name" && property->getNodeStringValue(n) == tree_.label[i]) continue;
        out_ += "," + quoted(propertyKey(property->getName())) + ":" + propertyValue(property, n);
      }
    if (leaf) {
      out_ += "}";
      return;
    }
    out_ += ",\"children\":[";
    // The array stays open here; write() adds the closing "]}" when this entry's cursor reaches
    // first_[i + 1].
    open.emplace_back(i, first_[i]);
  }

  const ExportedTree& tree_;
  // The children of node i are child_[first_[i]] up to, not including, child_[first_[i + 1]]. With
  // first_ 0, 2, 2, 2 and child_ 1, 2, the root has children 1 and 2, both leaves.
  std::vector<uint32_t> first_, child_;
  std::string out_;
};

}  // namespace

std::string exportTreeJson(const ExportedTree& tree) { return TreeJsonWriter(tree).write(); }

}  // namespace mrv
