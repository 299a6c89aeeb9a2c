// The node glyphs the renderer draws, registered by name so that views can
// ask the registry for a glyph's code ("viewShape" value) by its name.
#include "core/Plugin.h"
#include "core/PluginLister.h"
#include "core/Shapes.h"

namespace mrv {

namespace {

// Answers the questions on which the five glyphs agree, so that a concrete glyph adds just its
// constructor, name(), info() and id(). Being in the unnamed namespace, it cannot be derived from
// in another source file.
class Glyph : public Plugin {
 public:
  std::string category() const override { return "Node shape"; }
  std::string author() const override { return "Morvane Team"; }
  std::string date() const override { return "2024-05-01"; }
  std::string release() const override { return "1.0"; }
  std::string morvaneRelease() const override { return "5.3.0"; }
  std::string group() const override { return "2D"; }
};

}  // namespace

class CircleGlyph : public Glyph {
 public:
  // The context is accepted but ignored: a glyph keeps no graph or parameters, and its base is
  // default-constructed.
  explicit CircleGlyph(PluginContext*) {}
  std::string name() const override { return "2D - Circle"; }
  std::string info() const override { return "A disc filling the node's size, with its border inside the outline."; }
  int id() const override { return NodeShape::Circle; }
};

class BubbleGlyph : public Glyph {
 public:
  explicit BubbleGlyph(PluginContext*) {}
  std::string name() const override { return "2D - Bubble"; }
  std::string info() const override {
    return "The circle enclosing a subtree: its outline in the node's colour and nothing inside, so that bubbles "
           "nested many deep stay light and the nodes inside them stay in sight.";
  }
  // Bubble Tree stores this same constant in the viewShape of its inner nodes, with twice the
  // bubble's radius as their viewSize. The two have to agree for a bubble to be drawn as this
  // outline.
  int id() const override { return NodeShape::Bubble; }
};

class WindowGlyph : public Glyph {
 public:
  explicit WindowGlyph(PluginContext*) {}
  std::string name() const override { return "2D - Window"; }
  std::string info() const override {
    return "A rectangle with a title band along its top that holds the label; the texture fills the body.";
  }
  int id() const override { return NodeShape::Window; }
};

class SquareGlyph : public Glyph {
 public:
  explicit SquareGlyph(PluginContext*) {}
  std::string name() const override { return "2D - Square"; }
  std::string info() const override { return "A rectangle filling the node's size."; }
  int id() const override { return NodeShape::Square; }
};

class PolygonGlyph : public Glyph {
 public:
  explicit PolygonGlyph(PluginContext*) {}
  std::string name() const override { return "2D - Polygon"; }
  std::string info() const override {
    return "The outline of the node's \"viewPolygonCoords\" (scene coordinates), as a cell of a Voronoi treemap.";
  }
  // The outline is in scene coordinates, so a node of this shape needs its points in
  // viewPolygonCoords besides a position and a size.
  int id() const override { return NodeShape::Polygon; }
};

// A new glyph needs its own line here as well as its class. Glyph itself is left out because it
// supplies no name or id.
MRV_PLUGIN(CircleGlyph)
MRV_PLUGIN(BubbleGlyph)
MRV_PLUGIN(WindowGlyph)
MRV_PLUGIN(SquareGlyph)
MRV_PLUGIN(PolygonGlyph)

}  // namespace mrv
