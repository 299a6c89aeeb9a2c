#include "PathLabelRooms.h"

#include <algorithm>
#include <cmath>

#include "Parallelism.h"

namespace mrv {

double PathLabelRooms::length(node n) const {
  // As pathLength() measures the mapped points, without storing them.
  const std::vector<Coord>& path = frame_.properties.nodeLabelPath(n);
  double total = 0;
  Point2 previous;
  for (size_t i = 0; i < path.size(); ++i) {
    const Point2 p = frame_.mapping.map(path[i]);
    if (i > 0) total += std::hypot(p.x - previous.x, p.y - previous.y);
    previous = p;
  }
  return total;
}

double PathLabelRooms::thickness(const NodeBox& box) const {
  const std::vector<double>& hints = frame_.properties.nodeLabelPathSize(box.n);
  if (hints.empty()) return 2 * box.hh;
  return *std::min_element(hints.begin(), hints.end()) * frame_.mapping.zoom();
}

bool PathLabelRooms::mayShow(const NodeBox& box, double length) const {
  const std::string utf8 = frame_.properties.nodeLabel(box.n);
  const double across = thickness(box);
  return test_.mayFit(utf8, box.labelBound, length * widthShare_, across * heightShare_) ||
         test_.mayFit(utf8, box.labelBound, across * widthShare_, length * heightShare_);
}

std::vector<char> PathLabelRooms::mayShow(const std::vector<NodeBox>& boxes) const {
  return flagsOf(boxes.size(), 16384, [&](size_t i) {
    const NodeBox& box = boxes[i];
    if (!box.has(NodeBox::Labelled) || !box.has(NodeBox::LabelOnPath)) return false;
    const double l = length(box.n);
    return l > 0 && mayShow(box, l);
  });
}

}  // namespace mrv
