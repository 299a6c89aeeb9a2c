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

  // Whether setting a cell would tell anyone of it (a property's change
  // notice would be heard).
  bool heard() const;
  // The cells' values as plain arrays indexed by node id below `idBound`,
  // for a layout setting many cells from threads of its own while nobody
  // hears of it: a cell written there reads as if set with setCell.
  struct Entries {
    Coord* centroid;
    Size* size;
    int* shape;
    std::vector<Coord>* outline;
    void setCell(node n, const Coord& at, double width, double height, std::vector<Coord>&& points) const;
  };
  Entries entriesToFill(uint32_t idBound);

 private:
  LayoutProperty* layout_ = nullptr;
  SizeProperty* size_ = nullptr;
  IntegerProperty* shape_ = nullptr;
  CoordVectorProperty* outline_ = nullptr;
};

}  // namespace mrv
