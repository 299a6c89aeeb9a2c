/*
 * Collects a label, colours and a box from a stream of element events, then writes them to a graph
 * element's view properties. start() pushes an entry on open_ and end() pops it, so the two calls
 * must pair up; the entry records whether its element counts, and nested elements inherit that.
 * The first usable value of a kind wins. reset() has to run before the next element's data,
 * because results and stack persist until then. applyYEdGraphics() copies what was found and
 * leaves other values alone.
 */
#include "io/YEdGraphics.h"

#include <cstdlib>

#include "core/Graph.h"
#include "core/Properties.h"
#include "io/ColorText.h"

namespace mrv {

namespace {

// The whole string must be a number: "12px" or an empty string gives false and leaves `value` as
// it was. Leading white space passes, since strtof skips it.
bool readFloat(const std::string& text, float& value) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (text.empty() || *end != '\0') return false;
  value = v;
  return true;
}

std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

void YEdGraphicsReader::reset() {
  graphics_ = YEdGraphics();
  open_.clear();
  labelText_.clear();
  inLabel_ = false;
}

void YEdGraphicsReader::start(const std::string& name, const Attribute& attribute) {
  bool isCounted = counted();
  if (!open_.empty() && open_.back().name == "Realizers") {
    Open& realizers = open_.back();
    // Children are numbered from 0, and the index advances for uncounted ones too. With
    // active="1", child 0 is pushed as uncounted and child 1 as counted.
    isCounted = isCounted && realizers.children == realizers.activeRealizer;
    ++realizers.children;
  }
  int active = 0;
  // atoi yields 0 for text without a number, which selects the first child.
  if (name == "Realizers") active = std::atoi(attribute("active").c_str());
  open_.push_back({name, isCounted, active});
  if (isCounted) readElement(name, attribute);
}

void YEdGraphicsReader::readElement(const std::string& name, const Attribute& attribute) {
  Color color;
  if (name == "Geometry" && !graphics_.hasGeometry) {
    YEdGraphics& g = graphics_;
    g.hasGeometry = readFloat(attribute("width"), g.width) && readFloat(attribute("height"), g.height);
    // A size without a readable position is still kept; both coordinates go back to 0 so that a
    // half-read position is not used.
    if (g.hasGeometry && !(readFloat(attribute("x"), g.x) && readFloat(attribute("y"), g.y))) g.x = g.y = 0;
  } else if (name == "Fill" && !graphics_.hasFill && parseColorText(attribute("color"), color)) {
    if (attribute("transparent") == "true") color.a = 0;
    graphics_.hasFill = true;
    graphics_.fill = color;
  } else if (name == "BorderStyle" && !graphics_.hasBorder && parseColorText(attribute("color"), color)) {
    graphics_.hasBorder = true;
    graphics_.border = color;
  } else if (name == "LineStyle" && !graphics_.hasLine && parseColorText(attribute("color"), color)) {
    graphics_.hasLine = true;
    graphics_.line = color;
  } else if ((name == "NodeLabel" || name == "EdgeLabel") && !graphics_.hasLabel) {
    // hasLabel waits for end(), because the text may arrive in several pieces.
    inLabel_ = true;
    labelText_.clear();
  }
}

void YEdGraphicsReader::text(const std::string& characters) {
  // The label's own text, not that of the models nested in it.
  if (inLabel_ && !open_.empty() && (open_.back().name == "NodeLabel" || open_.back().name == "EdgeLabel"))
    labelText_ += characters;
}

void YEdGraphicsReader::end() {
  if (open_.empty()) return;
  const std::string name = open_.back().name;
  open_.pop_back();
  if (inLabel_ && (name == "NodeLabel" || name == "EdgeLabel")) {
    inLabel_ = false;
    const std::string label = trimmed(labelText_);
    // A blank label leaves hasLabel false, so a later label can still supply the text.
    if (!label.empty()) {
      graphics_.hasLabel = true;
      graphics_.label = label;
    }
  }
}

void applyYEdGraphics(Graph& graph, node n, const YEdGraphics& g) {
  if (g.hasLabel)
    if (auto* label = graph.getProperty<StringProperty>("viewLabel")) label->setNodeValue(n, g.label);
  if (g.hasFill)
    if (auto* color = graph.getProperty<ColorProperty>("viewColor")) color->setNodeValue(n, g.fill);
  if (g.hasBorder)
    if (auto* border = graph.getProperty<ColorProperty>("viewBorderColor")) border->setNodeValue(n, g.border);
  if (!g.hasGeometry) return;
  if (auto* size = graph.getProperty<SizeProperty>("viewSize"))
    size->setNodeValue(n, Size(g.width, g.height, 1));
  // The centre of the box with y negated: x 10, y 20, width 30, height 40 gives (25, -40).
  if (auto* layout = graph.getProperty<LayoutProperty>("viewLayout"))
    layout->setNodeValue(n, Coord(g.x + g.width / 2, -(g.y + g.height / 2), 0));
}

void applyYEdGraphics(Graph& graph, edge e, const YEdGraphics& g) {
  if (g.hasLabel)
    if (auto* label = graph.getProperty<StringProperty>("viewLabel")) label->setEdgeValue(e, g.label);
  if (g.hasLine)
    if (auto* color = graph.getProperty<ColorProperty>("viewColor")) color->setEdgeValue(e, g.line);
}

}  // namespace mrv
