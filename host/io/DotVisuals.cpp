/*
 * Converts DOT attributes, held as string properties, into the typed view properties. apply() runs
 * labels, colours and geometry in turn; these steps do not depend on one another, and absent
 * source properties are passed over. Colour or position text that is empty or unreadable leaves
 * the target value as it was. DotNames is indexed by the graph's node and edge positions, so it
 * must have been filled for the same graph.
 */
#include "io/DotVisuals.h"

#include <cstdlib>
#include <set>

#include "core/Graph.h"
#include "core/Morvane.h"
#include "core/Properties.h"
#include "io/ColorText.h"
#include "io/DotText.h"

namespace mrv {

namespace {

constexpr double PointsPerInch = 72;

// Null both when the graph lacks the property and when it is not a string property, so callers
// have one test to make.
const StringProperty* textProperty(const Graph& graph, const char* name) {
  return graph.existProperty(name) ? dynamic_cast<const StringProperty*>(graph.getProperty(name)) : nullptr;
}

class DotVisualReader {
 public:
  DotVisualReader(Graph& graph, const DotNames& names) : graph_(graph), names_(names) {}

  void apply() {
    labels();
    colors();
    geometry();
  }

 private:
  std::string edgeName(edge e) const {
    const auto& [a, b] = graph_.ends(e);
    return nameOf(a) + (names_.directed ? "->" : "--") + nameOf(b);
  }
  // names_.nodes needs an entry for the position of any node in the graph; the index is not
  // checked.
  const std::string& nameOf(node n) const { return names_.nodes[graph_.nodePos(n)]; }

  void labels() {
    const StringProperty* written = textProperty(graph_, "label");
    StringProperty* shown = graph_.getProperty<StringProperty>("viewLabel");
    if (shown == nullptr) return;
    for (node n : graph_.nodes()) {
      // The flag decides, not the text: a label the file set to "" stays empty, while an
      // unlabelled node gets \N, which expands to its name.
      const std::string label =
          names_.nodeLabelled[graph_.nodePos(n)] && written != nullptr ? written->getNodeValue(n) : "\\N";
      // A node has no tail or head, so \T and \H expand to nothing here.
      shown->setNodeValue(n, expandDotLabel(label, {nameOf(n), names_.graph, "", ""}));
    }
    // Without a "label" property there is no edge text to show; nodes above still got their names.
    if (written == nullptr) return;
    for (edge e : graph_.edges())
      if (names_.edgeLabelled[graph_.edgePos(e)])
        shown->setEdgeValue(
            e, expandDotLabel(written->getEdgeValue(e), {edgeName(e), names_.graph, nameOf(graph_.source(e)),
                                                         nameOf(graph_.target(e))}));
  }

  // Empty text means the attribute was not set, so it is refused without a warning.
  bool readColor(const std::string& text, Color& color) {
    if (text.empty()) return false;
    if (parseColorText(text, color)) return true;
    // insert() reports true just the first time a text is seen, which keeps a colour used by a
    // thousand nodes to one message.
    if (warned_.insert(text).second)
      warning() << "DOT colour '" << text << "' is not known; it is left out" << std::endl;
    return false;
  }

  // One body serves nodes and edges; the getter and setter are picked at compile time because
  // their names differ. `into` is written only after a successful read.
  template <typename Element>
  void colorFrom(const StringProperty* from, Element element, ColorProperty* into) {
    Color color;
    std::string text;
    if constexpr (std::is_same<Element, node>::value)
      text = from->getNodeValue(element);
    else
      text = from->getEdgeValue(element);
    if (readColor(text, color)) {
      if constexpr (std::is_same<Element, node>::value)
        into->setNodeValue(element, color);
      else
        into->setEdgeValue(element, color);
    }
  }

