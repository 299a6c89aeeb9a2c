#include "PolygonCells.h"

#include "core/Graph.h"
#include "core/Properties.h"
#include "core/Shapes.h"

namespace mrv {

bool PolygonCells::open(Graph* graph, std::string& error) {
  layout_ = graph->getLocalProperty<LayoutProperty>("viewLayout");
  size_ = graph->getLocalProperty<SizeProperty>("viewSize");
  shape_ = graph->getLocalProperty<IntegerProperty>("viewShape");
  outline_ = graph->getLocalProperty<CoordVectorProperty>("viewPolygonCoords");
  // Succeeds only with all four present; a single missing one fails the whole, with one message
  // for whichever it was.
  if (layout_ && size_ && shape_ && outline_) return true;
  error = "The graph has a property named viewLayout, viewSize, viewShape or viewPolygonCoords of another type.";
  return false;
}

void PolygonCells::setCell(node n, const Coord& centroid, double width, double height,
                           const std::vector<Coord>& outline) {
  layout_->setNodeValue(n, centroid);
  size_->setNodeValue(n, Size(width, height, 0));
  shape_->setNodeValue(n, NodeShape::Polygon);
  outline_->setNodeValue(n, outline);
}

bool PolygonCells::heard() const {
  return layout_->noticeWouldBeHeard() || size_->noticeWouldBeHeard() || shape_->noticeWouldBeHeard() ||
         outline_->noticeWouldBeHeard();
}

PolygonCells::Entries PolygonCells::entriesToFill(uint32_t idBound) {
  return {layout_->nodeValuesToFill(idBound), size_->nodeValuesToFill(idBound),
          shape_->nodeValuesToFill(idBound), outline_->nodeValuesToFill(idBound)};
}

void PolygonCells::Entries::setCell(node n, const Coord& at, double width, double height,
                                    std::vector<Coord>&& points) const {
  centroid[n.id] = at;
  size[n.id] = Size(width, height, 0);
  shape[n.id] = NodeShape::Polygon;
  outline[n.id] = std::move(points);
}

}  // namespace mrv
