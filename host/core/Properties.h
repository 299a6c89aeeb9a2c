// The typed properties of the model.
#pragma once

#include <string>
#include <vector>

#include "AbstractProperty.h"
#include "Color.h"
#include "Vector.h"

namespace mrv {

#define MRV_PROPERTY_CLASS(Class, NodeT, EdgeT, TypeName)                                  \
  class Class : public AbstractProperty<NodeT, EdgeT, Class> {                             \
   public:                                                                                 \
    static constexpr const char* propertyTypename = TypeName;                              \
    explicit Class(Graph* graph, const std::string& name = std::string())                  \
        : AbstractProperty<NodeT, EdgeT, Class>(graph, name) {}                            \
    std::string getTypename() const override { return propertyTypename; }                 \
  }

MRV_PROPERTY_CLASS(DoubleProperty, double, double, "double");
MRV_PROPERTY_CLASS(IntegerProperty, int, int, "int");
MRV_PROPERTY_CLASS(BooleanProperty, bool, bool, "bool");
MRV_PROPERTY_CLASS(ColorProperty, Color, Color, "color");
MRV_PROPERTY_CLASS(StringProperty, std::string, std::string, "string");
MRV_PROPERTY_CLASS(CoordVectorProperty, std::vector<Coord>, std::vector<Coord>, "vector<coord>");
MRV_PROPERTY_CLASS(DoubleVectorProperty, std::vector<double>, std::vector<double>, "vector<double>");
MRV_PROPERTY_CLASS(IntegerVectorProperty, std::vector<int>, std::vector<int>, "vector<int>");
MRV_PROPERTY_CLASS(StringVectorProperty, std::vector<std::string>, std::vector<std::string>,
                   "vector<string>");

#undef MRV_PROPERTY_CLASS

// Node and edge extents. Elements start at 1 x 1 x 1, so a graph whose sizes
// nobody set is still drawn with visible nodes of one unit.
class SizeProperty : public AbstractProperty<Size, Size, SizeProperty> {
 public:
  static constexpr const char* propertyTypename = "size";
  explicit SizeProperty(Graph* graph, const std::string& name = std::string())
      : AbstractProperty<Size, Size, SizeProperty>(graph, name) {
    nodeValues_.setAll(Size(1, 1, 1));
    edgeValues_.setAll(Size(1, 1, 1));
  }
  std::string getTypename() const override { return propertyTypename; }
};

// Node positions and edge bends.
class LayoutProperty : public AbstractProperty<Coord, std::vector<Coord>, LayoutProperty> {
 public:
  static constexpr const char* propertyTypename = "layout";
  explicit LayoutProperty(Graph* graph, const std::string& name = std::string())
      : AbstractProperty<Coord, std::vector<Coord>, LayoutProperty>(graph, name) {}
  std::string getTypename() const override { return propertyTypename; }

  // Moves every node position and every bend by `move`, over the elements of
  // `graph`, or of the property's own graph when `graph` is null.
  void translate(const Vec3f& move, const Graph* graph = nullptr);
  // Smallest box holding the nodes of `graph` (the property's own when null)
  // and the bends of its edges: {min, max}.
  std::pair<Coord, Coord> getBoundingBox(const Graph* graph = nullptr) const;
};

// Makes a new unregistered property of the type named by `typeName`
// ("double", "layout", ...), or null for an unknown name. A visual property
// starts with the host's visual defaults (VisualDefaults.h).
PropertyInterface* createPropertyOfType(const std::string& typeName, Graph* graph,
                                        const std::string& name);

}  // namespace mrv
