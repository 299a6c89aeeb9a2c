// The local properties that the polygon layouts ("Geo Treemap", "SunBurst")
// write on the graph they run on, for the caller to read back.
#pragma once

#include <string>
#include <vector>

#include "core/Node.h"
#include "core/Vector.h"

namespace mrv {

class CoordVectorProperty;
class Graph;
class IntegerProperty;
class LayoutProperty;
class SizeProperty;

class PolygonCells {
 public:
  // False with `error` set when a local property of one of the names exists
  // with another type.
  bool open(Graph* graph, std::string& error);
  // Centroid, bounding box extent and outline of one node's cell; the node's
  // shape becomes the polygon glyph.
  void setCell(node n, const Coord& centroid, double width, double height, const std::vector<Coord>& outline);

 private:
  LayoutProperty* layout_ = nullptr;
  SizeProperty* size_ = nullptr;
  IntegerProperty* shape_ = nullptr;
  CoordVectorProperty* outline_ = nullptr;
};

}  // namespace mrv
