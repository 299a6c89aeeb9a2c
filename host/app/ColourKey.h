// What a colouring by a property means, for its legend: the most frequent
// text values with their colours, or the range of a number.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Color.h"

namespace mrv {

struct ColourKey {
  std::string title;  // the property's name; empty when nothing is coloured
  bool numeric = false;
  // Text values, most frequent first, at most MaxSwatches.
  std::vector<std::pair<std::string, Color>> swatches;
  // The values beyond the swatches: how many, and the colours of the first few.
  size_t otherValues = 0;
  std::vector<Color> otherColours;
  // Numbers: the range the colour bar spans.
  double minimum = 0, maximum = 0;

  static constexpr size_t MaxSwatches = 10;
  bool empty() const { return title.empty(); }
};

}  // namespace mrv
