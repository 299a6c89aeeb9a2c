/*
 * Collects a graph's drawing properties by name into a struct of pointers, then turns stored
 * values into ones that can be drawn. of() does the lookups, and the accessors afterwards read
 * through the pointers for a node or an edge, with a default where a pointer is null. The struct
 * does not own the properties, so they must outlive it.
 */
#include "VisualProperties.h"

#include <cmath>

#include "../core/Graph.h"

namespace mrv {

namespace {

// A property of the expected type, or null: a property of that name with
// another type is treated as absent rather than misread.
template <typename T>
T* typedProperty(const Graph& graph, const char* name) {
  // A null pointer passes through the cast as null, so a missing property and one of another type
  // look the same to the accessors.
  return dynamic_cast<T*>(graph.getProperty(name));
}

}  // namespace

VisualProperties VisualProperties::of(const Graph& graph) {
  VisualProperties p;
  p.layout = typedProperty<LayoutProperty>(graph, "viewLayout");
  p.size = typedProperty<SizeProperty>(graph, "viewSize");
  p.shape = typedProperty<IntegerProperty>(graph, "viewShape");
  p.color = typedProperty<ColorProperty>(graph, "viewColor");
  p.borderColor = typedProperty<ColorProperty>(graph, "viewBorderColor");
  p.borderWidth = typedProperty<DoubleProperty>(graph, "viewBorderWidth");
  p.texture = typedProperty<StringProperty>(graph, "viewTexture");
  p.label = typedProperty<StringProperty>(graph, "viewLabel");
  p.labelColor = typedProperty<ColorProperty>(graph, "viewLabelColor");
  p.fontSize = typedProperty<IntegerProperty>(graph, "viewFontSize");
  p.polygonCoords = typedProperty<CoordVectorProperty>(graph, "viewPolygonCoords");
  p.labelPaths = typedProperty<CoordVectorProperty>(graph, "viewLabelPaths");
  p.labelPathsSize = typedProperty<DoubleVectorProperty>(graph, "viewLabelPathsSize");
  return p;
}

int VisualProperties::nodeShape(node n) const {
  if (shape == nullptr) return NodeShape::Square;
  const int code = shape->getNodeValue(n);
  // Only the listed codes get through, so callers need not handle an unknown one.
  switch (code) {
    case NodeShape::Circle:
    case NodeShape::Bubble:
    case NodeShape::Window:
    case NodeShape::Polygon:
      return code;
    default:
      return NodeShape::Square;
  }
}

// Edge codes come from the same property as node codes, but from its edge values.
int VisualProperties::edgeShape(edge e) const {
  if (shape == nullptr) return EdgeShape::Polyline;
  const int code = shape->getEdgeValue(e);
  switch (code) {
    case EdgeShape::BezierCurve:
    case EdgeShape::CatmullRomCurve:
    case EdgeShape::CubicBSplineCurve:
      return code;
    default:
      return EdgeShape::Polyline;
  }
}

double VisualProperties::nodeBorderWidth(node n) const {
  if (borderWidth == nullptr) return DefaultBorderWidth;
  const double w = borderWidth->getNodeValue(n);
  // NaN, infinite and negative widths become 0, not the default, which applies only when the
  // property is missing.
  return std::isfinite(w) && w > 0 ? w : 0.0;
}

int VisualProperties::nodeFontSize(node n) const {
  if (fontSize == nullptr) return DefaultFontSize;
  const int s = fontSize->getNodeValue(n);
  // Unlike a border width, a size of zero has no use, so it falls back to 12 like a negative one.
  return s > 0 ? s : DefaultFontSize;
}

const std::vector<double>& VisualProperties::nodeLabelPathSize(node n) const {
  // Static, because a reference to it is returned.
  static const std::vector<double> none;
  return labelPathsSize ? labelPathsSize->getNodeValue(n) : none;
}

// One shared empty vector, for the accessors that return a reference when their property is
// missing.
const std::vector<Coord>& VisualProperties::noCoords() {
  static const std::vector<Coord> none;
  return none;
}


}  // namespace mrv