  void colors() {
    const StringProperty* color = textProperty(graph_, "color");
    const StringProperty* fill = textProperty(graph_, "fillcolor");
    const StringProperty* font = textProperty(graph_, "fontcolor");
    if (color == nullptr && fill == nullptr && font == nullptr) return;
    ColorProperty* viewColor = graph_.getProperty<ColorProperty>("viewColor");
    ColorProperty* border = graph_.getProperty<ColorProperty>("viewBorderColor");
    ColorProperty* labelColor = graph_.getProperty<ColorProperty>("viewLabelColor");
    if (viewColor == nullptr || border == nullptr || labelColor == nullptr) return;
    // Falling back to "color" depends on "fillcolor" being empty, not on its being readable: an
    // unknown fill colour leaves viewColor alone.
    for (node n : graph_.nodes()) {
      // The fill is "fillcolor", else the outline's "color", as a filled node shows.
      if (fill != nullptr && !fill->getNodeValue(n).empty())
        colorFrom(fill, n, viewColor);
      else if (color != nullptr)
        colorFrom(color, n, viewColor);
      if (color != nullptr) colorFrom(color, n, border);
      if (font != nullptr) colorFrom(font, n, labelColor);
    }
    if (color != nullptr)
      for (edge e : graph_.edges()) colorFrom(color, e, viewColor);
  }

  // "x,y[,z][!]" in points.
  static bool readPosition(const std::string& text, Coord& position) {
    const char* at = text.c_str();
    float values[3] = {0, 0, 0};
    int count = 0;
    for (; count < 3; ++count) {
      char* end = nullptr;
      values[count] = std::strtof(at, &end);
      if (end == at) break;
      at = end;
      if (*at != ',') {
        // The break skips the loop's own increment, so the number just read is counted here.
        // "10,20" ends with count 2, and z stays 0.
        ++count;
        break;
      }
      ++at;
    }
    // Needs at least x and y, followed by the end or by '!'; what comes after '!' is not looked
    // at. On false, `position` is untouched.
    if (count < 2 || (*at != '\0' && *at != '!')) return false;
    position = Coord(values[0], values[1], values[2]);
    return true;
  }

  // On false `points` keeps the caller's default. The whole text must be a number, so "2in" is
  // refused, and !(inches > 0) turns away NaN as well as zero and negatives.
  static bool readInches(const StringProperty* from, node n, float& points) {
    if (from == nullptr) return false;
    const std::string text = from->getNodeValue(n);
    char* end = nullptr;
    const double inches = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(inches > 0)) return false;
    points = static_cast<float>(inches * PointsPerInch);
    return true;
  }

  void geometry() {
    const StringProperty* pos = textProperty(graph_, "pos");
    const StringProperty* width = textProperty(graph_, "width");
    const StringProperty* height = textProperty(graph_, "height");
    if (pos != nullptr)
      if (LayoutProperty* layout = graph_.getProperty<LayoutProperty>("viewLayout"))
        for (node n : graph_.nodes()) {
          Coord position;
          if (readPosition(pos->getNodeValue(n), position)) layout->setNodeValue(n, position);
        }
    if (width == nullptr && height == nullptr) return;
    SizeProperty* size = graph_.getProperty<SizeProperty>("viewSize");
    if (size == nullptr) return;
    // Graphviz's own defaults, 0.75 x 0.5 inches.
    for (node n : graph_.nodes()) {
      float w = 0.75f * PointsPerInch, h = 0.5f * PointsPerInch;
      // The single | makes both calls run; with || a readable width would skip the height. Width
      // "2" with no height gives 144 x 36 points.
      const bool given = readInches(width, n, w) | readInches(height, n, h);
      // With neither readable, the node keeps the size it already had.
      if (given) size->setNodeValue(n, Size(w, h, 1));
    }
  }

  Graph& graph_;
  // Borrowed, not copied: the reader lives for just one applyDotVisuals() call.
  const DotNames& names_;
  std::set<std::string> warned_;
};

}  // namespace

void applyDotVisuals(Graph& graph, const DotNames& names) { DotVisualReader(graph, names).apply(); }

}  // namespace mrv
