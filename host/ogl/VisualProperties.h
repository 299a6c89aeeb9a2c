// The visual properties a graph is drawn from, looked up once per frame.
// Lookup never creates a property: a graph without "viewColor" is drawn with
// the default colour and stays without "viewColor".
#pragma once

#include <string>
#include <vector>

#include "../core/Color.h"
#include "../core/Node.h"
#include "../core/Properties.h"
#include "../core/Shapes.h"

namespace mrv {

class Graph;

struct VisualProperties {
  LayoutProperty* layout = nullptr;
  SizeProperty* size = nullptr;
  IntegerProperty* shape = nullptr;
  ColorProperty* color = nullptr;
  ColorProperty* borderColor = nullptr;
  DoubleProperty* borderWidth = nullptr;
  StringProperty* texture = nullptr;
  StringProperty* label = nullptr;
  ColorProperty* labelColor = nullptr;
  IntegerProperty* fontSize = nullptr;
  CoordVectorProperty* polygonCoords = nullptr;
  CoordVectorProperty* labelPaths = nullptr;
  DoubleVectorProperty* labelPathsSize = nullptr;

  static VisualProperties of(const Graph& graph);

  static constexpr Color DefaultNodeColor{190, 190, 190, 255};
  static constexpr Color DefaultEdgeColor{150, 150, 150, 255};
  static constexpr Color DefaultBorderColor{0, 0, 0, 255};
  static constexpr Color DefaultLabelColor{0, 0, 0, 255};
  static constexpr double DefaultBorderWidth = 1.0;
  static constexpr int DefaultFontSize = 12;

  Coord position(node n) const { return layout ? layout->getNodeValue(n) : Coord(); }
  const std::vector<Coord>& bends(edge e) const { return layout ? layout->getEdgeValue(e) : noCoords(); }
  Size nodeSize(node n) const { return size ? size->getNodeValue(n) : Size(1, 1, 1); }
  // The glyph code, Square for codes no glyph answers.
  int nodeShape(node n) const;
  int edgeShape(edge e) const;
  Color nodeColor(node n) const { return color ? color->getNodeValue(n) : DefaultNodeColor; }
  Color edgeColor(edge e) const { return color ? color->getEdgeValue(e) : DefaultEdgeColor; }
  Color nodeBorderColor(node n) const { return borderColor ? borderColor->getNodeValue(n) : DefaultBorderColor; }
  double nodeBorderWidth(node n) const;
  // Texts are stored compactly and read as copies.
  std::string nodeTexture(node n) const { return texture ? texture->getNodeValue(n) : std::string(); }
  std::string nodeLabel(node n) const { return label ? label->getNodeValue(n) : std::string(); }
  Color nodeLabelColor(node n) const { return labelColor ? labelColor->getNodeValue(n) : DefaultLabelColor; }
  int nodeFontSize(node n) const;
  const std::vector<Coord>& nodePolygon(node n) const {
    return polygonCoords ? polygonCoords->getNodeValue(n) : noCoords();
  }
  const std::vector<Coord>& nodeLabelPath(node n) const {
    return labelPaths ? labelPaths->getNodeValue(n) : noCoords();
  }
  const std::vector<double>& nodeLabelPathSize(node n) const;

 private:
  static const std::vector<Coord>& noCoords();
};

}  // namespace mrv
