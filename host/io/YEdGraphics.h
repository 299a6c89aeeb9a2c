// What yEd and yFiles write in a node's or an edge's graphics data (the
// <data> of a key with yfiles.type="nodegraphics" or "edgegraphics"):
//   <y:ShapeNode> (or GenericNode, SVGNode, GroupNode, ...)
//     <y:Geometry x y width height/> <y:Fill color/> <y:BorderStyle color/>
//     <y:NodeLabel>text</y:NodeLabel>
//   <y:PolyLineEdge> <y:LineStyle color/> <y:EdgeLabel>text</y:EdgeLabel>
// A group node's <y:Realizers active="k"> holds one realizer per state
// (open, closed); only the active one counts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Node.h"

namespace mrv {

class Graph;

struct YEdGraphics {
  bool hasLabel = false, hasFill = false, hasBorder = false, hasGeometry = false, hasLine = false;
  std::string label;
  Color fill, border, line;
  float x = 0, y = 0, width = 0, height = 0;  // the box's top left corner, y downwards
};

// Fed the elements inside one graphics <data>, by their local names.
class YEdGraphicsReader {
 public:
  using Attribute = std::function<std::string(const char* name)>;

  void reset();
  void start(const std::string& name, const Attribute& attribute);
  void end();
  void text(const std::string& characters);
  const YEdGraphics& graphics() const { return graphics_; }

 private:
  struct Open {
    std::string name;
    bool counted;        // inside the active realizer, or no realizers at all
    int activeRealizer;  // for <Realizers>: the index of the active child
    int children = 0;
  };
  bool counted() const { return open_.empty() || open_.back().counted; }
  void readElement(const std::string& name, const Attribute& attribute);

  YEdGraphics graphics_;
  std::vector<Open> open_;
  std::string labelText_;
  bool inLabel_ = false;
};

// Writes `g` into the graph's "viewLabel", "viewColor", "viewBorderColor",
// "viewSize" and "viewLayout" (the box's centre, y turned up) for the
// element.
void applyYEdGraphics(Graph& graph, node n, const YEdGraphics& g);
void applyYEdGraphics(Graph& graph, edge e, const YEdGraphics& g);

}  // namespace mrv
