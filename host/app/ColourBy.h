// Colours the nodes of the input graph by the values of one of its
// properties, through its "viewColor", which the view copies onto what it
// draws: text values take qualitative hues by frequency, numbers viridis
// from their minimum to their maximum. "depth" gives back the colours the
// graph had, leaving the view's own styling.
#pragma once

#include <string>

#include "ColourKey.h"
#include "SavedNodeValues.h"
#include "core/Properties.h"

namespace mrv {

class Graph;

class ColourBy {
 public:
  static constexpr const char* Depth = "depth";

  // False with `error` set ("FILE: --color-by: ...") when `name` is neither
  // "depth" nor a property of `graph`.
  static bool check(const Graph& graph, const std::string& name, const std::string& graphFile,
                    std::string& error);

  // Follows another graph; nothing of the previous one is restored.
  void setGraph(Graph* graph);
  // Colours by `name` ("depth" or empty: the graph's own colours).
  void apply(const std::string& name);
  const std::string& current() const { return current_; }
  const ColourKey& key() const { return key_; }

 private:
  void colourByText(const PropertyInterface& property, ColorProperty& colours);
  void colourByNumber(const PropertyInterface& property, ColorProperty& colours);

  Graph* graph_ = nullptr;
  std::string current_ = Depth;
  ColourKey key_;
  SavedNodeValues<ColorProperty> saved_;
};

}  // namespace mrv
